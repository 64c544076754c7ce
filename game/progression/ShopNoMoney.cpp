/*
 * Activates the backdrop whenever the panel is enabled, if one is assigned.
 */
#include "game/progression/ShopNoMoney.h"

namespace ninefold {

void ShopNoMoney::OnEnable() {
    if (blackPanel) blackPanel->SetActive(true);
}

}  // namespace ninefold

/*
 * Writes a received translation to the label, if there is one.
 */
#include "game/presentation/UIlocalizedTMP.h"

namespace ninefold {

void UIlocalizedTMP::ReceivedTranslation(const std::string& text) {
    if (nf::Label* label = Label()) label->text = text;
}

}  // namespace ninefold

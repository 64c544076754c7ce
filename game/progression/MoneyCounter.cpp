/*
 * Copies the balances to their labels each frame, so a change made elsewhere shows without a
 * notification. The button is listened to only while the counter is enabled, and its tap switches
 * between the shop and the in-game screen.
 */
#include "game/progression/MoneyCounter.h"

#include <string>

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/presentation/SoundManager.h"
#include "game/safearea/SafeAreaData.h"

namespace ninefold {

GameDataStorageSO* MoneyCounter::GameData() {
    // The loaded asset is kept; after a failed load the next call tries again.
    if (!m_GameData)
        m_GameData = GetWorld().GetAssets().Load<GameDataStorageSO>("GameDataStorageSO");
    return m_GameData.Get();
}

void MoneyCounter::OnEnable() {
    if (showShopButton)
        showShopButton->Clicked().Add(nf::Action::Of<&MoneyCounter::ShowShop>(*this));
}

void MoneyCounter::OnDisable() {
    if (showShopButton) {
        showShopButton->Clicked().Remove(nf::Action::Of<&MoneyCounter::ShowShop>(*this));
    }
}

void MoneyCounter::OnFrame() {
    if (GameDataStorageSO* data = GameData()) {
        if (m_SoulsCounter) m_SoulsCounter->text = std::to_string(data->EchoOfSoulQuantity());
        if (m_DemonsCounter) {
            m_DemonsCounter->text = std::to_string(data->EchoesOfDemonSoulsQuantity());
        }
    }
    if (m_MaterialsCounter) {
        const auto manager = GameManager::Find();
        SafeAreaData* area = manager ? manager->CurrentSafeAreaData() : nullptr;
        // With no game manager or no current area the counter reads 0.
        m_MaterialsCounter->text = std::to_string(area ? area->CraftMaterialQuantity() : 0);
    }
}

void MoneyCounter::ShowShop() {
    if (!m_Shop) return;
    SoundManager::Instance().OpenPanel();
    m_Shop->SetActive(!m_Shop->ActiveSelf());
    // This reads the shop's state after the switch above: a shop just opened hides the game view.
    if (m_GameView) m_GameView->SetActive(!m_Shop->ActiveSelf());
}

}  // namespace ninefold

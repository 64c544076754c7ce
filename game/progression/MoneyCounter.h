#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/common/GameDataStorageSO.h"

namespace ninefold {

/// The balances outside the shop: echoes of souls, echoes of demon souls and the current safe
/// area's craft materials, every frame. A tap on it opens the shop.
class MoneyCounter : public nf::Behaviour {
    NF_OBJECT(MoneyCounter, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<MoneyCounter>& type) {
        type.Field("m_SoulsCounter", &MoneyCounter::m_SoulsCounter)
            .Field("m_DemonsCounter", &MoneyCounter::m_DemonsCounter)
            .Field("m_MaterialsCounter", &MoneyCounter::m_MaterialsCounter)
            .Field("m_Shop", &MoneyCounter::m_Shop)
            .Field("m_GameView", &MoneyCounter::m_GameView)
            .Field("showShopButton", &MoneyCounter::showShopButton);
    }

    nf::Ref<GameDataStorageSO> m_GameData;  ///< fetched on first use as "GameDataStorageSO"
    nf::Ref<nf::Label> m_SoulsCounter;
    nf::Ref<nf::Label> m_DemonsCounter;
    nf::Ref<nf::Label> m_MaterialsCounter;
    nf::Ref<nf::SceneObject> m_Shop;      ///< the shop screen
    nf::Ref<nf::SceneObject> m_GameView;  ///< the in-game screen
    nf::Ref<nf::Button> showShopButton;   ///< calls ShowShop

    /// Shows the shop screen when hidden and hides it when shown; the in-game screen takes the
    /// opposite state.
    void ShowShop();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    GameDataStorageSO* GameData();
};

}  // namespace ninefold

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace ninefold {

class ShopManager;

/// The shop's page of soul packs: three packs of echoes of souls, each for echoes of demon souls.
class Souls : public nf::Behaviour {
    NF_OBJECT(Souls, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<Souls>& type);

    nf::Ref<nf::Label> firstPanelPrice;
    nf::Ref<nf::Label> secondPanelPrice;
    nf::Ref<nf::Label> ThirdPanelPrice;
    nf::Ref<nf::Label> firstPanelAmount;
    nf::Ref<nf::Label> secondPanelAmount;
    nf::Ref<nf::Label> ThirdPanelAmount;
    int firstPrice = 0;  ///< echoes of demon souls
    int secondPrice = 0;
    int thirdPrice = 0;
    int firstAmount = 0;  ///< echoes of souls
    int secondAmount = 0;
    int thirdAmount = 0;
    nf::Ref<nf::Button> firstButton;  ///< buys the first pack
    nf::Ref<nf::Button> secondButton;
    nf::Ref<nf::Button> thirdButton;
    nf::Ref<ShopManager> shopManager;  ///< the shop's single manager, taken when enabled

    void OnFirstSoulsPackClick();
    void OnSecondSoulsPackClick();
    void OnThirdSoulsPackClick();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ninefold

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace ninefold {

class ShopManager;

/// The shop's page of material packs: three packs of the current safe area's craft materials,
/// each for echoes of demon souls; the third adds echoes of souls free of charge.
class Materials : public nf::Behaviour {
    NF_OBJECT(Materials, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<Materials>& type);

    nf::Ref<nf::Label> firstPanelPrice;
    nf::Ref<nf::Label> secondPanelPrice;
    nf::Ref<nf::Label> ThirdPanelPrice;
    nf::Ref<nf::Label> firstPanelAmount;
    nf::Ref<nf::Label> secondPanelAmount;
    nf::Ref<nf::Label> ThirdPanelAmount;
    nf::Ref<nf::Label> ThirdSoulsPanelAmount;
    int firstPrice = 0;  ///< echoes of demon souls
    int secondPrice = 0;
    int thirdPrice = 0;
    int firstAmount = 0;  ///< craft materials
    int secondAmount = 0;
    int thirdAmount = 0;
    int thirdSoulsAmount = 0;         ///< echoes of souls the third pack adds free of charge
    nf::Ref<nf::Button> firstButton;  ///< buys the first pack
    nf::Ref<nf::Button> secondButton;
    nf::Ref<nf::Button> thirdButton;
    nf::Ref<ShopManager> shopManager;  ///< the shop's single manager, taken when enabled

    void OnFirstMaterialsPackClick();
    void OnSecondMaterialsPackClick();
    /// Checks the balance first, so that a short one pays neither half of the pack.
    void OnThirdMaterialsPackClick();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ninefold

#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace ninefold {

class ShopManager;

/// The shop's page of demon packs: four packs of echoes of demon souls sold by the store for
/// real money. The prices are the store's captions, shown as they stand.
class Demons : public nf::Behaviour {
    NF_OBJECT(Demons, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<Demons>& type);

    /// The translation key of a pack's name in the store's dialog ("{0}" is the amount).
    static inline const std::string kPackTitleKey = "shop_demons_pack";

    nf::Ref<nf::Label> firstPanelPrice;
    nf::Ref<nf::Label> secondPanelPrice;
    nf::Ref<nf::Label> ThirdPanelPrice;
    nf::Ref<nf::Label> FourthPanelPrice;
    nf::Ref<nf::Label> firstPanelAmount;
    nf::Ref<nf::Label> secondPanelAmount;
    nf::Ref<nf::Label> ThirdPanelAmount;
    nf::Ref<nf::Label> FourthPanelAmount;
    std::string firstPrice;  ///< the store's price caption
    std::string secondPrice;
    std::string thirdPrice;
    std::string fourthPrice;
    int firstAmount = 0;  ///< echoes of demon souls
    int secondAmount = 0;
    int thirdAmount = 0;
    int fourthAmount = 0;
    std::string firstProductId;  ///< the store's id of the pack
    std::string secondProductId;
    std::string thirdProductId;
    std::string fourthProductId;
    nf::Ref<nf::Button> firstButton;  ///< buys the first pack
    nf::Ref<nf::Button> secondButton;
    nf::Ref<nf::Button> thirdButton;
    nf::Ref<nf::Button> fourthButton;
    nf::Ref<ShopManager> shopManager;  ///< the shop's single manager, taken when enabled

    void OnFirstDemonsPackClick();
    void OnSecondDemonsPackClick();
    void OnThirdDemonsPackClick();
    void OnFourthDemonsPackClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Buy(int amount, const std::string& productId, const std::string& price);
};

}  // namespace ninefold

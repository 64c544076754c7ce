/*
 * Runs the page of three packs paid for with echoes of demon souls. Enabling it takes the shop's
 * manager, writes the numbers on the panels and listens to the buttons; disabling it takes the
 * listeners off. Clicks go to ShopManager, which checks the balance, takes the price and hands out
 * the goods, so this class changes no balance itself.
 */
#include "game/progression/Materials.h"

#include "game/progression/ShopManager.h"
#include "game/progression/ShopPage.h"

namespace ninefold {

void Materials::Reflect(nf::TypeBuilder<Materials>& type) {
    type.Field("firstPanelPrice", &Materials::firstPanelPrice)
        .Field("secondPanelPrice", &Materials::secondPanelPrice)
        .Field("ThirdPanelPrice", &Materials::ThirdPanelPrice)
        .Field("firstPanelAmount", &Materials::firstPanelAmount)
        .Field("secondPanelAmount", &Materials::secondPanelAmount)
        .Field("ThirdPanelAmount", &Materials::ThirdPanelAmount)
        .Field("ThirdSoulsPanelAmount", &Materials::ThirdSoulsPanelAmount)
        .Field("firstPrice", &Materials::firstPrice)
        .Field("secondPrice", &Materials::secondPrice)
        .Field("thirdPrice", &Materials::thirdPrice)
        .Field("firstAmount", &Materials::firstAmount)
        .Field("secondAmount", &Materials::secondAmount)
        .Field("thirdAmount", &Materials::thirdAmount)
        .Field("thirdSoulsAmount", &Materials::thirdSoulsAmount)
        .Field("firstButton", &Materials::firstButton)
        .Field("secondButton", &Materials::secondButton)
        .Field("thirdButton", &Materials::thirdButton);
}

void Materials::OnEnable() {
    shopManager = nf::Ref<ShopManager>(&ShopManager::Instance());
    pack_page::SetNumber(firstPanelPrice, firstPrice);
    pack_page::SetNumber(secondPanelPrice, secondPrice);
    pack_page::SetNumber(ThirdPanelPrice, thirdPrice);
    pack_page::SetNumber(firstPanelAmount, firstAmount);
    pack_page::SetNumber(secondPanelAmount, secondAmount);
    pack_page::SetNumber(ThirdPanelAmount, thirdAmount);
    pack_page::SetNumber(ThirdSoulsPanelAmount, thirdSoulsAmount);
    pack_page::Listen(firstButton, nf::Action::Of<&Materials::OnFirstMaterialsPackClick>(*this));
    pack_page::Listen(secondButton, nf::Action::Of<&Materials::OnSecondMaterialsPackClick>(*this));
    pack_page::Listen(thirdButton, nf::Action::Of<&Materials::OnThirdMaterialsPackClick>(*this));
}

void Materials::OnDisable() {
    // Each removal must name the same button and method as its Listen call in OnEnable.
    pack_page::StopListening(firstButton,
                             nf::Action::Of<&Materials::OnFirstMaterialsPackClick>(*this));
    pack_page::StopListening(secondButton,
                             nf::Action::Of<&Materials::OnSecondMaterialsPackClick>(*this));
    pack_page::StopListening(thirdButton,
                             nf::Action::Of<&Materials::OnThirdMaterialsPackClick>(*this));
}

void Materials::OnFirstMaterialsPackClick() {
    if (shopManager) shopManager->BuyMaterials(firstPrice, firstAmount);
}

void Materials::OnSecondMaterialsPackClick() {
    if (shopManager) shopManager->BuyMaterials(secondPrice, secondAmount);
}

void Materials::OnThirdMaterialsPackClick() {
    if (!shopManager) return;
    // The two purchases below check the balance separately. Without this test a short balance
    // would fail the first one, yet the second, priced at 0, would still hand out the souls.
    if (!shopManager->CanBuyPack(thirdPrice)) {
        shopManager->NoMoney();
        return;
    }
    // The whole price is taken here, so the souls that follow cost 0. With 60 echoes of demon
    // souls and a price of 50, this call leaves 10 and the next one leaves them untouched.
    // Swapping the calls keeps the total, but charging in both would not.
    shopManager->BuyMaterials(thirdPrice, thirdAmount);
    shopManager->BuySouls(0, thirdSoulsAmount);
}

}  // namespace ninefold

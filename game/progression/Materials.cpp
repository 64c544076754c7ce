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
    SetNumber(firstPanelPrice, firstPrice);
    SetNumber(secondPanelPrice, secondPrice);
    SetNumber(ThirdPanelPrice, thirdPrice);
    SetNumber(firstPanelAmount, firstAmount);
    SetNumber(secondPanelAmount, secondAmount);
    SetNumber(ThirdPanelAmount, thirdAmount);
    SetNumber(ThirdSoulsPanelAmount, thirdSoulsAmount);
    Listen(firstButton, nf::Action::Of<&Materials::OnFirstMaterialsPackClick>(*this));
    Listen(secondButton, nf::Action::Of<&Materials::OnSecondMaterialsPackClick>(*this));
    Listen(thirdButton, nf::Action::Of<&Materials::OnThirdMaterialsPackClick>(*this));
}

void Materials::OnDisable() {
    StopListening(firstButton, nf::Action::Of<&Materials::OnFirstMaterialsPackClick>(*this));
    StopListening(secondButton, nf::Action::Of<&Materials::OnSecondMaterialsPackClick>(*this));
    StopListening(thirdButton, nf::Action::Of<&Materials::OnThirdMaterialsPackClick>(*this));
}

void Materials::OnFirstMaterialsPackClick() {
    if (shopManager) shopManager->BuyMaterials(firstPrice, firstAmount);
}

void Materials::OnSecondMaterialsPackClick() {
    if (shopManager) shopManager->BuyMaterials(secondPrice, secondAmount);
}

void Materials::OnThirdMaterialsPackClick() {
    if (!shopManager) return;
    if (!shopManager->CanBuyPack(thirdPrice)) {
        shopManager->NoMoney();
        return;
    }
    shopManager->BuyMaterials(thirdPrice, thirdAmount);
    shopManager->BuySouls(0, thirdSoulsAmount);
}

}  // namespace ninefold

/*
 * Shows three packs' prices and amounts and turns a click on a pack's button into a purchase
 * request with that pack's pair of numbers. Enabling the page takes the manager, writes the labels
 * and binds the buttons; disabling it unbinds them. The page checks no balance itself: ShopManager
 * decides whether the purchase goes through.
 */
#include "game/progression/Souls.h"

#include "game/progression/ShopManager.h"
#include "game/progression/ShopPage.h"

namespace ninefold {

void Souls::Reflect(nf::TypeBuilder<Souls>& type) {
    // The names with "Panel" are labels and those without are the numbers written into them. The
    // manager is not listed, since OnEnable takes it at run time.
    type.Field("firstPanelPrice", &Souls::firstPanelPrice)
        .Field("secondPanelPrice", &Souls::secondPanelPrice)
        .Field("ThirdPanelPrice", &Souls::ThirdPanelPrice)
        .Field("firstPanelAmount", &Souls::firstPanelAmount)
        .Field("secondPanelAmount", &Souls::secondPanelAmount)
        .Field("ThirdPanelAmount", &Souls::ThirdPanelAmount)
        .Field("firstPrice", &Souls::firstPrice)
        .Field("secondPrice", &Souls::secondPrice)
        .Field("thirdPrice", &Souls::thirdPrice)
        .Field("firstAmount", &Souls::firstAmount)
        .Field("secondAmount", &Souls::secondAmount)
        .Field("thirdAmount", &Souls::thirdAmount)
        .Field("firstButton", &Souls::firstButton)
        .Field("secondButton", &Souls::secondButton)
        .Field("thirdButton", &Souls::thirdButton);
}

void Souls::OnEnable() {
    shopManager = nf::Ref<ShopManager>(&ShopManager::Instance());
    // Labels are written only here, so a price changed while the page is open shows after the next
    // enabling, though a click already charges the new one.
    pack_page::SetNumber(firstPanelPrice, firstPrice);
    pack_page::SetNumber(secondPanelPrice, secondPrice);
    pack_page::SetNumber(ThirdPanelPrice, thirdPrice);
    pack_page::SetNumber(firstPanelAmount, firstAmount);
    pack_page::SetNumber(secondPanelAmount, secondAmount);
    pack_page::SetNumber(ThirdPanelAmount, thirdAmount);
    pack_page::Listen(firstButton, nf::Action::Of<&Souls::OnFirstSoulsPackClick>(*this));
    pack_page::Listen(secondButton, nf::Action::Of<&Souls::OnSecondSoulsPackClick>(*this));
    pack_page::Listen(thirdButton, nf::Action::Of<&Souls::OnThirdSoulsPackClick>(*this));
}

void Souls::OnDisable() {
    // The same method and object as in OnEnable must be given for each button, or its handler
    // stays bound.
    pack_page::StopListening(firstButton, nf::Action::Of<&Souls::OnFirstSoulsPackClick>(*this));
    pack_page::StopListening(secondButton, nf::Action::Of<&Souls::OnSecondSoulsPackClick>(*this));
    pack_page::StopListening(thirdButton, nf::Action::Of<&Souls::OnThirdSoulsPackClick>(*this));
}

void Souls::OnFirstSoulsPackClick() {
    // Price goes first, then amount; both are int, so swapping them would still compile. A price
    // of 50 and an amount of 200 become BuySouls(50, 200).
    if (shopManager) shopManager->BuySouls(firstPrice, firstAmount);
}

void Souls::OnSecondSoulsPackClick() {
    if (shopManager) shopManager->BuySouls(secondPrice, secondAmount);
}

void Souls::OnThirdSoulsPackClick() {
    if (shopManager) shopManager->BuySouls(thirdPrice, thirdAmount);
}

}  // namespace ninefold

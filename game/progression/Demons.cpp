/*
 * Runs the page of four packs that are bought with real money. Enabling the page takes the shop's
 * manager, writes the prices and amounts on the panels and listens to the buttons; disabling it
 * takes the listeners off. A click hands its own pack's amount, product id and price to Buy, which
 * builds a title from a translated pattern and places the order with ShopManager. Nothing is
 * credited here: the manager adds the echoes once the store confirms the order.
 */
#include "game/progression/Demons.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "game/presentation/LocalizationManager.h"
#include "game/progression/ShopManager.h"
#include "game/progression/ShopPage.h"

namespace ninefold {

void Demons::Reflect(nf::TypeBuilder<Demons>& type) {
    type.Field("firstPanelPrice", &Demons::firstPanelPrice)
        .Field("secondPanelPrice", &Demons::secondPanelPrice)
        .Field("ThirdPanelPrice", &Demons::ThirdPanelPrice)
        .Field("FourthPanelPrice", &Demons::FourthPanelPrice)
        .Field("firstPanelAmount", &Demons::firstPanelAmount)
        .Field("secondPanelAmount", &Demons::secondPanelAmount)
        .Field("ThirdPanelAmount", &Demons::ThirdPanelAmount)
        .Field("FourthPanelAmount", &Demons::FourthPanelAmount)
        .Field("firstPrice", &Demons::firstPrice)
        .Field("secondPrice", &Demons::secondPrice)
        .Field("thirdPrice", &Demons::thirdPrice)
        .Field("fourthPrice", &Demons::fourthPrice)
        .Field("firstAmount", &Demons::firstAmount)
        .Field("secondAmount", &Demons::secondAmount)
        .Field("thirdAmount", &Demons::thirdAmount)
        .Field("fourthAmount", &Demons::fourthAmount)
        .Field("firstProductId", &Demons::firstProductId)
        .Field("secondProductId", &Demons::secondProductId)
        .Field("thirdProductId", &Demons::thirdProductId)
        .Field("fourthProductId", &Demons::fourthProductId)
        .Field("firstButton", &Demons::firstButton)
        .Field("secondButton", &Demons::secondButton)
        .Field("thirdButton", &Demons::thirdButton)
        .Field("fourthButton", &Demons::fourthButton);
}

void Demons::OnEnable() {
    shopManager = nf::Ref<ShopManager>(&ShopManager::Instance());
    pack_page::SetText(firstPanelPrice, firstPrice);
    pack_page::SetText(secondPanelPrice, secondPrice);
    pack_page::SetText(ThirdPanelPrice, thirdPrice);
    pack_page::SetText(FourthPanelPrice, fourthPrice);
    pack_page::SetNumber(firstPanelAmount, firstAmount);
    pack_page::SetNumber(secondPanelAmount, secondAmount);
    pack_page::SetNumber(ThirdPanelAmount, thirdAmount);
    pack_page::SetNumber(FourthPanelAmount, fourthAmount);
    // OnDisable names the same buttons and methods again; keep the two lists in step, or a handler
    // stays attached while the page is hidden.
    pack_page::Listen(firstButton, nf::Action::Of<&Demons::OnFirstDemonsPackClick>(*this));
    pack_page::Listen(secondButton, nf::Action::Of<&Demons::OnSecondDemonsPackClick>(*this));
    pack_page::Listen(thirdButton, nf::Action::Of<&Demons::OnThirdDemonsPackClick>(*this));
    pack_page::Listen(fourthButton, nf::Action::Of<&Demons::OnFourthDemonsPackClick>(*this));
}

void Demons::OnDisable() {
    pack_page::StopListening(firstButton, nf::Action::Of<&Demons::OnFirstDemonsPackClick>(*this));
    pack_page::StopListening(secondButton, nf::Action::Of<&Demons::OnSecondDemonsPackClick>(*this));
    pack_page::StopListening(thirdButton, nf::Action::Of<&Demons::OnThirdDemonsPackClick>(*this));
    pack_page::StopListening(fourthButton, nf::Action::Of<&Demons::OnFourthDemonsPackClick>(*this));
}

void Demons::OnFirstDemonsPackClick() {
    Buy(firstAmount, firstProductId, firstPrice);
}

void Demons::OnSecondDemonsPackClick() {
    Buy(secondAmount, secondProductId, secondPrice);
}

void Demons::OnThirdDemonsPackClick() {
    Buy(thirdAmount, thirdProductId, thirdPrice);
}

void Demons::OnFourthDemonsPackClick() {
    Buy(fourthAmount, fourthProductId, fourthPrice);
}

void Demons::Buy(int amount, const std::string& productId, const std::string& price) {
    // The manager is taken in OnEnable, so a click handler called before that does nothing.
    if (!shopManager) return;
    const std::string format = LocalizationManager::Instance().GetTranslation(kPackTitleKey);
    std::string title;
    // The pattern comes from the translations at run time, so it can only be checked here, and a
    // malformed one throws. With the pattern "{0} echoes" and the amount 100 the title is "100
    // echoes". A pattern without a placeholder is no error; its title just lacks the amount.
    try {
        title = fmt::format(fmt::runtime(format), amount);
    } catch (const fmt::format_error& error) {
        GetWorld().GetLog().Error("Trans: {0}: \"{1}\" is not a pack's name: {2}", kPackTitleKey,
                                  format, error.what());
        // A broken translation must not stop the sale, so the title falls back to the bare number,
        // such as "100".
        title = std::to_string(amount);
    }
    shopManager->BuyDemons(amount, {productId, title, price});
}

}  // namespace ninefold

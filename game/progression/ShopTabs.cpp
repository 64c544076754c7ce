/*
 * Routes clicks on the first three tab buttons to page switches. Enabling the screen binds the
 * handlers and opens page 0; disabling it unbinds them, so reopening does not stack a second set.
 * A click runs through Tap, which adds the sound, into ShowPage, which works out every page and
 * tab afresh from the index and stores no current page.
 */
#include "game/progression/ShopTabs.h"

#include "engine/ui/UiImage.h"
#include "game/presentation/SoundManager.h"

namespace ninefold {

void ShopTabs::OnEnable() {
    const nf::Action calls[] = {nf::Action::Of<&ShopTabs::OnTab0>(*this),
                                nf::Action::Of<&ShopTabs::OnTab1>(*this),
                                nf::Action::Of<&ShopTabs::OnTab2>(*this)};
    // Both limits matter: a fourth tab would get no handler, though ShowPage would still colour
    // it.
    for (std::size_t i = 0; i < tabs.size() && i < std::size(calls); ++i) {
        if (tabs[i]) tabs[i]->Clicked().Add(calls[i]);
    }
    ShowPage(0);
}

void ShopTabs::OnDisable() {
    const nf::Action calls[] = {nf::Action::Of<&ShopTabs::OnTab0>(*this),
                                nf::Action::Of<&ShopTabs::OnTab1>(*this),
                                nf::Action::Of<&ShopTabs::OnTab2>(*this)};
    for (std::size_t i = 0; i < tabs.size() && i < std::size(calls); ++i) {
        if (tabs[i]) tabs[i]->Clicked().Remove(calls[i]);
    }
}

void ShopTabs::OnTab0() {
    Tap(0);
}

void ShopTabs::OnTab1() {
    Tap(1);
}

void ShopTabs::OnTab2() {
    Tap(2);
}

void ShopTabs::Tap(int index) {
    SoundManager::Instance().Click();
    ShowPage(index);
}

void ShopTabs::ShowPage(int index) {
    // Leaving early keeps the current page up; otherwise the loop below would match no index and
    // hide them all.
    if (index < 0 || index >= static_cast<int>(pages.size())) return;
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
        if (pages[i]) pages[i]->SetActive(i == index);
    }
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        if (!tabs[i]) continue;
        if (auto image = tabs[i]->Owner().GetComponent<nf::UiImage>()) {
            image->color = i == index ? selectedColor : idleColor;
        }
    }
}

}  // namespace ninefold

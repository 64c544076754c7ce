/*
 * Turns the menu's buttons into a click sound plus a slot call that MenuState handles, while
 * cancelling a new game and opening the settings are dealt with here and reach no slot. The
 * settings screen is created on the first click and kept for later ones. While the menu is up,
 * each frame also matches the unsaved notice to whether the preferences can be saved.
 */
#include "game/core/MenuView.h"

#include "engine/core/World.h"
#include "game/presentation/SoundManager.h"
#include "game/quests/QButtonsScripts.h"

namespace ninefold {

void MenuView::Reflect(nf::TypeBuilder<MenuView>& type) {
    // The names match the members one for one. The slots and settingsScreen_ are not listed, as
    // they are filled while the game runs.
    type.Field("startButton", &MenuView::startButton)
        .Field("newGamePanelQ", &MenuView::newGamePanelQ)
        .Field("startClick", &MenuView::startClick)
        .Field("newGameButtonClick", &MenuView::newGameButtonClick)
        .Field("newGameClick", &MenuView::newGameClick)
        .Field("newGameCancelClick", &MenuView::newGameCancelClick)
        .Field("settingsClick", &MenuView::settingsClick)
        .Field("unsavedNotice", &MenuView::unsavedNotice)
        .Field("settingsTemplate", &MenuView::settingsTemplate)
        .Field("last", &MenuView::last);
}

void MenuView::StartClick() {
    SoundManager::Instance().Click();
    OnStartClicked.Invoke();
}

void MenuView::NewGameButtonClick() {
    SoundManager::Instance().Click();
    OnNewGameButtonClicked.Invoke();
}

void MenuView::NewGameClick() {
    SoundManager::Instance().Click();
    nf::Prefs& prefs = GetWorld().GetPrefs();
    // Has to come before the slot is invoked, because the handler may already lead to a new run.
    if (prefs.HasKey("firstGame111")) prefs.DeleteKey("firstGame111");
    OnNewGameClicked.Invoke();
}

void MenuView::NewGameCancelClick() {
    SoundManager::Instance().Click();
    if (newGamePanelQ) newGamePanelQ->SetActive(false);
}

void MenuView::SettingsClick() {
    SoundManager::Instance().Click();
    // Later clicks reuse the same screen and only activate it. If the template fails to load,
    // settingsScreen_ stays empty and the next click tries again.
    if (!settingsScreen_) {
        const nf::Ref<nf::SceneObject> original =
            GetWorld().GetAssets().LoadTemplate(settingsTemplate);
        if (!original) return;
        // Under the menu, drawn over it and hidden with it.
        settingsScreen_ = GetWorld().Instantiate(*original, nf::Ref<nf::SceneObject>(&Owner()));
    }
    if (settingsScreen_) settingsScreen_->SetActive(true);
}

void MenuView::OnFrame() {
    // Every frame the menu is up rather than once as it shows: the settings screen over it
    // writes the store, and a disk can fill up at any moment.
    if (!unsavedNotice) return;
    const bool cannotSave = !GetWorld().GetPrefs().CanSave();
    // Touches the notice only when its state has to change. When saving stops working, cannotSave
    // is true and the notice is inactive, so it is switched on; on the next frame both are true
    // and nothing is called.
    if (unsavedNotice->ActiveSelf() != cannotSave) unsavedNotice->SetActive(cannotSave);
}

std::vector<BaseView::ButtonBinding> MenuView::Bindings() {
    return {
        {startClick, nf::Action::Of<&MenuView::StartClick>(*this)},
        {newGameButtonClick, nf::Action::Of<&MenuView::NewGameButtonClick>(*this)},
        {newGameClick, nf::Action::Of<&MenuView::NewGameClick>(*this)},
        {newGameCancelClick, nf::Action::Of<&MenuView::NewGameCancelClick>(*this)},
        {settingsClick, nf::Action::Of<&MenuView::SettingsClick>(*this)},
    };
}

}  // namespace ninefold

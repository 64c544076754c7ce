#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "game/core/BaseView.h"
#include "game/core/ListenerSlot.h"

namespace ninefold {

class QButtonsScripts;

/// The main menu: start, new game with its confirmation panel, the way to the settings, and a
/// notice while progress cannot be saved.
class MenuView : public BaseView {
    NF_OBJECT(MenuView, BaseView)

public:
    static void Reflect(nf::TypeBuilder<MenuView>& type);

    ListenerSlot OnStartClicked;          ///< the start button
    ListenerSlot OnNewGameClicked;        ///< the confirm button of the new-game panel
    ListenerSlot OnNewGameButtonClicked;  ///< the new-game button

    nf::Ref<nf::SceneObject> startButton;    ///< shown only once the questionnaire was completed
    nf::Ref<nf::SceneObject> newGamePanelQ;  ///< asks to confirm a new game
    nf::Ref<nf::Button> startClick;          ///< calls StartClick
    nf::Ref<nf::Button> newGameButtonClick;  ///< calls NewGameButtonClick
    nf::Ref<nf::Button> newGameClick;        ///< calls NewGameClick
    nf::Ref<nf::Button> newGameCancelClick;  ///< calls NewGameCancelClick
    nf::Ref<nf::Button> settingsClick;       ///< calls SettingsClick
    nf::Ref<nf::SceneObject> unsavedNotice;  ///< shown while progress cannot reach the store
    std::string settingsTemplate = "SettingsView";  ///< the settings screen, made on first use
    nf::Ref<QButtonsScripts> last;  ///< the questionnaire's last answer, for a confirmed new game

    void StartClick();
    void NewGameButtonClick();
    /// Deletes "firstGame111" first, so the next run start gives the start resources again.
    void NewGameClick();
    /// Closes the confirmation panel without starting anything.
    void NewGameCancelClick();
    /// Opens the settings screen over the menu.
    void SettingsClick();

protected:
    std::vector<ButtonBinding> Bindings() override;
    void OnFrame() override;

private:
    nf::Ref<nf::SceneObject> settingsScreen_;
};

}  // namespace ninefold

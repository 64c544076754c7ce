/*
 * Opens the main scene and drives it with a bot that taps buttons and steers an axis. Each frame
 * runs one step of the current phase: the menu leads to the safe area, StartRun moves on to
 * climbing, and Climb measures, steers and decides when to leave or finish. The summary and the
 * clock run on across restarts within one climb and are cleared by PlayNext.
 */
#include "app/Climb.h"

#include "app/NextPlatformSteering.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/BuildMainScene.h"
#include "game/core/GameManager.h"
#include "game/core/MenuState.h"
#include "game/core/PauseState.h"
#include "game/core/StateMachine.h"
#include "game/items/BasePlatform.h"
#include "game/level/LevelControllerSingleton.h"
#include "game/player/PlayerController.h"
#include "game/presentation/LocalizationManager.h"
#include "game/safearea/RewardView.h"

namespace ninefold::app {

// The stored answers and the language are in place before BuildMainScene runs. The options reach
// the bot after it is attached, which is early enough because the Menu phase does not read them.
nf::Ref<ClimbBot> LoadClimb(nf::World& world, const ClimbOptions& options) {
    world.Types().Add<ClimbBot>();
    // A returning player: the consent dialog was answered and the questionnaire chose the circle.
    nf::Prefs& prefs = world.GetPrefs();
    // Keys already stored keep their values. The circle climbed does not depend on them: StartRun
    // sets it from the options.
    if (!prefs.HasKey("GDRP")) prefs.SetString("GDRP", "refuse");
    if (!prefs.HasKey("qCompleted")) prefs.SetInt("qCompleted", static_cast<int>(options.circle));
    auto localization =
        world.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
    if (!options.language.empty() && options.language != localization->currentLang) {
        localization->ChangeLanguage(options.language);
    }
    if (!BuildMainScene(world)) return {};
    auto bot = world.CreateObject("ClimbBot")->AddComponent<ClimbBot>();
    bot->options = options;
    return bot;
}

void ClimbBot::OnFrame() {
    switch (phase_) {
        case Phase::Menu: {
            auto& ui = GetWorld().Service<nf::UiSystem>();
            if (dynamic_cast<MenuState*>(StateMachine::Instance().CurrentState()) &&
                ui.Clickable("StartButton") && ui.Click("StartButton")) {
                phase_ = Phase::SafeArea;
            }
            break;
        }
        case Phase::SafeArea: {
            // A level's end pays in a popup; the bot takes the reward before it goes again, as a
            // player must.
            const nf::Ref<RewardView> reward = GetWorld().FindObjectOfType<RewardView>();
            // Ends the frame's work after one press, so a run starts on a later frame, once no
            // popup with a button is active.
            if (reward && reward->Owner().ActiveInHierarchy() && reward->okButton) {
                reward->okButton->Clicked().Invoke();
                break;
            }
            if (GameManager::Instance().IsInSafeArea() && GetWorld().FindWithTag("Player")) {
                StartRun();
            }
            break;
        }
        case Phase::Climbing:
            Climb();
            break;
        case Phase::Leaving:
            Leave();
            break;
        case Phase::Done:
            break;
    }
}

// Removes the listener StartRun added and clears the handle, so a later StartRun subscribes again.
// In Done the axis was already released by Finish.
void ClimbBot::OnDisable() {
    if (channel_) {
        channel_->EchoOfSoulRaisedRemoveListner(nf::Action::Of<&ClimbBot::SoulCollected>(*this));
        channel_ = {};
    }
    if (phase_ != Phase::Done) app::Steer(GetWorld(), 0);
}

// Clearing the start time gives the next climb its full seconds. The channel stays subscribed, so
// StartRun does not add a second listener, and souls that arrive while leaving are not counted.
void ClimbBot::PlayNext(const ClimbOptions& next) {
    options = next;
    summary_ = {};
    startedAt_.reset();
    bouncedLayers_.clear();
    phase_ = Phase::Leaving;
}

// Takes at most one step a frame, tested in this order. From a run it taps PauseButton, finds the
// PauseState on a later frame and taps MenuButton. From the lose panel it gives up, and if that
// lands in the safe area, the next run starts there without the menu.
void ClimbBot::Leave() {
    GameManager& manager = GameManager::Instance();
    auto& ui = GetWorld().Service<nf::UiSystem>();
    app::Steer(GetWorld(), 0);
    BaseState* state = StateMachine::Instance().CurrentState();
    if (dynamic_cast<MenuState*>(state)) {
        phase_ = Phase::Menu;
    } else if (dynamic_cast<PauseState*>(state)) {
        if (ui.Clickable("MenuButton") && ui.Click("MenuButton")) phase_ = Phase::Menu;
    } else if (manager.WaitingAtLosePanel()) {
        // The panel comes in with a fade: the bot waits until its button can be tapped.
        if (ui.Clickable("GiveUpButton")) ui.Click("GiveUpButton");
    } else if (manager.IsInSafeArea()) {
        phase_ = Phase::SafeArea;
    } else if (ui.Clickable("PauseButton")) {
        ui.Click("PauseButton");
    }
}

void ClimbBot::StartRun() {
    GameManager& manager = GameManager::Instance();
    if (!channel_ && manager.eventSystemSo) {
        channel_ = manager.eventSystemSo;
        channel_->EchoOfSoulRaisedAddListner(nf::Action::Of<&ClimbBot::SoulCollected>(*this));
    }
    manager.ChangeSaveAreaTo(options.circle);
    LevelControllerSingleton& level = LevelControllerSingleton::Instance();
    // Set on every run, so a level id from an earlier climb is switched off when the next one has
    // none.
    level.SetUseTestLevel(options.levelId.has_value());
    if (options.levelId) level.SetTestLevelId(*options.levelId);
    if (options.tunnel == Tunnel::Story) {
        manager.TryStartStoryTunnel();
    } else {
        manager.TryStartFarmTunnel();
    }
    // The tunnel calls are judged by their effect: a player must exist outside the safe area.
    // Otherwise the bot is Done rather than trying again each frame.
    const nf::Ref<nf::SceneObject> character = GetWorld().FindWithTag("Player");
    if (!character || manager.IsInSafeArea()) {
        GetWorld().GetLog().Error("The bot could not start a climb in the {0} circle",
                                  nf::EnumName(options.circle));
        Finish();
        return;
    }
    // Kept from the first run, so losses and restarts use up the same time.
    if (!startedAt_) startedAt_ = GetWorld().GetTime().GameTime();
    startFeet_ = FeetOf(*character);
    lastHp_ = -1;
    atLosePanel_ = false;
    phase_ = Phase::Climbing;
}

void ClimbBot::Climb() {
    nf::World& world = GetWorld();
    summary_.played = world.GetTime().GameTime() - *startedAt_;
    // Tested before anything else, so time can run out at the lose panel too. Started at 12 with
    // 60 seconds, the climb ends on the first climbing frame at or after 72.
    if (summary_.played >= options.seconds) {
        Finish();
        return;
    }
    GameManager& manager = GameManager::Instance();
    if (manager.WaitingAtLosePanel()) {
        AnswerLosePanel();
        return;
    }
    atLosePanel_ = false;
    if (manager.IsInSafeArea()) {
        // Given up: back to the tunnel from the bottom.
        phase_ = Phase::SafeArea;
        app::Steer(GetWorld(), 0);
        return;
    }
    const nf::Ref<nf::SceneObject> character = world.FindWithTag("Player");
    if (!character) return;
    PlayerController& player = *character->GetComponent<PlayerController>();

    const int hp = player.Character().m_Hp;
    // The sturdy boy's bonus health goes when the form ends: that is no hit.
    if (lastHp_ >= 0 && hp < lastHp_ && !(wasSturdyBoy_ && !player.IsSturdyBoy())) {
        // Counts frames with a loss, not points: 3 to 1 in one frame is one hit.
        ++summary_.hits;
    }
    lastHp_ = hp;
    wasSturdyBoy_ = player.IsSturdyBoy();
    // Climbed height counts bounces only: the lift at a level's end carries it higher still.
    for (const nf::Ref<BasePlatform>& platform : world.FindObjectsOfType<BasePlatform>()) {
        if (!platform->wasJumped) continue;
        if (const std::optional<Landing> landing = PlatformTop(*platform)) {
            // With the run's start at 2 and a top at 14.5 this offers 12.5. The maximum keeps the
            // best over all runs and makes seeing a platform again harmless.
            summary_.height = std::max(summary_.height, landing->top - startFeet_);
        }
        const nf::Ref<nf::SceneObject> layer = platform->Owner().Parent();
        if (layer && std::find(bouncedLayers_.begin(), bouncedLayers_.end(), layer) ==
                         bouncedLayers_.end()) {
            bouncedLayers_.push_back(layer);
        }
    }
    summary_.layers = static_cast<int>(bouncedLayers_.size());
    if (FellThrough(*character)) {
        // Nothing can catch it (a start over a gap of the first layer): a player would pause,
        // go back to the menu and start again, and so does the bot.
        world.GetLog().Info("The bot fell below every platform and starts the climb again");
        phase_ = Phase::Leaving;
        return;
    }
    app::Steer(world, AxisTowardNextLanding(world, *character));
}

// Rising or resting is no fall. A top counts as below up to kSameHeight above the feet, so a
// platform just being landed on still holds. Platforms without a landing are passed over, and with
// none left the answer is true.
bool ClimbBot::FellThrough(const nf::SceneObject& character) {
    if (character.GetComponent<nf::PhysicsBody>()->Velocity().y >= 0) return false;
    const float feet = FeetOf(character);
    for (const nf::Ref<BasePlatform>& platform : GetWorld().FindObjectsOfType<BasePlatform>()) {
        const std::optional<Landing> landing = PlatformTop(*platform);
        if (landing && landing->top <= feet + kSameHeight) return false;
    }
    return true;
}

void ClimbBot::AnswerLosePanel() {
    GameManager& manager = GameManager::Instance();
    // Climb clears the flag once the wait is over, so one loss is one death however many frames
    // the panel stays. Forgetting the health keeps the change across a continue from counting as a
    // hit.
    if (!atLosePanel_) {
        atLosePanel_ = true;
        ++summary_.deaths;
        lastHp_ = -1;
        app::Steer(GetWorld(), 0);
    }
    auto& ui = GetWorld().Service<nf::UiSystem>();
    if (!manager.restartGamePanel || !manager.restartGamePanel->ActiveInHierarchy()) return;
    const bool canPay = manager.contBtn && manager.contBtn->interactable;
    const char* answer = canPay ? "ContinueButton" : "GiveUpButton";
    if (ui.FindElement(answer)) ui.Click(answer);
}

void ClimbBot::SoulCollected() {
    if (phase_ == Phase::Climbing) ++summary_.souls;
}

// Also ends a climb that StartRun could not start, so the summary is logged then too.
void ClimbBot::Finish() {
    app::Steer(GetWorld(), 0);
    phase_ = Phase::Done;
    GetWorld().GetLog().Info(
        "Climb: {0:.0f} s of game time in the {1} circle ({2} tunnel), height {3:.1f} ({4} "
        "layers), {5} souls, {6} hits, {7} deaths",
        summary_.played, nf::EnumName(options.circle),
        options.tunnel == Tunnel::Story ? "story" : "farm", summary_.height, summary_.layers,
        summary_.souls, summary_.hits, summary_.deaths);
}

}  // namespace ninefold::app

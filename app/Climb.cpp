#include "app/Climb.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/BuildMainScene.h"
#include "game/core/GameManager.h"
#include "game/core/MenuState.h"
#include "game/core/PauseState.h"
#include "game/core/StateMachine.h"
#include "game/items/BasePlatform.h"
#include "game/items/EchoOfTheSoulItem.h"
#include "game/level/LevelBackground.h"
#include "game/level/LevelControllerSingleton.h"
#include "game/level/LevelGenerator.h"
#include "game/player/PlayerController.h"
#include "game/presentation/CameraControllerSingleton.h"
#include "game/presentation/LocalizationManager.h"

namespace ninefold::app {

namespace {

constexpr const char* kAxis = "Horizontal";
// How far inside a platform's end the bot wants its centre to come down, world units.
constexpr float kLandingInset = 0.3f;
// Within this distance of its mark the bot eases off the axis, so it does not overshoot.
constexpr float kEaseDistance = 0.5f;
// Platforms whose tops lie this close count as equally high; the nearer one wins.
constexpr float kSameHeight = 0.5f;

// The character's flight from now on: where its centre and feet are, how fast it rises and how
// fast it can run sideways.
struct Flight {
    nf::Vec3 at;
    float feet = 0;
    float rise = 0;
    float gravity = 1;
    float run = 0;

    // How long until a point of the character now at height `from` crosses `height` on this
    // flight: the rising crossing if one is still ahead, else (or when `later`) the falling one.
    std::optional<float> TimeTo(float height, float from, bool later) const {
        const float d = rise * rise - 2 * gravity * (height - from);
        if (d < 0) return std::nullopt;
        const float root = std::sqrt(d);
        const float early = (rise - root) / gravity;
        const float late = (rise + root) / gravity;
        if (!later && early > 0) return early;
        return late > 0 ? std::optional<float>(late) : std::nullopt;
    }
};

struct Landing {
    float x = 0;
    float top = 0;
    float halfWidth = 0;
    float time = 0;
};

float FeetOf(const nf::SceneObject& character) {
    float half = 0;
    if (auto capsule = character.GetComponent<nf::CapsuleCollider>()) {
        half = (capsule->Size().y * 0.5f - capsule->Offset().y) *
               character.GetTransform().LossyScale().y;
    }
    return character.GetTransform().Position().y - half;
}

std::optional<Landing> PlatformTop(const BasePlatform& platform) {
    const nf::SceneObject& object = platform.Owner();
    const auto box = object.GetComponent<nf::BoxCollider>();
    if (!box || !box->Enabled()) return std::nullopt;
    const nf::Vec3 scale = object.GetTransform().LossyScale();
    const nf::Vec3 at = object.GetTransform().Position();
    Landing landing;
    landing.x = at.x + box->Offset().x * scale.x;
    landing.top = at.y + (box->Offset().y + box->Size().y * 0.5f) * scale.y;
    landing.halfWidth = box->Size().x * 0.5f * std::abs(scale.x);
    return landing;
}

}  // namespace

nf::Ref<ClimbBot> LoadClimb(nf::World& world, const ClimbOptions& options) {
    world.Types().Add<ClimbBot>();
    // A returning player: the consent dialog was answered and the questionnaire chose the circle.
    nf::Prefs& prefs = world.GetPrefs();
    if (!prefs.HasKey("GDRP")) prefs.SetString("GDRP", "refuse");
    if (!prefs.HasKey("qCompleted")) prefs.SetInt("qCompleted", static_cast<int>(options.circle));
    auto localization =
        world.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
    if (!options.language.empty() && options.language != localization->currentLang) {
        localization->ChangeLanguage(options.language);
    }
    if (!BuildMainScene(world)) return {};
    // The run needs a camera to follow the character, the circle's backdrop under it, and an
    // object the level streams around that outlives every character: the scene's own when it has
    // them, else the camera rig's.
    nf::Assets& assets = world.GetAssets();
    nf::Ref<nf::SceneObject> camera = world.FindWithTag("MainCamera");
    if (!camera) {
        const auto rig = assets.LoadTemplate("CameraRig");
        if (!rig) return {};
        camera = world.Instantiate(*rig);
    }
    if (!world.FindObjectOfType<LevelBackground>()) {
        if (const auto background = assets.LoadTemplate("LevelBackground")) {
            world.Instantiate(*background, camera);
        }
    }
    if (const auto generator = world.FindObjectOfType<LevelGenerator>();
        generator && !generator->observableObject) {
        generator->observableObject = camera;
    }
    auto bot = world.CreateObject("ClimbBot")->AddComponent<ClimbBot>();
    bot->options = options;
    return bot;
}

void ClimbBot::OnFrame() {
    switch (phase_) {
        case Phase::Menu: {
            auto& ui = GetWorld().Service<nf::UiSystem>();
            if (dynamic_cast<MenuState*>(StateMachine::Instance().CurrentState()) &&
                ui.FindElement("StartButton") && ui.Click("StartButton")) {
                phase_ = Phase::SafeArea;
            }
            break;
        }
        case Phase::SafeArea:
            if (GameManager::Instance().IsInSafeArea() && GetWorld().FindWithTag("Player")) {
                StartRun();
            }
            break;
        case Phase::Climbing:
            Climb();
            break;
        case Phase::Leaving: {
            auto& ui = GetWorld().Service<nf::UiSystem>();
            if (dynamic_cast<PauseState*>(StateMachine::Instance().CurrentState()) &&
                ui.FindElement("MenuButton") && ui.Click("MenuButton")) {
                phase_ = Phase::Menu;
            }
            break;
        }
        case Phase::Done:
            break;
    }
}

void ClimbBot::OnDisable() {
    if (listening_) {
        if (const auto& channel = GameManager::Instance().eventSystemSo) {
            channel->EchoOfSoulRaisedRemoveListner(nf::Action::Of<&ClimbBot::SoulCollected>(*this));
        }
        listening_ = false;
    }
    if (phase_ != Phase::Done) Steer(0);
}

void ClimbBot::StartRun() {
    GameManager& manager = GameManager::Instance();
    if (!listening_ && manager.eventSystemSo) {
        manager.eventSystemSo->EchoOfSoulRaisedAddListner(
            nf::Action::Of<&ClimbBot::SoulCollected>(*this));
        listening_ = true;
    }
    manager.ChangeSaveAreaTo(options.circle);
    LevelControllerSingleton& level = LevelControllerSingleton::Instance();
    level.SetUseTestLevel(options.levelId.has_value());
    if (options.levelId) level.SetTestLevelId(*options.levelId);
    manager.TryStartFarmTunnel();
    const nf::Ref<nf::SceneObject> character = GetWorld().FindWithTag("Player");
    if (!character || manager.IsInSafeArea()) {
        GetWorld().GetLog().Error("The bot could not start a climb in the {0} circle",
                                  nf::EnumName(options.circle));
        Finish();
        return;
    }
    CameraControllerSingleton& camera = CameraControllerSingleton::Instance();
    camera.SetObservableObject(character, true);
    camera.SetPlayerCameraSettings();
    if (!startedAt_) startedAt_ = GetWorld().GetTime().GameTime();
    startFeet_ = FeetOf(*character);
    lastHp_ = -1;
    atLosePanel_ = false;
    phase_ = Phase::Climbing;
}

void ClimbBot::Climb() {
    nf::World& world = GetWorld();
    summary_.played = world.GetTime().GameTime() - *startedAt_;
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
        Steer(0);
        return;
    }
    const nf::Ref<nf::SceneObject> character = world.FindWithTag("Player");
    if (!character) return;
    PlayerController& player = *character->GetComponent<PlayerController>();

    const int hp = player.Character().m_Hp;
    // The sturdy boy's bonus health goes when the form ends: that is no hit.
    if (lastHp_ >= 0 && hp < lastHp_ && !(wasSturdyBoy_ && !player.IsSturdyBoy())) {
        ++summary_.hits;
    }
    lastHp_ = hp;
    wasSturdyBoy_ = player.IsSturdyBoy();
    // Climbed height counts bounces only: the lift at a level's end carries it higher still.
    for (const nf::Ref<BasePlatform>& platform : world.FindObjectsOfType<BasePlatform>()) {
        if (!platform->wasJumped) continue;
        if (const std::optional<Landing> landing = PlatformTop(*platform)) {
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
        Steer(0);
        auto& ui = world.Service<nf::UiSystem>();
        if (ui.FindElement("PauseButton") && ui.Click("PauseButton")) phase_ = Phase::Leaving;
        return;
    }
    Steer(ChooseAxis(*character));
}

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
    if (!atLosePanel_) {
        atLosePanel_ = true;
        ++summary_.deaths;
        lastHp_ = -1;
        Steer(0);
    }
    auto& ui = GetWorld().Service<nf::UiSystem>();
    if (!manager.restartGamePanel || !manager.restartGamePanel->ActiveInHierarchy()) return;
    const bool canPay = manager.contBtn && manager.contBtn->interactable;
    const char* answer = canPay ? "ContinueButton" : "GiveUpButton";
    if (ui.FindElement(answer)) ui.Click(answer);
}

float ClimbBot::ChooseAxis(const nf::SceneObject& character) {
    nf::World& world = GetWorld();
    const PlayerController& player = *character.GetComponent<PlayerController>();
    const nf::PhysicsBody& body = *character.GetComponent<nf::PhysicsBody>();
    Flight flight;
    flight.at = character.GetTransform().Position();
    flight.feet = FeetOf(character);
    flight.rise = body.Velocity().y;
    flight.gravity = std::max(
        1e-3f, std::abs(world.Service<nf::PhysicsWorld>().Gravity().y) * body.GravityScale());
    flight.run = std::abs(player.m_Character ? player.m_Character->m_SpeedXdir : 2.0f) *
                 nf::Time::kFixedDeltaTime * 100.0f;

    // The landing: the highest platform whose top the feet still come down onto on this flight
    // and whose near part the character can run to before they do.
    std::optional<Landing> best;
    if (!player.IsFlying()) {
        for (const nf::Ref<BasePlatform>& platform : world.FindObjectsOfType<BasePlatform>()) {
            std::optional<Landing> landing = PlatformTop(*platform);
            if (!landing) continue;
            const auto time = flight.TimeTo(landing->top, flight.feet, true);
            if (!time) continue;
            const float reach =
                std::max(0.0f, std::abs(landing->x - flight.at.x) -
                                   std::max(0.0f, landing->halfWidth - kLandingInset));
            if (reach > flight.run * *time) continue;
            landing->time = *time;
            const bool higher = !best || landing->top > best->top + kSameHeight;
            const bool asHighButNearer =
                best && std::abs(landing->top - best->top) <= kSameHeight &&
                std::abs(landing->x - flight.at.x) < std::abs(best->x - flight.at.x);
            if (higher || asHighButNearer) best = landing;
        }
    }

    // A soul on the way: one the centre passes on this flight and that still leaves time to get
    // to the landing afterwards.
    float markX = best ? best->x : flight.at.x;
    float soonest = best ? best->time : 2.0f;
    for (const nf::Ref<EchoOfTheSoulItem>& soul : world.FindObjectsOfType<EchoOfTheSoulItem>()) {
        const auto trigger = soul->GetComponent<nf::CircleCollider>();
        if (!trigger || !trigger->Enabled()) continue;
        const nf::Vec3 s = soul->GetTransform().Position();
        std::optional<float> time;
        if (player.IsFlying()) {
            if (s.y > flight.at.y) time = (s.y - flight.at.y) / std::max(flight.rise, 1.0f);
        } else {
            time = flight.TimeTo(s.y, flight.at.y, false);
        }
        if (!time || *time >= soonest) continue;
        if (std::abs(s.x - flight.at.x) > flight.run * *time + 0.3f) continue;
        if (best && std::abs(best->x - s.x) - std::max(0.0f, best->halfWidth - kLandingInset) >
                        flight.run * (best->time - *time)) {
            continue;
        }
        soonest = *time;
        markX = s.x;
    }
    return std::clamp((markX - flight.at.x) / kEaseDistance, -1.0f, 1.0f);
}

void ClimbBot::Steer(float axis) {
    nf::Input& input = GetWorld().Service<nf::Input>();
    if (axis == 0) {
        input.ClearAxisOverride(kAxis);
    } else {
        input.SetAxisOverride(kAxis, axis);
    }
}

void ClimbBot::SoulCollected() {
    if (phase_ == Phase::Climbing) ++summary_.souls;
}

void ClimbBot::Finish() {
    Steer(0);
    phase_ = Phase::Done;
    GetWorld().GetLog().Info(
        "Climb: {0:.0f} s of game time in the {1} circle, height {2:.1f} ({3} layers), {4} souls, "
        "{5} hits, {6} deaths",
        summary_.played, nf::EnumName(options.circle), summary_.height, summary_.layers,
        summary_.souls, summary_.hits, summary_.deaths);
}

}  // namespace ninefold::app

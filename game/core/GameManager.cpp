/*
 * Carries the game from one state to the next: a start builds a character and either generates a
 * level or moves the character to the hub, and a loss or a tunnel's end leads on from there. The
 * tunnel starters set isStory or isFarm and the level id before calling StartGame, and
 * PlayerTPtoSafeArea later reads those flags to decide what to unlock or pay. A loss moves loss_
 * from None to Waiting to Granted and back, and the button handlers and ContinueGame check it
 * before acting. ChangeSaveAreaTo keeps the circle, its integer copy and its record in step.
 */
#include "game/core/GameManager.h"

#include <string>

#include "engine/core/World.h"
#include "engine/services/Analytics.h"
#include "game/core/BlackoutView.h"
#include "game/core/DataManager.h"
#include "game/core/GameView.h"
#include "game/core/StateMachine.h"
#include "game/level/LevelControllerSingleton.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerDataSO.h"
#include "game/player/PlayerFactory.h"
#include "game/presentation/CameraControllerSingleton.h"
#include "game/presentation/Follow.h"
#include "game/presentation/SoundManager.h"
#include "game/progression/KamikazeUpgrade.h"
#include "game/progression/MagnetUpgrade.h"
#include "game/progression/PlayerUpgrade.h"
#include "game/progression/SturdyBoyUpgrade.h"
#include "game/quests/QuestManager.h"
#include "game/safearea/ElevatePlayer.h"
#include "game/services/AdsManager.h"
#include "game/services/GAManager.h"
#include "game/services/GDPC.h"

namespace ninefold {

namespace {
constexpr const char* kGameDataStorageAsset = "GameDataStorageSO";
// Read as a circle's integer value; a missing key reads as 0.
constexpr const char* kQuestionnaireKey = "qCompleted";
// Joined with a circle by CircleKey, so each circle has its own paid flag in the preferences.
constexpr const char* kRewardStatusSuffix = "RewardStatus";
// Only the key's presence is tested. Renaming it would make an existing player count as new: the
// player data would be reset and the start resources added again.
constexpr const char* kFirstGameKey = "firstGame111";
// The character is looked up by this tag each time instead of being held in a field, because
// StartGame and GameOver destroy it.
constexpr const char* kPlayerTag = "Player";
// The safe area turns the run's mana drain of one a tick into a refill of three.
constexpr float kSafeAreaRefillFactor = -3;
// A run starts at a random whole spot in [-2, 2) on both axes around the level's foot.
constexpr int kRunStartMin = -2;
constexpr int kRunStartMaxExclusive = 2;
}  // namespace

// The strings are the names under which the fields are registered, so they have to stay in step
// with the authored data. safeAreaDataSO and currentHelllvl are left out because OnCreate fills
// them from other fields, and isStory and isFarm because they belong to a run in progress.
void GameManager::Reflect(nf::TypeBuilder<GameManager>& type) {
    type.Field("Game", &GameManager::Game)
        .Field("restartGamePanel", &GameManager::restartGamePanel)
        .Field("resRestart", &GameManager::resRestart)
        .Field("costRestart", &GameManager::costRestart)
        .Field("soulsSprite", &GameManager::soulsSprite)
        .Field("demonSprite", &GameManager::demonSprite)
        .Field("contBtn", &GameManager::contBtn)
        .Field("adstn", &GameManager::adstn)
        .Field("giveUpBtn", &GameManager::giveUpBtn)
        .Field("gView", &GameManager::gView)
        .Field("playerSafeAreaPosition", &GameManager::playerSafeAreaPosition)
        .Field("playerUpgradeStatue", &GameManager::playerUpgradeStatue)
        .Field("sbUpgradeStatue", &GameManager::sbUpgradeStatue)
        .Field("magnetUpgradeStatue", &GameManager::magnetUpgradeStatue)
        .Field("kamikazeUpgradeStatue", &GameManager::kamikazeUpgradeStatue)
        .Field("currentCircleOfHell", &GameManager::currentCircleOfHell)
        .Field("safeAreaDataKeeper", &GameManager::safeAreaDataKeeper)
        .Field("eventSystemSo", &GameManager::eventSystemSo)
        .Field("gameDataStorageSo", &GameManager::gameDataStorageSo)
        .Field("rewards", &GameManager::rewards)
        .Field("rewardView", &GameManager::rewardView)
        .Field("runFloor", &GameManager::runFloor);
}

void GameManager::OnCreate() {
    Singleton<GameManager>::OnCreate();
    nf::World& world = GetWorld();
    // A manager made on demand has nothing authored; the shared assets have one name each.
    if (!eventSystemSo) {
        eventSystemSo = world.GetAssets().Load<EventSystemSO>(EventSystemSO::kAssetName);
    }
    if (!gameDataStorageSo) {
        gameDataStorageSo = world.GetAssets().Load<GameDataStorageSO>(kGameDataStorageAsset);
    }
    if (!rewards) {
        rewards = world.GetAssets().Load<RewardsForOpeningSafeAreaSO>(
            RewardsForOpeningSafeAreaSO::kAssetName);
    }
    // An authored keeper wins, then one already on the same object, and only then is a new one
    // added. After these two lines the keeper can be used without a null check.
    if (!safeAreaDataKeeper) safeAreaDataKeeper = Owner().GetComponent<SafeAreaDataKeeper>();
    if (!safeAreaDataKeeper) safeAreaDataKeeper = Owner().AddComponent<SafeAreaDataKeeper>();
    safeAreaDataSO = safeAreaDataKeeper->LoadData();
    // The authored circle is the starting point. The copy and the record are derived from it here,
    // as ChangeSaveAreaTo does later, but without raising the change event.
    currentHelllvl = static_cast<int>(currentCircleOfHell);
    currentSafeAreaData =
        safeAreaDataSO ? safeAreaDataSO->GetSafeAreaData(currentCircleOfHell) : nullptr;
    // Without an event channel the manager still works, but collected souls and reached level ends
    // no longer arrive through it.
    if (eventSystemSo) {
        eventSystemSo->EchoOfSoulRaisedAddListner(
            nf::Action::Of<&GameManager::EchoOfSoulRaisedHandler>(*this));
        eventSystemSo->LevelEndReachedAddListener(
            nf::ActionWith<nf::SceneObject&>::Of<&GameManager::LevelEndReachedHandler>(*this));
    }
    world.Service<nf::Analytics>().Initialize();
    // No advertisement is asked for before the player answered the consent dialog; the answer
    // starts them itself.
    if (!world.GetPrefs().HasKey("GDRP")) {
        GDPC::Instance().InitGDPC();
    } else {
        AdsManager::Instance().InitAds();
    }
}

// Paired with OnDisable, which removes the same three bindings, so that switching the object off
// and on again does not leave a button calling its handler twice. A manager made on demand may
// have none of these buttons.
void GameManager::OnEnable() {
    if (contBtn) contBtn->Clicked().Add(nf::Action::Of<&GameManager::PayForLife>(*this));
    if (adstn) adstn->Clicked().Add(nf::Action::Of<&GameManager::WatchAdClick>(*this));
    if (giveUpBtn) giveUpBtn->Clicked().Add(nf::Action::Of<&GameManager::GiveUpClick>(*this));
}

void GameManager::OnDisable() {
    if (contBtn) contBtn->Clicked().Remove(nf::Action::Of<&GameManager::PayForLife>(*this));
    if (adstn) adstn->Clicked().Remove(nf::Action::Of<&GameManager::WatchAdClick>(*this));
    if (giveUpBtn) giveUpBtn->Clicked().Remove(nf::Action::Of<&GameManager::GiveUpClick>(*this));
}

PlayerDataSO& GameManager::PlayerData() {
    // Looked up once and then kept, so later calls return the same object.
    if (!m_PlayerData) m_PlayerData = PlayerDataSO::Shared(GetWorld());
    return *m_PlayerData;
}

DataManager& GameManager::DataManagerScript() {
    if (!m_DataManager) m_DataManager = nf::Ref<DataManager>(&DataManager::Instance());
    return *m_DataManager;
}

PlayerFactory* GameManager::Factory() {
    if (!m_Factory) m_Factory = Owner().GetComponent<PlayerFactory>();
    // A failed lookup is not remembered: each later call searches again and logs again. StartGame
    // copes with the null by going on without a character.
    if (!m_Factory) {
        GetWorld().GetLog().Error("GameManager on \"{0}\" has no PlayerFactory beside it",
                                  Owner().Name());
    }
    return m_Factory.Get();
}

CirclesOfHell GameManager::QuestionnaireCircle() {
    const int stored = GetWorld().GetPrefs().GetInt(kQuestionnaireKey, 0);
    // The range is checked before the cast because the number comes from stored preferences. Valid
    // values run from 0 to the number of circles minus one; a negative or larger one falls back to
    // the first circle.
    if (stored < 0 || stored >= nf::EnumCount<CirclesOfHell>()) {
        GetWorld().GetLog().Warning("The stored {0} {1} is not a circle; it reads as none stored",
                                    kQuestionnaireKey, stored);
        return CirclesOfHell::First;
    }
    return static_cast<CirclesOfHell>(stored);
}

// A missing catalogue counts as the level not existing, which sends StartGame down its safe-area
// path instead of into generation.
bool GameManager::LevelExists(int levelId) {
    const LevelControllerSingleton& level = LevelControllerSingleton::Instance();
    return level.levelListSO && level.levelListSO->GetLevelDictionary().count(levelId) > 0;
}

void GameManager::ClearLeftovers() {
    // A continue that was granted but not yet carried out is dropped too, so it cannot revive a
    // character that belongs to a later run.
    loss_ = Loss::None;
    CloseLosePanel();
    const nf::Ref<UIRoot> ui = StateMachine::Instance().UI();
    if (ui && ui->BlackoutView()) ui->BlackoutView()->StopBlackout();
}

void GameManager::StartGame(bool tunnelChanged, bool inSafeArea) {
    nf::World& world = GetWorld();
    // Destroying the old character also ends a lift in progress: it runs on the character.
    ClearLeftovers();
    LevelControllerSingleton& level = LevelControllerSingleton::Instance();
    // The circle is chosen only while no tunnel has been picked, which a level id of 0 stands for.
    // The tunnel starters pass true for tunnelChanged and so keep the circle the player is in.
    if (!tunnelChanged && level.CurrentLevelId() == 0 && gameDataStorageSo) {
        int circle = gameDataStorageSo->CurrentPalyableCircleOfHellId();
        if (circle == GameDataStorageSO::kNoPlayableCircle) {
            circle = static_cast<int>(QuestionnaireCircle());
            // With no playable circle stored, the questionnaire's circle is unlocked before it
            // becomes current, so the store already knows it when the change event goes out.
            gameDataStorageSo->UblockCicrcelOfHell(static_cast<CirclesOfHell>(circle));
        }
        ChangeSaveAreaTo(static_cast<CirclesOfHell>(circle));
    }
    if (const nf::Ref<nf::SceneObject> old = world.FindWithTag(kPlayerTag)) world.Destroy(*old);
    if (Game) Game->SetActive(true);
    PlayerFactory* factory = Factory();
    const nf::Ref<PlayerController> player = factory ? factory->GetNewInstance() : nullptr;
    if (player) player->ResetPlayerController();
    // Runs once per set of preferences. The reset has to come before UpdateStatuesInfo below,
    // which hands the mana statue's numbers to the player data; resetting afterwards would discard
    // them. The key is written last, once the resources have been given.
    if (!world.GetPrefs().HasKey(kFirstGameKey)) {
        PlayerData().ResetTOZeroPlayer();
        GiveStartResources(QuestionnaireCircle());
        world.GetPrefs().SetInt(kFirstGameKey, 1);
    }
    if (const nf::Ref<QuestManager> quests = QuestManager::Find()) quests->UIQuestsUpdate();
    UpdateStatuesInfo();
    CameraControllerSingleton& camera = CameraControllerSingleton::Instance();
    if (player) camera.SetObservableObject(nf::Ref<nf::SceneObject>(&player->Owner()), true);
    camera.ResetCameraPosition();
    // The previous level is cleared for a stay in the hub as well as for a new run, and any
    // generation still going is stopped before StartGenerate can begin another.
    level.AbortGenerateAndClearLevel();
    // A stay in the safe area needs no level, so it counts as known without a lookup. An unknown
    // level therefore always means that a run was asked for.
    const bool knownLevel = inSafeArea || LevelExists(level.CurrentLevelId());
    if (!knownLevel) {
        world.GetLog().Error(
            "There is no level {0} in the catalogue; the character goes back to the safe area",
            level.CurrentLevelId());
        // The run never took place, so its flags are dropped; otherwise a later arrival in the
        // safe area could count as a finished tunnel.
        isFarm = false;
        isStory = false;
    }
    if (inSafeArea || !knownLevel) {
        camera.SetSafeAreaCameraSettings();
        // Two combinations are possible: true and false for a requested stay, which settles a
        // tunnel flag that is still set, or false and true for an unknown level, which only moves
        // the character and pays nothing.
        PlayerTPtoSafeArea(knownLevel, !knownLevel);
        return;
    }
    inSafeArea_ = false;
    level.StartGenerate();
    // The start spot may lie over a gap of the first layer: the floor catches the character
    // there instead of letting it drop through the run into the hub below.
    if (runFloor) runFloor->ApplyCircleStyle();
    camera.SetPlayerCameraSettings();
    if (player) {
        nf::Random& random = world.GetRandom();
        const int x = random.Range(kRunStartMin, kRunStartMaxExclusive);
        const int y = random.Range(kRunStartMin, kRunStartMaxExclusive);
        player->Owner().GetTransform().SetPosition(
            {static_cast<float>(x), static_cast<float>(y), 0});
    }
}

void GameManager::TryStartFarmTunnel() {
    GetWorld().GetLog().Info("FARM!");
    SoundManager::Instance().PlayTrackForFarm();
    isFarm = true;
    isStory = false;
    // The level id has to be set before StartGame, which checks and generates whatever level is
    // current. Without a record the previous id stays, and StartGame still checks it against the
    // catalogue.
    if (currentSafeAreaData) {
        LevelControllerSingleton::Instance().SetCurrentLevelId(
            currentSafeAreaData->CurrentFarmTunnelId());
    }
    StartGame(true, false);
}

void GameManager::TryStartStoryTunnel() {
    GetWorld().GetLog().Info("STORY!");
    SoundManager::Instance().PlayTrackForStory();
    // Exactly one of the two flags is set for a run. They stay set until the character reaches the
    // safe area or the game ends, since they are the only note of which kind of tunnel is being
    // finished.
    isStory = true;
    isFarm = false;
    if (currentSafeAreaData) {
        LevelControllerSingleton::Instance().SetCurrentLevelId(
            currentSafeAreaData->CurrentStoryTunnelId());
    }
    StartGame(true, false);
}

void GameManager::PlayerTPtoSafeArea(bool giveReward, bool isFalse) {
    nf::World& world = GetWorld();
    CameraControllerSingleton::Instance().SetSafeAreaCameraSettings();
    // Coming home makes continues cheap again: the next loss costs 8 echoes of souls, whatever was
    // paid before. This and the closing of the panel happen even when no character is found.
    failCount_ = 0;
    loss_ = Loss::None;
    CloseLosePanel();
    const nf::Ref<nf::SceneObject> player = world.FindWithTag(kPlayerTag);
    const nf::Ref<PlayerController> controller =
        player ? player->GetComponent<PlayerController>() : nullptr;
    if (!controller) return;
    inSafeArea_ = true;
    // The reset comes before the factor because the factor multiplies the current drain. A drain
    // of 1 becomes -3, a refill; multiplying once more without a fresh value would give 9, a
    // faster drain.
    controller->ResetPlayerController();
    controller->mpReduce *= kSafeAreaRefillFactor;
    controller->ContinueGame(true);
    const nf::Vec3 spot =
        playerSafeAreaPosition ? playerSafeAreaPosition->GetTransform().Position() : nf::Vec3{};
    // Only x and y are taken from the authored spot and z is forced to 0. Without an authored spot
    // the character goes to the origin.
    player->GetTransform().SetPosition({spot.x, spot.y, 0});
    if (isFalse) {
        // Giving up leaves the run's music behind too.
        SoundManager::Instance().PlayTrackForSZ();
        return;
    }
    if (isStory) {
        // Steps through circle values 0 to 8 and wraps around: 3 leads to 4, 7 to 8, and 8 back to
        // 0.
        const int next = currentHelllvl > 7 ? 0 : currentHelllvl + 1;
        const auto circle = static_cast<CirclesOfHell>(next);
        GAManager::Instance().AddCountCircles();
        // From here on the current circle is the newly opened one, so the opening reward below is
        // looked up and credited for that circle and not for the one just finished.
        ChangeSaveAreaTo(circle);
        if (gameDataStorageSo) {
            gameDataStorageSo->UblockCicrcelOfHell(circle);
            gameDataStorageSo->CurrentPalyableCircleOfHellId(next);
        }
        if (giveReward) GiveRewardForOpenSafeArea(currentCircleOfHell);
        // Clearing the flag makes the payout happen once; entering the safe area again without a
        // new tunnel advances and pays nothing.
        isStory = false;
    } else if (isFarm) {
        if (giveReward) GiveRewardForEndOfFarmTunnel();
        isFarm = false;
    }
    UpdateStatuesInfo();
    SoundManager::Instance().PlayTrackForSZ();
}

void GameManager::GiveRewardForOpenSafeArea(CirclesOfHell openCircle) {
    nf::World& world = GetWorld();
    const std::string key = CircleKey(openCircle, kRewardStatusSuffix);
    // The flag is per circle and outlives the session, so going round all circles and reaching
    // this one again does not pay a second time.
    if (world.GetPrefs().GetInt(key, 0) != 0) return;
    // A circle the record lacks pays nothing (the record names it when it loads).
    const Reward* reward = rewards ? rewards->TryGetReward(openCircle) : nullptr;
    // Leaving here does not set the flag, so the reward can still be paid on a later visit. A
    // missing safe-area record is treated differently: only the craft materials are skipped, and
    // the circle still counts as paid.
    if (!reward || !gameDataStorageSo) return;
    if (SafeAreaData* record =
            safeAreaDataSO ? safeAreaDataSO->GetSafeAreaData(openCircle) : nullptr) {
        record->AddCraftMaterial(reward->MaterialCount());
    }
    gameDataStorageSo->AddEchoOfSoul(reward->EchoOfSoulQuantity());
    gameDataStorageSo->AddEchoesOfDemonSouls(reward->EchoesOfDemonSoulsQuantity());
    world.GetPrefs().SetInt(key, 1);
    world.GetLog().Info("Reward: eos - {0} eods - {1}", gameDataStorageSo->EchoOfSoulQuantity(),
                        gameDataStorageSo->EchoesOfDemonSoulsQuantity());
}

void GameManager::SendReward() {
    if (rewardView) rewardView->DoubleBonus();
}

void GameManager::GiveRewardForEndOfFarmTunnel() {
    nf::Random& random = GetWorld().GetRandom();
    bool kinds[3] = {true, true, true};  // materials, souls, demon souls
    // One kind is struck out at random and the other two are paid. If index 1 is drawn, for
    // example, materials and demon souls are paid and the souls stay at 0.
    kinds[random.Range(0, 3)] = false;
    int materials = 0;
    int souls = 0;
    int demons = 0;
    if (kinds[0]) {
        // The upper bound is exclusive: 3 to 7 materials here, 10 to 19 souls and 1 or 2 demon
        // souls below.
        materials = random.Range(3, 8);
        if (currentSafeAreaData) currentSafeAreaData->AddCraftMaterial(materials);
    }
    if (kinds[1]) {
        souls = random.Range(10, 20);
        if (gameDataStorageSo) gameDataStorageSo->AddEchoOfSoul(souls);
    }
    if (kinds[2]) {
        demons = random.Range(1, 3);
        if (gameDataStorageSo) gameDataStorageSo->AddEchoesOfDemonSouls(demons);
    }
    // The amounts are already credited at this point, so the popup only reports them and a missing
    // popup costs the player nothing. The kind that was struck out is passed as 0.
    if (rewardView) rewardView->ShowReward(souls, demons, materials);
}

void GameManager::ContinueGame() {
    // Only a continue that was paid or watched revives; a stray call does nothing.
    if (loss_ != Loss::Granted) return;
    // Cleared before the character is looked up, so one grant allows one revival at most and is
    // used up even when no character is found.
    loss_ = Loss::None;
    const nf::Ref<nf::SceneObject> player = GetWorld().FindWithTag(kPlayerTag);
    if (const auto controller = player ? player->GetComponent<PlayerController>() : nullptr) {
        controller->ContinueGame(false);
    }
}

void GameManager::GameOver() {
    nf::World& world = GetWorld();
    ClearLeftovers();
    if (const nf::Ref<nf::SceneObject> player = world.FindWithTag(kPlayerTag)) {
        if (const auto controller = player->GetComponent<PlayerController>()) {
            // The controller is reset while the character still exists, and only then is the
            // object destroyed.
            controller->ResetPlayerController();
        }
        world.Destroy(*player);
    }
    LevelControllerSingleton::Instance().AbortGenerateAndClearLevel();
    isStory = false;
    isFarm = false;
    inSafeArea_ = false;
    if (Game) Game->SetActive(false);
    StartRoutine(cameraMenu());
}

nf::Routine GameManager::cameraMenu() {
    // The wait puts the camera move after the teardown done in GameOver. The camera is looked up
    // after the wait, so no reference is held across it, and a missing camera or Follow component
    // ends the routine quietly.
    co_await nf::NextPhysicsStep();
    const nf::Ref<nf::SceneObject> camera = GetWorld().FindWithTag("MainCamera");
    if (const nf::Ref<Follow> follow = camera ? camera->GetComponent<Follow>() : nullptr) {
        follow->SetPositionForMMenu();
    }
}

void GameManager::EchoOfSoulRaisedHandler() {
    if (gameDataStorageSo) gameDataStorageSo->AddEchoOfSoul(1);
}

void GameManager::LevelEndReachedHandler(nf::SceneObject& player) {
    const nf::Ref<PlayerController> controller = player.GetComponent<PlayerController>();
    // The lift is added to the character itself and shares its lifetime. The controller is passed
    // on as found, which may be null.
    player.AddComponent<ElevatePlayer>()->ElevatePlayerToSafeArea(controller);
}

void GameManager::ChangeSaveAreaTo(CirclesOfHell newCirclesOfHell) {
    currentCircleOfHell = newCirclesOfHell;
    currentHelllvl = static_cast<int>(newCirclesOfHell);
    // The level's looks follow the circle; the level controller holds it before the listeners
    // restyle anything.
    LevelControllerSingleton::Instance().CurrentCircleOfHell(newCirclesOfHell);
    // The record is replaced before the event is raised, so listeners that ask for
    // CurrentSafeAreaData get the new circle's record, or null if it has none.
    currentSafeAreaData =
        safeAreaDataSO ? safeAreaDataSO->GetSafeAreaData(newCirclesOfHell) : nullptr;
    if (!eventSystemSo) return;
    eventSystemSo->OnSafeAreaChanged(newCirclesOfHell);
    // The first change only subscribes: the game's start refreshes the statues itself.
    if (!statuesListen_) {
        statuesListen_ = true;
        eventSystemSo->SafeAreaChangedAddListner(
            nf::ActionWith<CirclesOfHell>::Of<&GameManager::SafeAreaChangedHandler>(*this));
    }
}

void GameManager::SafeAreaChangedHandler(CirclesOfHell circle) {
    (void)circle;
    UpdateStatuesInfo();
}

void GameManager::UpdateStatuesInfo() {
    if (playerUpgradeStatue) {
        // Each statue is loaded before its numbers are handed on, because after a change of circle
        // it still holds the previous circle's level. The four are independent, so a missing one
        // does not hold up the others.
        playerUpgradeStatue->LoadData();
        playerUpgradeStatue->UpdatePlayerMpValues();
    }
    if (sbUpgradeStatue) {
        sbUpgradeStatue->LoadData();
        sbUpgradeStatue->UpdateSturdyBoy();
    }
    if (magnetUpgradeStatue) {
        magnetUpgradeStatue->LoadData();
        magnetUpgradeStatue->UpdateMagnet();
    }
    if (kamikazeUpgradeStatue) {
        kamikazeUpgradeStatue->LoadData();
        kamikazeUpgradeStatue->UpdateKamikaze();
    }
}

// Nothing here guards against a second payment; StartGame does that with its first-game key. Each
// part is skipped on its own if its record or store is missing.
void GameManager::GiveStartResources(CirclesOfHell openCircle) {
    if (SafeAreaData* record =
            safeAreaDataSO ? safeAreaDataSO->GetSafeAreaData(openCircle) : nullptr) {
        record->AddCraftMaterial(kStartCraftMaterials);
    }
    if (gameDataStorageSo) gameDataStorageSo->AddEchoOfSoul(kStartEchoesOfSouls);
}

void GameManager::PlayerLose(bool dead) {
    (void)dead;
    loss_ = Loss::Waiting;
    if (restartGamePanel) restartGamePanel->SetActive(true);
    // Counts 0, 1 and 2 cost 8, 12 and 15 echoes of souls; from 3 on the price is 1 echo of demon
    // souls. A negative count, which the public setter permits, is priced like 0 so the array
    // index stays in range.
    const bool inSouls = failCount_ <= 2;
    const int price =
        inSouls ? kSoulContinuePrices[failCount_ < 0 ? 0 : failCount_] : kDemonContinuePrice;
    // The price is stored so that PayForLife charges the amount shown on the panel instead of
    // working it out again.
    costContinue_ = price;
    if (costRestart) costRestart->text = std::to_string(price);
    if (resRestart) resRestart->sprite = inSouls ? soulsSprite : demonSprite;
    int balance = 0;
    if (gameDataStorageSo) {
        balance = inSouls ? gameDataStorageSo->EchoOfSoulQuantity()
                          : gameDataStorageSo->EchoesOfDemonSoulsQuantity();
    }
    // Without a progress store the balance stays 0, below every price, so the pay button is
    // disabled.
    if (contBtn) contBtn->interactable = balance >= costContinue_;
    if (adstn) adstn->interactable = AdsManager::Instance().intLoaded();
}

void GameManager::PayForLife() {
    // A tap that arrives after the choice was made (a double tap, a stale button) pays nothing.
    if (loss_ != Loss::Waiting || !gameDataStorageSo) return;
    SoundManager::Instance().Click();
    // Has to pick the same currency as PlayerLose, whose limit is written as at most 2. It is
    // tested before the count goes up: the third continue, at count 2, still takes souls.
    if (failCount_ < 3) {
        gameDataStorageSo->RemoveEchoOfSoul(costContinue_);
    } else {
        gameDataStorageSo->RemoveEchoesOfDemonSouls(costContinue_);
    }
    costContinue_ = 0;
    // Saturating keeps the count from overflowing into negative values, which would bring back the
    // cheapest price.
    failCount_ = SaturatingAdd(failCount_, 1);
    GrantContinue();
}

void GameManager::AdsWatched() {
    if (loss_ != Loss::Waiting) return;
    costContinue_ = 0;
    // Unlike a paid continue, which raises the count, this one returns it to 0, so the next loss
    // costs 8 echoes of souls again.
    failCount_ = 0;
    GrantContinue();
}

void GameManager::WatchAdClick() {
    // Like paying, only a character waiting at the lose panel may ask; the continue itself comes
    // when the advertisement closes.
    if (loss_ != Loss::Waiting) return;
    SoundManager::Instance().Click();
    AdsManager::Instance().ShowAdsToContinue();
}

void GameManager::GiveUpClick() {
    if (loss_ != Loss::Waiting) return;
    // The loss is settled before the view is called, so a second tap stops at the check above and
    // a late payment or advertisement no longer continues the run.
    loss_ = Loss::None;
    CloseLosePanel();
    if (gView) gView->GameOverClick();
}

void GameManager::GrantContinue() {
    // The state has to be Granted before the event is raised, because ContinueGame ignores calls
    // in any other state and a listener may reach it during the Invoke.
    loss_ = Loss::Granted;
    CloseLosePanel();
    if (gView) gView->OnContinueGameClicked.Invoke();
}

// Hides the panel only. The loss state is left to the callers, since some end in None and
// GrantContinue ends in Granted.
void GameManager::CloseLosePanel() {
    if (restartGamePanel) restartGamePanel->SetActive(false);
}

void GameManager::GameHardReset() {
    DataManagerScript().HardReset();
}

}  // namespace ninefold

#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/common/EventSystemSO.h"
#include "game/common/GameDataStorageSO.h"
#include "game/common/GameTypes.h"
#include "game/common/Singleton.h"
#include "game/level/Layer.h"
#include "game/safearea/RewardView.h"
#include "game/safearea/RewardsForOpeningSafeAreaSO.h"
#include "game/safearea/SafeAreaData.h"
#include "game/safearea/SafeAreaDataKeeper.h"
#include "game/safearea/SafeAreaDataSO.h"

namespace ninefold {

class DataManager;
class GameView;
class KamikazeUpgrade;
class MagnetUpgrade;
class PlayerDataSO;
class PlayerFactory;
class PlayerUpgrade;
class SturdyBoyUpgrade;

/// Runs the game between the screens and the world: picks the circle, starts a run or a stay in
/// the safe area, handles a loss, brings the character back at a tunnel's end, pays rewards and
/// tears a run down. Owns the current circle and its safe-area record. A property is a getter
/// and a setter overload of the same name.
class GameManager : public Singleton<GameManager> {
    NF_OBJECT(GameManager, Singleton<GameManager>)

public:
    static void Reflect(nf::TypeBuilder<GameManager>& type);

    /// Prices of the first three continues after entering the safe area, in echoes of souls.
    static constexpr int kSoulContinuePrices[] = {8, 12, 15};
    /// Price of every later continue, in echoes of demon souls.
    static constexpr int kDemonContinuePrice = 1;
    /// Start resources of the very first game.
    static constexpr int kStartCraftMaterials = 15;
    static constexpr int kStartEchoesOfSouls = 250;

    nf::Ref<nf::SceneObject> Game;                    ///< the game world's root, active in play
    nf::Ref<nf::SceneObject> restartGamePanel;        ///< the lose panel
    nf::Ref<nf::UiImage> resRestart;                  ///< currency icon on the lose panel
    nf::Ref<nf::Label> costRestart;                   ///< price shown on the lose panel
    nf::Ref<nf::Sprite> soulsSprite;                  ///< icon of echoes of souls
    nf::Ref<nf::Sprite> demonSprite;                  ///< icon of echoes of demon souls
    nf::Ref<nf::Button> contBtn;                      ///< continue by paying
    nf::Ref<nf::Button> adstn;                        ///< continue after an advertisement
    nf::Ref<nf::Button> giveUpBtn;                    ///< give up: the in-run view's give-up click
    nf::Ref<GameView> gView;                          ///< the in-run view
    bool isStory = false;                             ///< the current run is a story tunnel
    bool isFarm = false;                              ///< the current run is a farm tunnel
    nf::Ref<nf::SceneObject> playerSafeAreaPosition;  ///< where the character stands in the hub
    int currentHelllvl = 0;  ///< copy of the current circle, to step to the next one
    nf::Ref<PlayerUpgrade> playerUpgradeStatue;                ///< the player's mana statue
    nf::Ref<SturdyBoyUpgrade> sbUpgradeStatue;                 ///< the sturdy-boy statue
    nf::Ref<MagnetUpgrade> magnetUpgradeStatue;                ///< the magnet statue
    nf::Ref<KamikazeUpgrade> kamikazeUpgradeStatue;            ///< the kamikaze statue
    std::vector<int> playerQAnswers;                           ///< the questionnaire's answers
    CirclesOfHell currentCircleOfHell = CirclesOfHell::First;  ///< the current circle
    nf::Ref<SafeAreaDataSO> safeAreaDataSO;                    ///< the per-circle records
    nf::Ref<SafeAreaDataKeeper> safeAreaDataKeeper;            ///< loads the records
    nf::Ref<RewardsForOpeningSafeAreaSO> rewards;              ///< one-time rewards per circle
    nf::Ref<EventSystemSO> eventSystemSo;                      ///< the event channel
    nf::Ref<RewardView> rewardView;                            ///< the farm reward's popup
    nf::Ref<Layer> runFloor;  ///< the floor a run starts over, restyled at every run start
    nf::Ref<GameDataStorageSO> gameDataStorageSo;  ///< the progress store

    /// The price of the next continue.
    int CostContinue() const { return costContinue_; }
    void CostContinue(int value) { costContinue_ = value; }
    /// Paid continues since the character last entered the safe area or continued after an
    /// advertisement.
    int FailCount() const { return failCount_; }
    void FailCount(int value) { failCount_ = value; }

    /// The current circle.
    CirclesOfHell CurrentCircleOfHell() const { return currentCircleOfHell; }
    /// The current circle's record; null (logged once) when the circle has no record.
    SafeAreaData* CurrentSafeAreaData() const { return currentSafeAreaData; }
    /// The progress store.
    const nf::Ref<GameDataStorageSO>& GameDataStorageSo() const { return gameDataStorageSo; }
    /// The character's numbers, "PlayerDataSO", loaded on first use (a stand-in when its file
    /// cannot be read).
    PlayerDataSO& PlayerData();
    /// The progress wiper, looked up on first use.
    DataManager& DataManagerScript();
    /// The character factory on the same object, looked up on first use; null (logged) when
    /// there is none.
    PlayerFactory* Factory();

    /// Makes a new character and puts it into the safe area (`inSafeArea`) or into a new run of
    /// the level controller's current level. Without `tunnelChanged` and before any tunnel was
    /// chosen, the circle is the stored playable one, or else the questionnaire's.
    void StartGame(bool tunnelChanged, bool inSafeArea);
    /// Starts a run of the current circle's farm tunnel.
    void TryStartFarmTunnel();
    /// Starts a run of the current circle's story tunnel.
    void TryStartStoryTunnel();
    /// Puts the character into the safe area, its mana refilling. Unless `isFalse`, a finished
    /// story tunnel opens the next circle (the first after the ninth) and a finished farm
    /// tunnel pays, both only with `giveReward`.
    void PlayerTPtoSafeArea(bool giveReward, bool isFalse);
    /// Pays the circle's one-time opening reward, unless it was paid before.
    void GiveRewardForOpenSafeArea(CirclesOfHell openCircle);
    /// Pays two of the three kinds, chosen at random, for a finished farm tunnel.
    void GiveRewardForEndOfFarmTunnel();
    /// Revives the character where it died, once a continue was paid or watched.
    void ContinueGame();
    /// Ends the run: removes the character and the level and sends the camera to the menu.
    void GameOver();

    /// Makes `newCirclesOfHell` current and raises `safeAreaChanged`; from the second call on,
    /// the statues hear of it too.
    void ChangeSaveAreaTo(CirclesOfHell newCirclesOfHell);
    /// Loads the current circle's level of every statue and hands its numbers on: the mana
    /// statue's to the player data, the skill statues' to their shells. A statue that is not
    /// there is skipped.
    void UpdateStatuesInfo();
    /// Adds the first game's craft materials to `openCircle` and its echoes of souls.
    void GiveStartResources(CirclesOfHell openCircle);
    /// Opens the lose panel with the price of the next continue.
    void PlayerLose(bool dead);
    /// Pays the shown price and continues; only while a character waits at the lose panel.
    void PayForLife();
    /// Continues for free after the continue advertisement; the prices start over.
    void AdsWatched();
    /// The lose panel's advertisement button: shows the continue advertisement; only while a
    /// character waits at the lose panel.
    void WatchAdClick();
    /// The lose panel's give-up button: closes the panel and hands over to the in-run view.
    void GiveUpClick();
    /// Wipes all progress.
    void GameHardReset();
    /// Pays the shown farm reward a second time, after the doubling advertisement.
    void SendReward();
    /// Adds one echo of soul per collected soul pick-up.
    void EchoOfSoulRaisedHandler();
    /// Lifts the character that reached a level's end back to the safe area.
    void LevelEndReachedHandler(nf::SceneObject& player);

    /// True while a dead character waits at the lose panel for a choice.
    bool WaitingAtLosePanel() const { return loss_ == Loss::Waiting; }
    /// True while the character stays in the safe area rather than in a run.
    bool IsInSafeArea() const { return inSafeArea_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Where a loss stands: no loss, a character waiting for a choice, or a continue granted
    // (paid or watched) that the in-run view's continue slot still has to carry out.
    enum class Loss { None, Waiting, Granted };

    void CloseLosePanel();
    void GrantContinue();
    // Whatever a loss or a lift left behind goes: the lose panel, a pending continue, the
    // blackout.
    void ClearLeftovers();
    // The circle the questionnaire chose, the first when none was stored.
    CirclesOfHell QuestionnaireCircle();
    bool LevelExists(int levelId);
    void SafeAreaChangedHandler(CirclesOfHell circle);
    // Waits for the next physics step, then puts the camera at its menu position.
    nf::Routine cameraMenu();

    int costContinue_ = 0;
    int failCount_ = 0;
    SafeAreaData* currentSafeAreaData = nullptr;
    Loss loss_ = Loss::None;
    bool inSafeArea_ = false;
    bool statuesListen_ = false;
    nf::Ref<PlayerFactory> m_Factory;
    nf::Ref<PlayerDataSO> m_PlayerData;
    nf::Ref<DataManager> m_DataManager;
};

}  // namespace ninefold

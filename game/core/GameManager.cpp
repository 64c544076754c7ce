#include "game/core/GameManager.h"

#include <string>

#include "engine/core/World.h"
#include "game/core/DataManager.h"
#include "game/core/GameView.h"
#include "game/player/PlayerDataSO.h"
#include "game/presentation/SoundManager.h"

namespace ninefold {

namespace {
constexpr const char* kPlayerDataAsset = "PlayerDataSO";
constexpr const char* kEventSystemAsset = "EventSystemSO";
constexpr const char* kGameDataStorageAsset = "GameDataStorageSO";
}  // namespace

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
        .Field("currentCircleOfHell", &GameManager::currentCircleOfHell)
        .Field("safeAreaDataKeeper", &GameManager::safeAreaDataKeeper)
        .Field("eventSystemSo", &GameManager::eventSystemSo)
        .Field("gameDataStorageSo", &GameManager::gameDataStorageSo);
}

void GameManager::OnCreate() {
    Singleton<GameManager>::OnCreate();
    nf::World& world = GetWorld();
    // A manager made on demand has nothing authored; the shared assets have one name each.
    if (!eventSystemSo) eventSystemSo = world.GetAssets().Load<EventSystemSO>(kEventSystemAsset);
    if (!gameDataStorageSo) {
        gameDataStorageSo = world.GetAssets().Load<GameDataStorageSO>(kGameDataStorageAsset);
    }
    if (!safeAreaDataKeeper) safeAreaDataKeeper = Owner().GetComponent<SafeAreaDataKeeper>();
    if (!safeAreaDataKeeper) safeAreaDataKeeper = Owner().AddComponent<SafeAreaDataKeeper>();
    safeAreaDataSO = safeAreaDataKeeper->LoadData();
    currentHelllvl = static_cast<int>(currentCircleOfHell);
    currentSafeAreaData =
        safeAreaDataSO ? safeAreaDataSO->GetSafeAreaData(currentCircleOfHell) : nullptr;
    if (eventSystemSo) {
        eventSystemSo->EchoOfSoulRaisedAddListner(
            nf::Action::Of<&GameManager::EchoOfSoulRaisedHandler>(*this));
    }
}

void GameManager::OnEnable() {
    if (contBtn) contBtn->Clicked().Add(nf::Action::Of<&GameManager::PayForLife>(*this));
    if (giveUpBtn) giveUpBtn->Clicked().Add(nf::Action::Of<&GameManager::GiveUpClick>(*this));
}

void GameManager::OnDisable() {
    if (contBtn) contBtn->Clicked().Remove(nf::Action::Of<&GameManager::PayForLife>(*this));
    if (giveUpBtn) giveUpBtn->Clicked().Remove(nf::Action::Of<&GameManager::GiveUpClick>(*this));
}

PlayerDataSO* GameManager::PlayerData() {
    if (!m_PlayerData) m_PlayerData = GetWorld().GetAssets().Load<PlayerDataSO>(kPlayerDataAsset);
    return m_PlayerData.Get();
}

DataManager& GameManager::DataManagerScript() {
    if (!m_DataManager) m_DataManager = nf::Ref<DataManager>(&DataManager::Instance());
    return *m_DataManager;
}

void GameManager::EchoOfSoulRaisedHandler() {
    if (gameDataStorageSo) gameDataStorageSo->AddEchoOfSoul(1);
}

void GameManager::ChangeSaveAreaTo(CirclesOfHell newCirclesOfHell) {
    currentCircleOfHell = newCirclesOfHell;
    currentHelllvl = static_cast<int>(newCirclesOfHell);
    currentSafeAreaData =
        safeAreaDataSO ? safeAreaDataSO->GetSafeAreaData(newCirclesOfHell) : nullptr;
    if (eventSystemSo) eventSystemSo->OnSafeAreaChanged();
}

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
    const bool inSouls = failCount <= 2;
    const int price =
        inSouls ? kSoulContinuePrices[failCount < 0 ? 0 : failCount] : kDemonContinuePrice;
    costContinue = price;
    if (costRestart) costRestart->text = std::to_string(price);
    if (resRestart) resRestart->sprite = inSouls ? soulsSprite : demonSprite;
    int balance = 0;
    if (gameDataStorageSo) {
        balance = inSouls ? gameDataStorageSo->EchoOfSoulQuantity()
                          : gameDataStorageSo->EchoesOfDemonSoulsQuantity();
    }
    if (contBtn) contBtn->interactable = balance >= costContinue;
    // Until the advertising service exists no continue advertisement is ever loaded.
    if (adstn) adstn->interactable = false;
}

void GameManager::PayForLife() {
    // A tap that arrives after the choice was made (a double tap, a stale button) pays nothing.
    if (loss_ != Loss::Waiting || !gameDataStorageSo) return;
    SoundManager::Instance().Click();
    if (failCount < 3) {
        gameDataStorageSo->RemoveEchoOfSoul(costContinue);
    } else {
        gameDataStorageSo->RemoveEchoesOfDemonSouls(costContinue);
    }
    costContinue = 0;
    failCount = SaturatingAdd(failCount, 1);
    GrantContinue();
}

void GameManager::AdsWatched() {
    if (loss_ != Loss::Waiting) return;
    costContinue = 0;
    failCount = 0;
    GrantContinue();
}

void GameManager::GiveUpClick() {
    if (loss_ != Loss::Waiting) return;
    loss_ = Loss::None;
    CloseLosePanel();
    if (gView) gView->GameOverClick();
}

void GameManager::GrantContinue() {
    loss_ = Loss::Granted;
    CloseLosePanel();
    if (gView) gView->OnContinueGameClicked.Invoke();
}

void GameManager::CloseLosePanel() {
    if (restartGamePanel) restartGamePanel->SetActive(false);
}

void GameManager::GameHardReset() {
    DataManagerScript().HardReset();
}

}  // namespace ninefold

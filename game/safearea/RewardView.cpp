/*
 * Shows a reward and can pay it a second time. ShowReward stores the three amounts, fills and
 * stacks the lines and arms the doubling. WatchAdd requests the advertisement, and DoubleBonus
 * later adds the stored amounts and disarms. Close only hides the panel, so a doubling still armed
 * can be paid after it.
 */
#include "game/safearea/RewardView.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameManager.h"
#include "game/presentation/SoundManager.h"
#include "game/services/AdsManager.h"

namespace ninefold {

namespace {
void ShowLine(const nf::Ref<nf::SceneObject>& line, const nf::Ref<nf::Label>& label, int amount) {
    if (line) line->SetActive(amount != 0);
    if (label) label->text = std::to_string(amount);
}
}  // namespace

void RewardView::OnStart() {
    if (okButton) okButton->Clicked().Add(nf::Action::Of<&RewardView::Close>(*this));
    if (addButton) addButton->Clicked().Add(nf::Action::Of<&RewardView::WatchAdd>(*this));
    // ShowReward may have run before this, since it is what activates the panel, so the button
    // follows the flag instead of being switched off outright.
    if (addButton) addButton->Owner().SetActive(doublingOffered_);
}

void RewardView::ShowReward(int souls, int demonSouls, int materials) {
    Owner().SetActive(true);
    soul = souls;
    dsoul = demonSouls;
    craft = materials;
    ShowLine(soulRewardPanel, soulReward, souls);
    ShowLine(demonSouldRewardPanel, demonSoulsReward, demonSouls);
    ShowLine(materilaRewardPanel, materialReward, materials);
    StackShownLines();
    doublingOffered_ = true;
    // The record current at this moment is kept, so craft materials doubled later go to it even if
    // the current circle has changed by then.
    paidIn_ = GameManager::Instance().CurrentSafeAreaData();
    if (addButton) addButton->Owner().SetActive(true);
}

void RewardView::StackShownLines() {
    const nf::Ref<nf::SceneObject> lines[] = {soulRewardPanel, demonSouldRewardPanel,
                                              materilaRewardPanel};
    // The authored places are read once, before the loop below overwrites the offsets; reading
    // them again later would take moved lines for authored places.
    if (linePlaces_.empty()) {
        for (const auto& line : lines) {
            if (const auto rect = line ? line->GetComponent<nf::UiRect>() : nullptr) {
                linePlaces_.push_back(rect->offset);
            }
        }
    }
    // Relies on the active flags ShowLine has just set. With 10 souls, 0 demon souls and 3
    // materials, the souls line takes place 0 and the materials line place 1, leaving no gap.
    std::size_t place = 0;
    for (const auto& line : lines) {
        const auto rect = line ? line->GetComponent<nf::UiRect>() : nullptr;
        if (!rect || !line->ActiveSelf() || place >= linePlaces_.size()) continue;
        rect->offset = linePlaces_[place++];
    }
}

void RewardView::DoubleBonus() {
    if (addButton) addButton->Owner().SetActive(false);
    // The advertisement service may report the same closing twice; the reward doubles once.
    if (!doublingOffered_) return;
    doublingOffered_ = false;
    GameManager& manager = GameManager::Instance();
    if (const auto& storage = manager.GameDataStorageSo()) {
        storage->AddEchoesOfDemonSouls(dsoul);
        storage->AddEchoOfSoul(soul);
    } else {
        GetWorld().GetLog().Error("RewardView finds no progress store to double the reward into");
    }
    if (paidIn_) paidIn_->AddCraftMaterial(craft);
}

void RewardView::WatchAdd() {
    SoundManager::Instance().Click();
    AdsManager& ads = AdsManager::Instance();
    // The doubling itself comes through the game manager once the advertisement closes.
    if (ads.doubleLoaded && addButton) addButton->Owner().SetActive(false);
    ads.RewardDoubleAds();
}

void RewardView::Close() {
    SoundManager::Instance().Click();
    Owner().SetActive(false);
}

}  // namespace ninefold

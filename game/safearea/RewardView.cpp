#include "game/safearea/RewardView.h"

#include <string>

#include "engine/core/World.h"
#include "game/presentation/SoundManager.h"

namespace ninefold {

namespace {
void ShowLine(const nf::Ref<nf::SceneObject>& line, const nf::Ref<nf::Label>& label, int amount) {
    if (line) line->SetActive(amount != 0);
    if (label) label->text = std::to_string(amount);
}
}  // namespace

void RewardView::OnStart() {
    if (okButton) okButton->Clicked().Add(nf::Action::Of<&RewardView::Close>(*this));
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
    doublingOffered_ = true;
    if (addButton) addButton->Owner().SetActive(true);
}

void RewardView::Close() {
    SoundManager::Instance().Click();
    Owner().SetActive(false);
}

}  // namespace ninefold

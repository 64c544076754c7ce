#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/safearea/SafeAreaData.h"

namespace ninefold {

/// The popup that shows what a farm tunnel paid and offers, once per reward, to pay it again
/// after an advertisement.
class RewardView : public nf::Behaviour {
    NF_OBJECT(RewardView, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<RewardView>& type) {
        type.Field("soulReward", &RewardView::soulReward)
            .Field("demonSoulsReward", &RewardView::demonSoulsReward)
            .Field("materialReward", &RewardView::materialReward)
            .Field("soulRewardPanel", &RewardView::soulRewardPanel)
            .Field("demonSouldRewardPanel", &RewardView::demonSouldRewardPanel)
            .Field("materilaRewardPanel", &RewardView::materilaRewardPanel)
            .Field("okButton", &RewardView::okButton)
            .Field("addButton", &RewardView::addButton);
    }

    nf::Ref<nf::Label> soulReward;                   ///< the echoes of souls paid
    nf::Ref<nf::Label> demonSoulsReward;             ///< the echoes of demon souls paid
    nf::Ref<nf::Label> materialReward;               ///< the craft materials paid
    nf::Ref<nf::SceneObject> soulRewardPanel;        ///< the line of echoes of souls
    nf::Ref<nf::SceneObject> demonSouldRewardPanel;  ///< the line of echoes of demon souls
    nf::Ref<nf::SceneObject> materilaRewardPanel;    ///< the line of craft materials
    nf::Ref<nf::Button> okButton;                    ///< closes the popup
    nf::Ref<nf::Button> addButton;                   ///< doubles the reward after an advertisement
    int soul = 0;                                    ///< echoes of souls last shown
    int dsoul = 0;                                   ///< echoes of demon souls last shown
    int craft = 0;                                   ///< craft materials last shown

    /// Opens the popup with the amounts just paid, showing only the kinds that were paid and
    /// offering the doubling for this reward.
    void ShowReward(int souls, int demonSouls, int materials);
    /// Shows the doubling advertisement and takes the offer off the popup; without a loaded one
    /// it asks for one and keeps the offer, so a slow network costs the player nothing.
    void WatchAdd();
    /// Closes the popup.
    void Close();
    /// Pays the reward last shown a second time, once, to the circle it was paid in, and takes
    /// the offer away.
    void DoubleBonus();

protected:
    void OnStart() override;

private:
    // Puts the shown lines one under another in the authored places of the first lines, so a
    // kind the reward lacks leaves no gap.
    void StackShownLines();

    std::vector<nf::Vec2> linePlaces_;  // the lines' authored offsets, top to bottom
    bool doublingOffered_ = false;      // this reward may still be paid a second time
    SafeAreaData* paidIn_ = nullptr;    // the record of the circle the reward was paid in
};

}  // namespace ninefold

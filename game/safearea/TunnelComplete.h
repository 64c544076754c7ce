#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/common/GameTypes.h"

namespace ninefold {

/// The certificate shown when a circle's closing story stage ends: what finishing the circle
/// brought, on that circle's background.
class TunnelComplete : public nf::Behaviour {
    NF_OBJECT(TunnelComplete, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<TunnelComplete>& type) {
        type.Field("rewardPanel", &TunnelComplete::rewardPanel)
            .Field("bgRewardPanel", &TunnelComplete::bgRewardPanel)
            .Field("buttonImage", &TunnelComplete::buttonImage)
            .Field("poolSerts", &TunnelComplete::poolSerts)
            .Field("poolBtns", &TunnelComplete::poolBtns)
            .Field("rewardPannelTexts", &TunnelComplete::rewardPannelTexts)
            .Field("m_Description", &TunnelComplete::m_Description);
    }

    /// The title's translation key; "{0}" is the circle's name.
    static inline const std::string kTitleKey = "certificate_title";
    /// The prefix of the circles' translated names ("circle_First").
    static inline const std::string kCircleNameKeyPrefix = "circle_";

    nf::Ref<nf::SceneObject> rewardPanel;               ///< holds the three number labels
    nf::Ref<nf::UiImage> bgRewardPanel;                 ///< the certificate's background
    nf::Ref<nf::UiImage> buttonImage;                   ///< its button's picture
    std::vector<nf::Ref<nf::Sprite>> poolSerts;         ///< background per circle
    std::vector<nf::Ref<nf::Sprite>> poolBtns;          ///< button picture per circle
    std::vector<nf::Ref<nf::Label>> rewardPannelTexts;  ///< souls, demon souls, materials
    nf::Ref<nf::Label> m_Description;                   ///< the title line

    /// The title label, or the first label under the panel when none is authored (kept).
    nf::Ref<nf::Label> Description();
    /// Fills the certificate for the circle with the three amounts.
    void Enable(int soulsAmount, int demonsAmount, int materialAmount, CirclesOfHell circlOfHell);

protected:
    void OnStart() override;

private:
    std::string Title(CirclesOfHell circle) const;
    void ReportOnce(bool& reported, const char* what, std::size_t count);

    bool reportedPictures_ = false;  // each authoring gap is named once
    bool reportedLabels_ = false;
};

}  // namespace ninefold

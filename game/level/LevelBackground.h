#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimationController.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/EventSystemSO.h"
#include "game/common/GameTypes.h"
#include "game/presentation/Parallax.h"

namespace ninefold {

/// The backdrop behind the level: three parallax planes of three tiles each that show the
/// current circle's pictures and animation, restyled whenever the circle changes, and
/// full-screen pictures stretched to the view.
class LevelBackground : public nf::Behaviour {
    NF_OBJECT(LevelBackground, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<LevelBackground>& type) {
        type.Field("eventSystemSo", &LevelBackground::eventSystemSo)
            .Field("plans", &LevelBackground::plans)
            .Field("mainBackSR", &LevelBackground::mainBackSR)
            .Field("secondBackSR", &LevelBackground::secondBackSR)
            .Field("thirdBackAnimators", &LevelBackground::thirdBackAnimators)
            .Field("mainBackSprites", &LevelBackground::mainBackSprites)
            .Field("secondBackSprites", &LevelBackground::secondBackSprites)
            .Field("thirdBackAnimatorControllers", &LevelBackground::thirdBackAnimatorControllers)
            .Field("mainBackParallax", &LevelBackground::mainBackParallax)
            .Field("secondBackParallax", &LevelBackground::secondBackParallax)
            .Field("thirdBackParallax", &LevelBackground::thirdBackParallax);
    }

    /// Tiles restyled per plane.
    static constexpr std::size_t kTilesPerPlane = 3;

    nf::Ref<EventSystemSO> eventSystemSo;                   ///< the event channel
    std::vector<nf::Ref<nf::SpriteRenderer>> plans;         ///< pictures stretched to fill the view
    std::vector<nf::Ref<nf::SpriteRenderer>> mainBackSR;    ///< the main plane's three tiles
    std::vector<nf::Ref<nf::SpriteRenderer>> secondBackSR;  ///< the second plane's three tiles
    std::vector<nf::Ref<nf::Animator>> thirdBackAnimators;  ///< the animated plane's three tiles
    std::vector<nf::Ref<nf::Sprite>> mainBackSprites;       ///< the main plane, per circle
    std::vector<nf::Ref<nf::Sprite>> secondBackSprites;     ///< the second plane, per circle
    /// The animated plane, per circle.
    std::vector<nf::Ref<nf::AnimationController>> thirdBackAnimatorControllers;
    nf::Ref<Parallax> mainBackParallax;    ///< mover of the main plane
    nf::Ref<Parallax> secondBackParallax;  ///< mover of the second plane
    nf::Ref<Parallax> thirdBackParallax;   ///< mover of the animated plane

    /// Shows the circle on the three planes; a plane without a look for it shows nothing. The
    /// listener of the circle's change, which brings the new circle.
    void UpdateBackgroundStyle(CirclesOfHell circle);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void CheckContent();
    void StretchPlans();

    nf::Vec2 stretchedFor_;  // the output size the plans were last stretched to
};

}  // namespace ninefold

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ninefold {

/// Moves the camera (the pursuer) after one observed object every frame: vertically only in a
/// run, horizontally between two limits at a fixed height in the safe area.
class Follow : public nf::Behaviour {
    NF_OBJECT(Follow, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<Follow>& type) {
        type.Field("pursuer", &Follow::pursuer)
            .Field("observableObject", &Follow::observableObject)
            .Field("offset", &Follow::offset)
            .Field("damping", &Follow::damping)
            .Field("followObservableObject", &Follow::followObservableObject)
            .Field("ignoreX", &Follow::ignoreX)
            .Field("useOffset", &Follow::useOffset)
            .Field("hardPursure", &Follow::hardPursure)
            .Field("useX_Restrictions", &Follow::useX_Restrictions)
            .Field("useY_Restrictions", &Follow::useY_Restrictions)
            .Field("restrictionLeftX", &Follow::restrictionLeftX)
            .Field("restrictionRightX", &Follow::restrictionRightX)
            .Field("restrictionBottomY", &Follow::restrictionBottomY);
    }

    /// Where the main menu is looked at from; the menu backdrop is authored around it.
    static constexpr nf::Vec3 kMainMenuPosition{39.0f, -15.0f, -10.0f};

    nf::Ref<nf::SceneObject> pursuer;  ///< what is moved (the camera); its own object if unset
    nf::Ref<nf::SceneObject> observableObject;  ///< what is followed
    nf::Vec3 offset;                            ///< added to the followed components
    float damping = 1.0f;                ///< share of the remaining distance closed per second
    bool followObservableObject = true;  ///< following is on
    bool ignoreX = true;                 ///< keep the pursuer's own x
    bool useOffset = true;               ///< add `offset`
    bool hardPursure = false;            ///< jump to the target instead of smoothing
    bool useX_Restrictions = false;      ///< clamp x between the side limits (with `ignoreX` off)
    bool useY_Restrictions = false;      ///< hold y so the bottom limit is the view's lower edge
    nf::Ref<nf::SceneObject> restrictionLeftX;    ///< left limit of the safe area
    nf::Ref<nf::SceneObject> restrictionRightX;   ///< right limit of the safe area
    nf::Ref<nf::SceneObject> restrictionBottomY;  ///< floor of the safe area

    /// What is moved.
    const nf::Ref<nf::SceneObject>& Pursuer() const { return pursuer; }
    void SetPursuer(nf::Ref<nf::SceneObject> value) { pursuer = std::move(value); }
    /// What is followed.
    const nf::Ref<nf::SceneObject>& ObservableObject() const { return observableObject; }
    void SetObservableObject(nf::Ref<nf::SceneObject> value) {
        observableObject = std::move(value);
    }
    /// Whether following is on.
    bool FollowObservableObject() const { return followObservableObject; }
    void SetFollowObservableObject(bool value) { followObservableObject = value; }
    /// Whether the pursuer keeps its own x.
    bool IgnoreX() const { return ignoreX; }
    void SetIgnoreX(bool value) { ignoreX = value; }
    /// Whether the offset is added.
    bool UseOffset() const { return useOffset; }
    void SetUseOffset(bool value) { useOffset = value; }
    /// Whether the pursuer jumps to the target every frame.
    bool HardPursure() const { return hardPursure; }
    void SetHardPursure(bool value) { hardPursure = value; }
    /// Whether y is held at the bottom limit plus half the view height.
    bool UseYRestrictions() const { return useY_Restrictions; }
    void SetUseYRestrictions(bool value) { useY_Restrictions = value; }

    /// Half the view's width in world units, as last measured.
    float HalfCamRWWidth() const { return halfCamRWWidth_; }
    /// Half the view's height in world units, as last measured.
    float HalfCamRWHeigth() const { return halfCamRWHeigth_; }

    /// Puts the pursuer at (x, y), keeping its depth.
    void SetPursuerPos(float x, float y);
    /// Puts the camera at the main menu's view.
    void SetPositionForMMenu();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void MeasureView();
    bool LimitsPresent(bool sides);

    float halfCamRWWidth_ = 0.0f;
    float halfCamRWHeigth_ = 0.0f;
    nf::Vec2 measuredScreen_;  // the output size the half sizes were measured for
    bool reportedNoCamera_ = false;
    bool reportedNoLimits_ = false;
};

}  // namespace ninefold

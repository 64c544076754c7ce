/*
 * Works out a target for the pursuer each frame and moves it there at once or by a share of the
 * way. The target starts as the pursuer's current position, so depth stays as it is, and x too
 * while ignoreX is on. The half sizes measured from the main camera turn limits on the view's
 * edges into limits on its centre.
 */
#include "game/presentation/Follow.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace ninefold {

void Follow::SetPursuerPos(float x, float y) {
    if (!pursuer) return;
    nf::Transform& transform = pursuer->GetTransform();
    transform.SetPosition({x, y, transform.Position().z});
}

void Follow::SetPositionForMMenu() {
    GetTransform().SetPosition(kMainMenuPosition);
}

void Follow::OnCreate() {
    if (!pursuer) pursuer = nf::Ref<nf::SceneObject>(Owner());
}

void Follow::OnStart() {
    MeasureView();
}

void Follow::MeasureView() {
    const nf::Ref<nf::Camera> camera = nf::Camera::Main(GetWorld());
    if (!camera) {
        if (!reportedNoCamera_) {
            GetWorld().GetLog().Error("Follow on \"{0}\" finds no main camera to measure the view",
                                      Owner().Name());
            reportedNoCamera_ = true;
        }
        return;
    }
    const nf::Vec2 screen = camera->ScreenSize();
    // The factors cancel, so the half height equals the orthographic size. The width follows from
    // the screen's shape: size 5 at 1920 by 1080 gives about 8.89. A zero screen height gives 0
    // instead of a division by zero.
    halfCamRWHeigth_ = camera->OrthographicSize() * 2.0f * 0.5f;
    halfCamRWWidth_ = screen.y > 0 ? halfCamRWHeigth_ * screen.x / screen.y : 0.0f;
    measuredScreen_ = screen;
}

bool Follow::LimitsPresent(bool sides) {
    const bool present =
        sides ? restrictionLeftX && restrictionRightX : static_cast<bool>(restrictionBottomY);
    // This runs every frame, so the error is logged once; the flag is shared by the side and
    // bottom limits, and only the first lack is named.
    if (!present && !reportedNoLimits_) {
        GetWorld().GetLog().Error(
            "Follow on \"{0}\" is told to keep within limits it does not have; it follows freely",
            Owner().Name());
        reportedNoLimits_ = true;
    }
    return present;
}

void Follow::OnFrame() {
    // A resized window changes the view's width; the limits must hold for the new one.
    if (const nf::Ref<nf::Camera> camera = nf::Camera::Main(GetWorld())) {
        if (camera->ScreenSize() != measuredScreen_) MeasureView();
    }
    if (!followObservableObject || !observableObject || !pursuer) return;

    nf::Transform& transform = pursuer->GetTransform();
    const nf::Vec3 current = transform.Position();
    const nf::Vec3 observed = observableObject->GetTransform().Position();
    // The offset shifts what is taken from the observed object; adding it to the pursuer's own
    // x or z would push the camera further every frame.
    const nf::Vec3 shift = useOffset ? offset : nf::Vec3{};

    nf::Vec3 target = current;
    if (!ignoreX) {
        target.x = observed.x + shift.x;
        if (useX_Restrictions && LimitsPresent(true)) {
            const float low = restrictionLeftX->GetTransform().Position().x + halfCamRWWidth_;
            // With limits at -20 and 20 and a half width of 8.89, the centre stays within -11.11
            // and 11.11. Limits at 0 and 10 give low 8.89 and high 1.11, an order std::clamp does
            // not allow, so x becomes 5.
            const float high = restrictionRightX->GetTransform().Position().x - halfCamRWWidth_;
            // Limits closer together than the view is wide: show their middle.
            target.x = low <= high ? std::clamp(target.x, low, high) : (low + high) * 0.5f;
        }
    }
    if (useY_Restrictions && LimitsPresent(false)) {
        // The floor fixes the height here, so neither the observed object's y nor the offset plays
        // a part.
        target.y = restrictionBottomY->GetTransform().Position().y + halfCamRWHeigth_;
    } else {
        target.y = observed.y + shift.y;
    }

    if (hardPursure) {
        transform.SetPosition(target);
        return;
    }
    // Damping 1 in a 0.02 second frame closes 2 percent of the distance. The cap at 1 keeps a long
    // frame from overshooting: damping 5 over 0.5 seconds would otherwise give 2.5.
    const float share = std::clamp(damping * GetWorld().GetTime().DeltaTime(), 0.0f, 1.0f);
    transform.SetPosition(current + (target - current) * share);
}

}  // namespace ninefold

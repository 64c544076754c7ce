/*
 * Restyles three planes of tiles for the current circle and stretches full-screen pictures to the
 * camera's view. At start it checks the arrays, subscribes to the event channel, applies the level
 * controller's circle, stretches the pictures and then updates the parallax movers. After that a
 * circle event leads to UpdateBackgroundStyle, while the frame callback compares the screen size
 * with the stored one and stretches again only when they differ.
 */
#include "game/level/LevelBackground.h"

#include <algorithm>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/level/LevelControllerSingleton.h"

namespace ninefold {

namespace {

// The entry of a per-circle array, or none (logged) when the array has no entry for it.
template <class T>
nf::Ref<T> LookOf(const std::vector<nf::Ref<T>>& looks, CirclesOfHell circle, const char* array,
                  nf::Log& log) {
    // The enum value is the index, so the look arrays must follow the order of CirclesOfHell. With
    // two entries, indices 0 and 1 pass, while index 2 is logged and gives an empty reference.
    const auto index = static_cast<std::size_t>(circle);
    if (index < looks.size()) return looks[index];
    log.Error("LevelBackground has no {0} entry for the {1} circle; that plane shows nothing",
              array, circle);
    return {};
}

// The first three entries that exist; a short array was reported when the background started.
template <class T>
std::size_t TilesOf(const std::vector<nf::Ref<T>>& tiles) {
    // Two tiles give 2 and five give 3, so the loops neither pass the end nor touch extra tiles.
    return std::min(tiles.size(), LevelBackground::kTilesPerPlane);
}

}  // namespace

void LevelBackground::OnStart() {
    CheckContent();
    if (eventSystemSo) {
        eventSystemSo->SafeAreaChangedAddListner(
            nf::ActionWith<CirclesOfHell>::Of<&LevelBackground::UpdateBackgroundStyle>(*this));
    } else {
        GetWorld().GetLog().Error(
            "LevelBackground on \"{0}\" has no event channel; it will not follow circle changes",
            Owner().Name());
    }
    // Until the circle changes, the background shows the one the level controller was given.
    UpdateBackgroundStyle(LevelControllerSingleton::Instance().CurrentCircleOfHell());
    StretchPlans();
    for (const auto& parallax : {mainBackParallax, secondBackParallax, thirdBackParallax}) {
        if (parallax) parallax->UpdateLenght();
    }
}

void LevelBackground::OnFrame() {
    // A resized window would leave the full-screen pictures short of the view's edges.
    if (const auto camera = nf::Camera::Main(GetWorld())) {
        if (camera->ScreenSize() != stretchedFor_) StretchPlans();
    }
}

void LevelBackground::CheckContent() {
    nf::Log& log = GetWorld().GetLog();
    const auto tiles = [&](std::size_t count, const char* array) {
        if (count < kTilesPerPlane) {
            log.Error("LevelBackground on \"{0}\" has {1} of the {2} tiles of {3}", Owner().Name(),
                      count, kTilesPerPlane, array);
        }
    };
    tiles(mainBackSR.size(), "mainBackSR");
    tiles(secondBackSR.size(), "secondBackSR");
    tiles(thirdBackAnimators.size(), "thirdBackAnimators");
    // A short look array is only a warning, as LookOf tests the index again for the circle it is
    // asked for.
    const auto circles = static_cast<std::size_t>(nf::EnumCount<CirclesOfHell>());
    const auto looks = [&](std::size_t count, const char* array) {
        if (count < circles) {
            log.Warning("LevelBackground on \"{0}\" has looks for {1} of the {2} circles in {3}",
                        Owner().Name(), count, circles, array);
        }
    };
    looks(mainBackSprites.size(), "mainBackSprites");
    looks(secondBackSprites.size(), "secondBackSprites");
    looks(thirdBackAnimatorControllers.size(), "thirdBackAnimatorControllers");
}

void LevelBackground::UpdateBackgroundStyle(CirclesOfHell circle) {
    nf::Log& log = GetWorld().GetLog();
    // A missing look is still handed to the tiles, in place of the previous circle's one.
    const auto main = LookOf(mainBackSprites, circle, "mainBackSprites", log);
    const auto second = LookOf(secondBackSprites, circle, "secondBackSprites", log);
    const auto third =
        LookOf(thirdBackAnimatorControllers, circle, "thirdBackAnimatorControllers", log);
    for (std::size_t i = 0; i < TilesOf(mainBackSR); ++i) {
        if (mainBackSR[i]) mainBackSR[i]->SetSprite(main);
    }
    for (std::size_t i = 0; i < TilesOf(secondBackSR); ++i) {
        if (secondBackSR[i]) secondBackSR[i]->SetSprite(second);
    }
    for (std::size_t i = 0; i < TilesOf(thirdBackAnimators); ++i) {
        if (thirdBackAnimators[i]) thirdBackAnimators[i]->SetController(third);
    }
}

void LevelBackground::StretchPlans() {
    const auto camera = nf::Camera::Main(GetWorld());
    if (!camera) {
        GetWorld().GetLog().Error(
            "LevelBackground finds no main camera to stretch its pictures to");
        // Forgetting the size makes OnFrame stretch once a camera with a real screen size is
        // there.
        stretchedFor_ = {};
        return;
    }
    const nf::Vec2 screen = camera->ScreenSize();
    // Stored before the height test, so a window of zero height is not retried every frame; the
    // next change of size is.
    stretchedFor_ = screen;
    if (screen.y <= 0) return;
    // The orthographic size is half the view's height: 5 on a 1920 by 1080 screen gives h = 10 and
    // w of about 17.8.
    const float h = 2.0f * camera->OrthographicSize();
    const float w = h * screen.x / screen.y;
    for (const auto& plan : plans) {
        if (!plan) continue;
        const nf::Vec2 size = plan->SpriteBounds().Size();
        if (size.x <= 0 || size.y <= 0) {
            GetWorld().GetLog().Error("The picture of \"{0}\" has no size; it is not stretched",
                                      plan->Owner().Name());
            continue;
        }
        nf::Transform& transform = plan->GetTransform();
        // In that view a picture 5 wide and 4 high gets a scale of about 3.56 by 2.5. The axes
        // scale separately, so its proportions may change.
        transform.SetLocalScale({w / size.x, h / size.y, transform.LocalScale().z});
    }
}

}  // namespace ninefold

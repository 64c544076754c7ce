/*
 * Checks that props change their look to match a circle, by picking a sprite or an animation
 * controller from a list by the circle's number. The fixture builds a still prop and an animated
 * one, both with entries for two circles only, so higher circles exercise the missing-entry path.
 * Replace takes effect at once, which is why no test here runs a frame. A circle without an entry
 * leaves the current look alone and logs an error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimationController.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/ReplaceableAnimatorControllerItem.h"
#include "game/level/ReplaceableStyleItem.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

// Builds the smallest usable controller, with one clip named "idle" holding a single frame. It is
// handed to the world's assets, which keep it, and the returned reference is what the prop's list
// stores.
nf::Ref<nf::AnimationController> Controller(nf::World& world, const std::string& name,
                                            const std::string& frame) {
    auto controller = std::make_unique<nf::AnimationController>();
    nf::AnimationClip clip;
    clip.name = "idle";
    clip.frames = {world.Service<nf::SpriteLibrary>().Load(frame)};
    controller->clips.push_back(clip);
    return world.GetAssets().Add(name, std::move(controller));
}

// A prop with looks for the first two circles only.
class Props : public ::testing::Test {
protected:
    void SetUp() override {
        auto& sprites = world->Service<nf::SpriteLibrary>();
        first = sprites.Load("platform_first");
        second = sprites.Load("soul_wisp");
        auto object = world->CreateObject("Statue");
        renderer = object->AddComponent<nf::SpriteRenderer>();
        // The renderer is added to the object before this component, so the component can find it
        // there; the item's own renderer field is deliberately left unset.
        item = object->AddComponent<ReplaceableStyleItem>();
        item->sprites = {first, second};

        auto animated = world->CreateObject("Brazier");
        animated->AddComponent<nf::SpriteRenderer>();
        animator = animated->AddComponent<nf::Animator>();
        animatedItem = animated->AddComponent<ReplaceableAnimatorControllerItem>();
        animatedItem->controllers = {Controller(*world, "BrazierFirst", "platform_first"),
                                     Controller(*world, "BrazierSecond", "soul_wisp")};
    }

    nf::test::TestWorld world;
    nf::Ref<nf::Sprite> first;
    nf::Ref<nf::Sprite> second;
    nf::Ref<nf::SpriteRenderer> renderer;
    nf::Ref<ReplaceableStyleItem> item;
    nf::Ref<nf::Animator> animator;
    nf::Ref<ReplaceableAnimatorControllerItem> animatedItem;
};

TEST_F(Props, ReplaceShowsTheCirclesPictureOnItsOwnRenderer) {
    // No frame has run yet, so the item has picked up its renderer by the time it was added to an
    // active object.
    EXPECT_EQ(item->spriteRenderer, renderer) << "its own renderer when none is authored";
    item->Replace(CirclesOfHell::Second);
    EXPECT_EQ(renderer->GetSprite(), second);
    item->Replace(CirclesOfHell::First);
    EXPECT_EQ(renderer->GetSprite(), first);
    EXPECT_EQ(world.log->Count(nf::LogLevel::Error), 0);
}

TEST_F(Props, ACircleWithoutALookKeepsTheLastOneAndSaysSo) {
    // Puts the second picture up first, so that keeping the last look can be told apart from
    // falling back to the first entry.
    item->Replace(CirclesOfHell::Second);
    for (const auto circle :
         {CirclesOfHell::Ninth, static_cast<CirclesOfHell>(-1), static_cast<CirclesOfHell>(40)}) {
        // The circle's value serves as a zero-based index: Ninth is 8, past a list of two, and -1
        // and 40 are not circles at all. A negative value has to be refused as well as a large
        // one, and each attempt adds one error, three in total.
        item->Replace(circle);
        EXPECT_EQ(renderer->GetSprite(), second);
    }
    EXPECT_EQ(world.log->Count(nf::LogLevel::Error), 3);
    EXPECT_TRUE(world.log->Contains(nf::LogLevel::Error, "\"Statue\" has no entry 8 in sprites"));
}

TEST_F(Props, AnAnimatedPropSwapsItsControllerAndNotItsPicture) {
    animatedItem->Replace(CirclesOfHell::Second);
    EXPECT_EQ(animator->Controller(), animatedItem->controllers[1]);
    // The new controller is already on its "idle" clip without a frame having run.
    EXPECT_EQ(animator->CurrentClip(), "idle");
    // Fifth is index 4, so the swap is refused and entry 1 stays in place. The message names the
    // list that was too short, here controllers and not sprites.
    animatedItem->Replace(CirclesOfHell::Fifth);
    EXPECT_EQ(animator->Controller(), animatedItem->controllers[1]);
    EXPECT_TRUE(world.log->Contains(nf::LogLevel::Error, "no entry 4 in controllers"));
}

TEST_F(Props, APropThatWasNeverSwitchedOnIsRestyledAllTheSame) {
    auto object = world->CreateObject("Banner");
    // Switching the object off before the components are added means their start-up hooks have not
    // run when Replace is called. Replace therefore has to find the renderer itself and cannot
    // rely on earlier setup.
    object->SetActive(false);
    auto banner = object->AddComponent<nf::SpriteRenderer>();
    auto prop = object->AddComponent<ReplaceableStyleItem>();
    prop->sprites = {first, second};
    prop->Replace(CirclesOfHell::Second);
    EXPECT_EQ(banner->GetSprite(), second);
}

}  // namespace
}  // namespace ninefold

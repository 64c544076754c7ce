/*
 * Checks that the level background shows the look of the manager's current circle on its three
 * planes, and that it reports lists that are too short. The fixture loads the authored background
 * under a camera; the tests change the circle through GameManager and read the sprites and
 * animation controllers straight back. Another group checks the stretching of full-screen pictures
 * and the sizes of the authored tiles. The last test builds a background by hand with uneven
 * lists, to show which tiles are restyled and which errors come at start or at a later change.
 */
#include "game/level/LevelBackground.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/RegisterGameTypes.h"
#include "game/level/LevelControllerSingleton.h"
#include "game/presentation/LocalizationManager.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

// Gives "" both for a missing renderer and for one without a sprite, so a comparison with a real
// name fails cleanly in either case instead of dereferencing null.
std::string SpriteName(const nf::Ref<nf::SpriteRenderer>& renderer) {
    return renderer && renderer->GetSprite() ? renderer->GetSprite()->Name() : "";
}

// Finds the name by loading each of the nine authored controllers and comparing references, which
// relies on loading the same asset twice giving equal ones. The result is "" when nothing is
// assigned and "?" when the controller is none of the nine.
std::string ControllerName(const nf::Ref<nf::Animator>& animator) {
    if (!animator || !animator->Controller()) return "";
    for (const char* name :
         {"First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eighth", "Ninth"}) {
        const std::string asset = std::string("Backdrop") + name + "Near";
        if (animator->GetWorld().GetAssets().Load<nf::AnimationController>(asset) ==
            animator->Controller()) {
            return asset;
        }
    }
    return "?";
}

// The game's camera, level controller and manager with the authored level background under the
// camera, on an output 10 units wide and 16 high.
class AuthoredBackground : public ::testing::Test {
protected:
    // The set-up is in SetUp and not in the constructor because ASSERT_TRUE returns from the
    // function, which a constructor does not allow. The manager is created before the background,
    // which takes its first circle from it, and one step at the end lets the components start.
    void SetUp() override {
        nf::InstallEngine(*world);
        RegisterGameTypes(world->Types());
        // The camera's orthographic size of 8 is half the view's height, so the view is 16 units
        // high and 16 * 1200 / 1920 = 10 units wide.
        world->Service<nf::RenderSystem>().UseNone(1200, 1920);
        camera = world->CreateObject("MainCamera");
        camera->SetTag("MainCamera");
        camera->GetTransform().SetPosition({0, 0, -10});
        camera->AddComponent<nf::Camera>()->SetOrthographicSize(8);
        // The manager asks for consent or starts the adverts at start-up, in the player's language.
        world->CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
        if (const auto services = world->GetAssets().LoadTemplate("Services"))
            world->Instantiate(*services);
        world->CreateObject("LevelController")
            ->AddComponent<LevelControllerSingleton>()
            ->levelListSO = world->GetAssets().Load<LevelListSO>("LevelListSO");
        manager = world->CreateObject("GameManager")->AddComponent<GameManager>();
        const auto authored = world->GetAssets().LoadTemplate("LevelBackground");
        ASSERT_TRUE(authored);
        background = world->Instantiate(*authored, camera)->GetComponent<LevelBackground>();
        ASSERT_TRUE(background);
        world.Run(1);
    }

    // Takes the circle in two spellings because the assets differ: "third" gives the sprite
    // "backdrop/third_far", while "Third" gives the controller "BackdropThirdNear". The first
    // three tiles of each plane must all match.
    void ExpectCircle(const std::string& key, const std::string& name) {
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(SpriteName(background->mainBackSR[i]), "backdrop/" + key + "_far") << i;
            EXPECT_EQ(SpriteName(background->secondBackSR[i]), "backdrop/" + key + "_middle") << i;
            EXPECT_EQ(ControllerName(background->thirdBackAnimators[i]), "Backdrop" + name + "Near")
                << i;
        }
    }

    nf::test::TestWorld world;
    nf::Ref<nf::SceneObject> camera;
    nf::Ref<GameManager> manager;
    nf::Ref<LevelBackground> background;
};

TEST_F(AuthoredBackground, StartsInTheManagersCircleAndFollowsEveryCircleChange) {
    ExpectCircle("first", "First");
    for (const auto& [circle, key, name] :
         {std::tuple{CirclesOfHell::Third, "third", "Third"},
          std::tuple{CirclesOfHell::Sixth, "sixth", "Sixth"},
          std::tuple{CirclesOfHell::Ninth, "ninth", "Ninth"},
          std::tuple{CirclesOfHell::Second, "second", "Second"}}) {
        // No step runs between the change and the check, so the background has to restyle itself
        // within the call. The order ends by going back from Ninth to Second, so the look cannot
        // depend on circles only moving forward.
        manager->ChangeSaveAreaTo(circle);
        ExpectCircle(key, name);
    }
    EXPECT_EQ(world.log->Count(nf::LogLevel::Error), 0);
    EXPECT_EQ(world.log->Count(nf::LogLevel::Warning), 0);
}

TEST_F(AuthoredBackground, ACircleBeyondTheLooksShowsNothingOnThePlanesAndSaysWhich) {
    // The looks are numbered from 0, so nine of them end at index 8 and 9 is the first value past
    // the end.
    manager->ChangeSaveAreaTo(static_cast<CirclesOfHell>(9));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(background->mainBackSR[i]->GetSprite());
        EXPECT_FALSE(background->secondBackSR[i]->GetSprite());
        EXPECT_FALSE(background->thirdBackAnimators[i]->Controller());
    }
    // Nine tiles lose their picture but only three lines are expected: one for each plane, not one
    // for each tile.
    const auto errors = world.log->Texts(nf::LogLevel::Error);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& line) {
                                return line.find("LevelBackground has no") != std::string::npos;
                            }),
              3);
    EXPECT_TRUE(world.log->Contains(nf::LogLevel::Error, "no thirdBackAnimatorControllers entry"));
    // A valid circle afterwards must bring everything back, so the failed lookup may not leave the
    // tiles unusable.
    manager->ChangeSaveAreaTo(CirclesOfHell::Fourth);
    ExpectCircle("fourth", "Fourth");
}

TEST_F(AuthoredBackground, StretchesTheFullScreenPicturesToTheViewAndAgainAfterAResize) {
    const auto vignette = background->plans.at(0);
    ASSERT_TRUE(vignette);
    EXPECT_FLOAT_EQ(vignette->WorldBounds().Size().x, 10.0f);
    EXPECT_FLOAT_EQ(vignette->WorldBounds().Size().y, 16.0f);
    // The height stays at 16 units while the width becomes 16 * 1080 / 1920 = 9, so the picture
    // must be fitted again on the next step.
    world->Service<nf::RenderSystem>().UseNone(1080, 1920);
    world.Run(1);
    EXPECT_FLOAT_EQ(vignette->WorldBounds().Size().x, 9.0f);
}

// Tiles taller than the view, so the parallax jump never opens a gap; every circle authored.
TEST_F(AuthoredBackground, EveryCircleHasAllThreePlanesWithTilesTallerThanTheView) {
    for (const auto& parallax : {background->mainBackParallax, background->secondBackParallax,
                                 background->thirdBackParallax}) {
        ASSERT_TRUE(parallax);
        // The view is 16 units high; a tile of that length or less could leave a strip uncovered
        // while the plane jumps.
        EXPECT_GT(parallax->lenght, 16.0f) << parallax->Owner().Name();
    }
    ASSERT_EQ(background->mainBackSprites.size(), 9u);
    ASSERT_EQ(background->secondBackSprites.size(), 9u);
    ASSERT_EQ(background->thirdBackAnimatorControllers.size(), 9u);
    for (std::size_t c = 0; c < 9; ++c) {
        // Collects the far and middle sprites and then each frame of the near animation, so one
        // loop can hold them all to the same height of 18 units, two more than the view.
        std::vector<nf::Ref<nf::Sprite>> tiles{background->mainBackSprites[c],
                                               background->secondBackSprites[c]};
        const auto& controller = background->thirdBackAnimatorControllers[c];
        ASSERT_TRUE(controller && controller->DefaultClip()) << c;
        for (const auto& frame : controller->DefaultClip()->frames)
            tiles.push_back(frame);
        // Every tile is drawn at its own size, so drawing it is a copy, never a stretch.
        for (const auto& tile : tiles) {
            ASSERT_TRUE(tile) << c;
            EXPECT_FALSE(tile->IsPlaceholder()) << tile->Name();
            EXPECT_EQ(tile->Size().y, 18.0f) << tile->Name();
        }
    }
}

// A background built in code with four tiles on the main plane, two on the second and none on
// the third.
TEST(LevelBackground, RestylesExactlyThreeTilesAndReportsShortListsOnceAtStart) {
    nf::test::TestWorld world;
    RegisterGameTypes(world->Types());
    auto camera = world->CreateObject("MainCamera");
    camera->SetTag("MainCamera");
    camera->AddComponent<nf::Camera>();
    world->CreateObject("GameManager")->AddComponent<GameManager>();
    auto& sprites = world->Service<nf::SpriteLibrary>();
    // This sprite marks a tile as untouched: a tile that still shows "imp" at the end was not
    // restyled.
    const auto old = sprites.Load("imp");
    auto root = world->CreateObject("Background");
    // The root stays inactive while its lists are filled, so the background does not start with
    // empty ones. SetActive(true) below lets it start with everything in place.
    root->SetActive(false);
    auto background = root->AddComponent<LevelBackground>();
    background->eventSystemSo = world->GetAssets().Load<EventSystemSO>("EventSystemSO");
    for (int i = 0; i < 4; ++i) {
        auto tile = world->CreateObject("Main" + std::to_string(i), root)
                        ->AddComponent<nf::SpriteRenderer>();
        tile->SetSprite(old);
        background->mainBackSR.push_back(tile);
    }
    for (int i = 0; i < 2; ++i) {
        background->secondBackSR.push_back(world->CreateObject("Second" + std::to_string(i), root)
                                               ->AddComponent<nf::SpriteRenderer>());
    }
    // This renderer has no sprite and therefore no size to divide by when stretching. Its scale of
    // 3 must survive, and the empty entry after it in plans must not stop the start-up.
    auto blank = world->CreateObject("Blank", root)->AddComponent<nf::SpriteRenderer>();
    blank->GetTransform().SetLocalScale({3, 3, 1});
    background->plans = {blank, nullptr};
    // Two sprites cover the first two circles only, and the list of animation controllers stays
    // empty.
    background->mainBackSprites = {sprites.Load("platform_first"), sprites.Load("soul_wisp")};
    background->secondBackSprites = background->mainBackSprites;
    root->SetActive(true);
    world.Run(1);

    EXPECT_EQ(SpriteName(background->mainBackSR[0]), "platform_first");
    EXPECT_EQ(SpriteName(background->mainBackSR[2]), "platform_first");
    EXPECT_EQ(SpriteName(background->mainBackSR[3]), "imp") << "the fourth tile is left alone";
    // A short plane is still restyled as far as it goes: the second of its two tiles gets the new
    // sprite.
    EXPECT_EQ(SpriteName(background->secondBackSR[1]), "platform_first");
    EXPECT_EQ(blank->GetTransform().LocalScale().x, 3.0f) << "a picture of no size stays as it is";
    EXPECT_TRUE(world.log->Contains(nf::LogLevel::Error, "has 2 of the 3 tiles of secondBackSR"));
    EXPECT_TRUE(
        world.log->Contains(nf::LogLevel::Error, "has 0 of the 3 tiles of thirdBackAnimators"));
    EXPECT_TRUE(world.log->Contains(nf::LogLevel::Error, "\"Blank\" has no size"));

    // Emptying the log leaves only what the circle change itself reports, which makes the count of
    // one below meaningful.
    world.log->lines.clear();
    GameManager::Instance().ChangeSaveAreaTo(CirclesOfHell::Second);
    EXPECT_EQ(SpriteName(background->mainBackSR[1]), "soul_wisp");
    EXPECT_EQ(SpriteName(background->mainBackSR[3]), "imp");
    EXPECT_EQ(world.log->Count(nf::LogLevel::Error), 1)
        << "only the missing animation is news; the short tile lists were reported at start";
}

}  // namespace
}  // namespace ninefold

/*
 * Moves a camera object by hand, runs world steps and checks where the parallax layers end up.
 * Parallax and ParallaxScript scroll vertically and jump by whole tiles to keep up with the
 * camera, while SafeAreaFirstPlanParallax slides a row of tiles horizontally. The tiles are plain
 * dots scaled to a known size, so the expected positions follow from tile size, effect and camera
 * position. A jump changes startPos in one step and shows in the tile's position in the next,
 * which is why several tests run two steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/Parallax.h"
#include "game/presentation/ParallaxScript.h"
#include "game/presentation/SafeAreaFirstPlanParallax.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

// A tile whose picture is the engine's one-unit dot stretched to `size`.
nf::Ref<nf::SceneObject> Tile(nf::World& world, const std::string& name, nf::Vec3 at, nf::Vec2 size,
                              nf::Ref<nf::SceneObject> parent = {}) {
    auto tile = world.CreateObject(name, parent);
    tile->GetTransform().SetPosition(at);
    tile->GetTransform().SetLocalScale({size.x, size.y, 1});
    tile->AddComponent<nf::SpriteRenderer>()->SetSprite(world.Service<nf::SpriteLibrary>().Dot());
    return tile;
}

// A vertical plane of three tiles of `height`, its middle tile at `baseY`, moved by `effect`.
struct Plane {
    Plane(nf::World& world, float effect, float height, float baseY = 0) {
        cam = world.CreateObject("Camera");
        auto middle = Tile(world, "Middle", {2, baseY, 30}, {9, height});
        // Both neighbours start at y 0, so a distance from the middle tile seen later was set by
        // Parallax.
        top = Tile(world, "Top", {2, 0, 30}, {9, height}, middle);
        bottom = Tile(world, "Bottom", {2, 0, 30}, {9, height}, middle);
        // Activation is what measures the tile and places the neighbours, so the camera, effect
        // and layers have to be assigned before it.
        middle->SetActive(false);  // authored first, created when switched on
        parallax = middle->AddComponent<Parallax>();
        parallax->cam = cam;
        parallax->parallaxEffect = effect;
        parallax->topLayer = top;
        parallax->bottomLayer = bottom;
        middle->SetActive(true);
    }
    float MiddleY() const { return parallax->GetTransform().Position().y; }
    void CameraTo(float y) { cam->GetTransform().SetPosition({0, y, -10}); }

    nf::Ref<nf::SceneObject> cam;
    nf::Ref<nf::SceneObject> top;
    nf::Ref<nf::SceneObject> bottom;
    nf::Ref<Parallax> parallax;
};

TEST(Parallax, AtCreationMeasuresTheTileAndPlacesItsNeighboursOneTileAboveAndBelow) {
    nf::test::TestWorld world;
    Plane plane(*world, 0.5f, 10, 4);
    EXPECT_FLOAT_EQ(plane.parallax->lenght, 10.0f);
    EXPECT_FLOAT_EQ(plane.parallax->startPos, 4.0f);
    const nf::Vec3 top = plane.top->GetTransform().Position();
    const nf::Vec3 bottom = plane.bottom->GetTransform().Position();
    // One tile of 10 either side of the middle at 4 gives 14 and -6. Just y is changed; x and z
    // keep the values given to the tiles.
    EXPECT_FLOAT_EQ(top.y, 14.0f);
    EXPECT_FLOAT_EQ(bottom.y, -6.0f);
    EXPECT_EQ(top.x, 2.0f);
    EXPECT_EQ(bottom.z, 30.0f);
}

// Half of the camera's 30 is 15, which is beyond a tile of 10, so startPos goes from 0 to 10. The
// position of that step still uses the old start, 0 + 15 = 15; the next one gives 10 + 15 = 25.
TEST(Parallax, JumpsByATileOnceTheCamerasShareLeavesItAndShowsItTheStepAfter) {
    nf::test::TestWorld world;
    Plane plane(*world, 0.5f, 10);
    plane.CameraTo(30);
    world.Run(1);
    EXPECT_FLOAT_EQ(plane.parallax->startPos, 10.0f);
    EXPECT_FLOAT_EQ(plane.MiddleY(), 15.0f);
    world.Run(1);
    EXPECT_FLOAT_EQ(plane.parallax->startPos, 10.0f);
    EXPECT_FLOAT_EQ(plane.MiddleY(), 25.0f);
}

TEST(Parallax, APlaneLeftFarBehindCatchesUpInOneStepEitherWay) {
    nf::test::TestWorld world;
    Plane plane(*world, 0.5f, 10);
    plane.CameraTo(300);  // a teleport: t = 150
    world.Run(1);
    // Jumps stop once the share is no more than one tile away: 150 is not beyond 140 + 10, so
    // startPos rests at 140 and not 150. The way back to -140 takes 28 tiles in a single step.
    EXPECT_FLOAT_EQ(plane.parallax->startPos, 140.0f);
    plane.CameraTo(-300);
    world.Run(1);
    EXPECT_FLOAT_EQ(plane.parallax->startPos, -140.0f);
}

// The authored backdrop: tiles 18 high behind a view 16 high. Whatever the camera does, the three
// tiles cover the whole view; a gap would show the clear colour through the plane.
TEST(Parallax, ThreeTilesCoverTheViewAllTheWayUpAndDown) {
    for (const float effect : {0.0f, 0.35f, 0.6f, 0.85f, 1.0f}) {
        nf::test::TestWorld world;
        Plane plane(*world, effect, 18);
        std::vector<float> path;
        // The steps do not divide the tile height, so jumps happen at varying offsets. The way
        // down passes the start and goes below zero, covering both directions on both sides of it.
        for (float y = 0; y < 400; y += 0.73f)
            path.push_back(y);
        for (float y = 400; y > -100; y -= 0.9f)
            path.push_back(y);
        for (const float y : path) {
            plane.CameraTo(y);
            world.Run(1);
            const float middle = plane.MiddleY();
            // The strip reaches 9 + 18 = 27 from the middle and the view 8 from the camera, so the
            // middle may stray 19. That is one tile plus 1 to spare for the jump shown a step
            // late, and the camera steps of 0.73 and 0.9 fit within it. ASSERT stops at the first
            // gap instead of reporting hundreds of steps.
            ASSERT_LE(middle - 27.0f, y - 8.0f) << "effect " << effect << ", camera at " << y;
            ASSERT_GE(middle + 27.0f, y + 8.0f) << "effect " << effect << ", camera at " << y;
        }
    }
}

TEST(Parallax, UpdateLenghtReadsTheTileAgainAndATileWithoutHeightNeverJumps) {
    nf::test::TestWorld world;
    Plane plane(*world, 0.5f, 10);
    plane.parallax->GetTransform().SetLocalScale({9, 12, 1});
    // A changed scale or sprite is taken up by this call.
    plane.parallax->UpdateLenght();
    EXPECT_FLOAT_EQ(plane.parallax->lenght, 12.0f);

    plane.parallax->spriteRenderer->SetSprite(nullptr);
    plane.parallax->UpdateLenght();
    EXPECT_FLOAT_EQ(plane.parallax->lenght, 0.0f);
    plane.CameraTo(1000);
    // Without a height no number of jumps could catch up, so the plane just follows at half of
    // 1000. The second step would reveal a jump, since it shows one step late.
    world.Run(2);
    EXPECT_FLOAT_EQ(plane.parallax->startPos, 0.0f);
    EXPECT_FLOAT_EQ(plane.MiddleY(), 500.0f);
}

TEST(Parallax, APlaneWithoutACameraOfItsOwnFollowsTheMainCamera) {
    nf::test::TestWorld world;
    Plane plane(*world, 0.5f, 10);
    // The fixture's own "Camera" object has neither the tag nor an nf::Camera component, so it
    // cannot be found as the main camera.
    plane.parallax->cam = nullptr;
    world.Run(1);
    EXPECT_EQ(world.log->Count(nf::LogLevel::Error), 1) << "no camera at all: said once";
    world.Run(1);
    EXPECT_EQ(world.log->Count(nf::LogLevel::Error), 1);

    auto camera = world->CreateObject("MainCamera");
    camera->SetTag("MainCamera");
    camera->AddComponent<nf::Camera>();
    camera->GetTransform().SetPosition({0, 8, -10});
    world.Run(1);
    // The camera found is kept in `cam`. Half of its 8 is 4, less than a tile, so no jump mixes
    // into the position.
    EXPECT_EQ(plane.parallax->cam, camera);
    EXPECT_FLOAT_EQ(plane.MiddleY(), 4.0f);
}

TEST(ParallaxScript, MovesAndJumpsInTheFrameStepWithoutNeighbours) {
    nf::test::TestWorld world;
    auto cam = world->CreateObject("Camera");
    auto tile = Tile(*world, "Plane", {0, 0, 30}, {9, 10});
    tile->SetActive(false);
    auto script = tile->AddComponent<ParallaxScript>();
    script->camera = cam;
    script->parallaxEffect = 0.5f;
    tile->SetActive(true);
    // A step with the camera still at 0 comes first, so the tile is measured before any movement.
    // The later numbers are those of Parallax: 15 in the step of the jump, 25 in the one after.
    world.Run(1);
    EXPECT_FLOAT_EQ(script->length, 10.0f);
    cam->GetTransform().SetPosition({0, 30, -10});
    world.Run(1);
    EXPECT_FLOAT_EQ(script->startPos, 10.0f);
    EXPECT_FLOAT_EQ(tile->GetTransform().Position().y, 15.0f);
    world.Run(1);
    EXPECT_FLOAT_EQ(tile->GetTransform().Position().y, 25.0f);
}

TEST(SafeAreaFirstPlanParallax, ARowOfTilesSlidesAsOneStripAtItsShareOfTheCamerasX) {
    nf::test::TestWorld world;
    auto cam = world->CreateObject("Camera");
    std::vector<nf::Ref<SafeAreaFirstPlanParallax>> row;
    for (const float offset : {-1.0f, 0.0f, 1.0f}) {
        auto tile = Tile(*world, "Foreground", {50, -3, 5}, {4, 2});
        auto parallax = tile->AddComponent<SafeAreaFirstPlanParallax>();
        parallax->cam = cam;
        parallax->offset = offset;
        parallax->parallaxEffect = 0.5f;
        row.push_back(parallax);
    }
    cam->GetTransform().SetPosition({6, 1, -10});
    world.Run(2);
    std::vector<float> xs;
    for (const auto& tile : row) {
        EXPECT_FLOAT_EQ(tile->lenght, 4.0f);
        EXPECT_FLOAT_EQ(tile->startPos, 50.0f);
        EXPECT_FLOAT_EQ(tile->GetTransform().Position().y, -3.0f);
        xs.push_back(tile->GetTransform().Position().x);
    }
    // The offset counts in tile widths: 6 * 0.5 = 3, plus -4, 0 and 4. The authored x of 50 is
    // stored in startPos but does not enter the position, so the three tiles join up although they
    // were all placed at the same point.
    EXPECT_EQ(xs, (std::vector<float>{-1.0f, 3.0f, 7.0f}));
}

}  // namespace
}  // namespace ninefold

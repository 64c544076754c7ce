#include "engine/render/ParticleBurst.h"

#include <gtest/gtest.h>

#include "engine/platform/TempDir.h"
#include "engine/render/Image.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSystem.h"
#include "support/TestWorld.h"

namespace nf::test {
namespace {

Ref<ParticleBurst> AddBurst(World& world, Vec3 position) {
    auto object = world.CreateObject("burst");
    object->GetTransform().SetPosition(position);
    auto burst = object->AddComponent<ParticleBurst>();
    burst->count = 20;
    burst->lifetime = 0.5f;
    return burst;
}

TEST(ParticleBurst, ABurstLivesForItsLifetimeInGameTime) {
    TestWorld world;
    auto burst = AddBurst(*world, {});
    EXPECT_EQ(burst->AliveCount(), 0);
    burst->Play();
    EXPECT_EQ(burst->AliveCount(), 20);
    world->GetTime().SetTimeScale(0);
    world.Run(60, 0.02f);
    EXPECT_EQ(burst->AliveCount(), 20) << "frozen with the clock";
    world->GetTime().SetTimeScale(1);
    world.Run(10, 0.02f);
    EXPECT_GT(burst->AliveCount(), 0);
    world.Run(16, 0.02f);
    EXPECT_EQ(burst->AliveCount(), 0);
}

TEST(ParticleBurst, PlaysOnEnableWhenAskedAndClearsWhenDisabled) {
    TestWorld world;
    auto burst = AddBurst(*world, {});
    burst->playOnEnable = true;
    burst->Owner().SetActive(false);
    EXPECT_EQ(burst->AliveCount(), 0);
    burst->Owner().SetActive(true);
    EXPECT_EQ(burst->AliveCount(), 20);
    burst->Owner().SetActive(false);
    EXPECT_EQ(burst->AliveCount(), 0);
    burst->Play();
    EXPECT_EQ(burst->AliveCount(), 0) << "an inactive burst throws nothing";
}

TEST(ParticleBurst, EffectsLeaveTheSharedRandomSourceAlone) {
    TestWorld quiet;
    TestWorld busy;
    AddBurst(*busy, {})->Play();
    EXPECT_EQ(quiet->GetRandom().Range(0, 1 << 30), busy->GetRandom().Range(0, 1 << 30));
}

TEST(ParticleBurst, ParticlesAreDrawnTintedAroundTheirOrigin) {
    TempDir dir;
    TestWorld world;
    auto& render = world->Service<RenderSystem>();
    ASSERT_TRUE(render.UseOffscreen(108, 192));
    render.SetClearColor({0, 0, 0, 1});
    AddCamera(*world);
    auto burst = AddBurst(*world, {2, 2, 0});  // (78, 72) on the output
    burst->size = 1;
    burst->speed = 0.5f;
    burst->startColor = {1, 0, 0, 1};
    burst->endColor = {1, 0, 0, 1};
    burst->Play();
    world.Run(1, 0.02f);
    EXPECT_EQ(render.DrawnLastFrame(), 1);
    ASSERT_TRUE(render.Screenshot(dir.File("burst.png")));
    std::string error;
    const auto image = Image::Load(dir.File("burst.png"), error);
    ASSERT_TRUE(image) << error;
    const Rgba centre = image->At(78, 72);
    EXPECT_GT(centre.r, 200);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(image->At(20, 170), (Rgba{0, 0, 0, 255}));
}

}  // namespace
}  // namespace nf::test

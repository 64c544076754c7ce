/*
 * Checks the life of a particle burst: started by Play or by being enabled, aged by game time,
 * drawn by the RenderSystem, and switched off when its template holds numbers out of range.
 * AddBurst supplies a burst of 20 particles with a lifetime of half a second, and most checks
 * watch AliveCount. The drawing test goes through a screenshot file in a TempDir and reads single
 * pixels back.
 */
#include "engine/render/ParticleBurst.h"

#include <gtest/gtest.h>

#include "engine/platform/TempDir.h"
#include "engine/render/Image.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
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
    // 60 steps of 0.02 are 1.2 s, well past the lifetime, yet a time scale of 0 lets none of it
    // count. Afterwards 10 steps give 0.2 s, with particles left, and 16 more give 0.52 s, just
    // past 0.5.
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
    // The flag is set after the component was added, so the object has to go off and on again for
    // it to take effect.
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
    // Both worlds must start from the same random state; a burst that drew from the shared source
    // would shift the next number in busy. The wide range makes a match by chance unlikely.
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
    // One step of 0.02 at speed 0.5 is 0.01 units, about a tenth of a pixel at 12 px per unit, so
    // the burst still covers its origin. The whole burst counts as one drawn item, not 20.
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

TEST(ParticleBurst, NumbersThatWouldSizeTooMuchWorkSwitchTheBurstOffWithTheFileAndKey) {
    const struct {
        const char* fields;
        const char* reason;
    } cases[] = {
        {R"("count": 100000)", "count: 100000 is outside 0..512"},
        {R"("count": -1)", "count: -1 is outside 0..512"},
        {R"("lifetime": 1e9)", "lifetime: 1000000000 is outside 0..10"},
        {R"("lifetime": -2)", "lifetime: -2 is outside 0..10"},
        {R"("speed": 1e30)", "speed: 1e+30 is outside 0..100"},
        {R"("size": 500)", "size: 500 is outside 0..4"},
        {R"("gravity": -1e20)", "gravity: -1e+20 is outside -100..100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        TestWorld world;
        // The types must be registered before ParseTemplate meets their names. A fresh world for
        // each case keeps the log down to that case's single error.
        RegisterRenderTypes(world->Types());
        const Json json = Json::parse(std::string(R"({ "name": "sparks", "components": [
            { "type": "SpriteRenderer" }, { "type": "ParticleBurst", )") +
                                      c.fields + " } ] }");
        const auto templ = world->GetAssets().ParseTemplate("sparks", json, "sparks.json");
        ASSERT_TRUE(templ) << "the rest of the template stands";
        const auto texts = world.log->Texts(LogLevel::Error);
        // This has to be an ASSERT because texts[0] is read next. The burst is the second
        // component, hence components[1] in the message.
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], std::string("sparks.json: components[1]: ") + c.reason +
                                "; the ParticleBurst is switched off");
        const auto copy = world->Instantiate(*templ);
        const auto burst = copy->GetComponent<ParticleBurst>();
        ASSERT_TRUE(burst);
        EXPECT_FALSE(burst->Enabled());
        burst->Play();
        EXPECT_EQ(burst->AliveCount(), 0) << "a refused burst throws nothing";
    }
}

}  // namespace
}  // namespace nf::test

/*
 * Checks the boxes a sprite renderer reports, how its colours turn into bytes, and how its fields
 * are read from a JSON template. The bounds tests share a 1 x 0.5 sprite placed at (3, -2) and
 * change its transform, parent or sprite before asking again, so they also show that bounds follow
 * the current state. Colour conversion is a plain table of inputs and expected bytes, and the
 * template test goes the whole way from text to an instantiated copy.
 */
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/RenderScene.h"
#include "engine/render/Rgba.h"
#include "support/TestWorld.h"

namespace nf::test {
namespace {

// Extents are half sizes, measured from the centre. The tolerance leaves room for the rounding
// that rotation and scaling bring in.
void ExpectBounds(const Bounds& actual, Vec2 center, Vec2 extents) {
    EXPECT_NEAR(actual.center.x, center.x, 1e-4f);
    EXPECT_NEAR(actual.center.y, center.y, 1e-4f);
    EXPECT_NEAR(actual.extents.x, extents.x, 1e-4f);
    EXPECT_NEAR(actual.extents.y, extents.y, 1e-4f);
}

class SpriteBounds : public ::testing::Test {
protected:
    SpriteBounds() : world(TestOptions(NINEFOLD_FIXTURES_DIR)) {
        box = AddSprite(*world, "box", {3, -2, 0});  // 1 x 0.5 world units
    }
    TestWorld world;
    Ref<SpriteRenderer> box;
};

TEST_F(SpriteBounds, SpriteBoundsAreTheSpritesOwnCentredSize) {
    // Scaled on purpose: the sprite's own bounds must ignore the transform and stay at half of 1 x
    // 0.5 around the origin.
    box->Owner().GetTransform().SetLocalScale({4, 4, 1});
    ExpectBounds(box->SpriteBounds(), {0, 0}, {0.5f, 0.25f});
}

TEST_F(SpriteBounds, WorldBoundsFollowPositionAndScale) {
    ExpectBounds(box->WorldBounds(), {3, -2}, {0.5f, 0.25f});
    box->Owner().GetTransform().SetLocalScale({2, 3, 1});
    // Each half size is multiplied on its own axis: 0.5 * 2 = 1 and 0.25 * 3 = 0.75, with the
    // centre unmoved.
    ExpectBounds(box->WorldBounds(), {3, -2}, {1, 0.75f});
}

TEST_F(SpriteBounds, MirroringByFlagOrNegativeScaleKeepsTheBox) {
    box->SetFlipX(true);
    ExpectBounds(box->WorldBounds(), {3, -2}, {0.5f, 0.25f});
    // Extents must stay positive under a negative scale: 0.5 * |-2| = 1 and 0.25 * |-1| = 0.25.
    box->Owner().GetTransform().SetLocalScale({-2, -1, 1});
    ExpectBounds(box->WorldBounds(), {3, -2}, {1, 0.25f});
}

TEST_F(SpriteBounds, ParentsScaleAndTurnCarryOver) {
    auto parent = world->CreateObject("parent");
    parent->GetTransform().SetLocalScale({2, 2, 1});
    parent->GetTransform().SetRotation(90);
    // With false the box does not hold its place in the world, and the local position set next is
    // measured in the parent's space: (1, 0) is scaled to (2, 0), then turned by 90 degrees to (0,
    // 2).
    box->Owner().SetParent(parent, false);
    box->Owner().GetTransform().SetLocalPosition({1, 0, 0});
    // Turned a quarter: the 2 x 1 box stands 1 wide and 2 tall, one parent unit (2 world) up.
    ExpectBounds(box->WorldBounds(), {0, 2}, {0.5f, 1});
}

TEST_F(SpriteBounds, WithoutASpriteTheBoxIsAnEmptyPointAtTheObject) {
    box->SetSprite(nullptr);
    ExpectBounds(box->SpriteBounds(), {0, 0}, {0, 0});
    ExpectBounds(box->WorldBounds(), {3, -2}, {0, 0});
}

struct Saturation {
    Color color;
    Rgba bytes;
};

class ColourSaturation : public ::testing::TestWithParam<Saturation> {};

// Each component is clamped to 0..1, scaled by 255 and rounded to nearest: 0.5 gives 127.5 and so
// 128, 0.2 gives 51, while 1.0001 and 128 both stop at 255 and -0.01 stops at 0.
TEST_P(ColourSaturation, ComponentsAreClampedToTheZeroToOneScale) {
    EXPECT_EQ(ToRgba(GetParam().color), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, ColourSaturation,
    ::testing::Values(Saturation{{1, 1, 1, 1}, {255, 255, 255, 255}},
                      Saturation{{0, 0.5f, 0.2f, 0}, {0, 128, 51, 0}},
                      Saturation{{1, 1, 1, 255}, {255, 255, 255, 255}},  // alpha 255: opaque
                      Saturation{{2, 128, 1.0001f, 0.5f}, {255, 255, 255, 128}},
                      Saturation{{-1, -0.01f, 0, 1}, {0, 0, 0, 255}}));

TEST(SpriteRenderer, FieldsReadFromATemplateWithTheSpriteByName) {
    TestWorld world(TestOptions(NINEFOLD_FIXTURES_DIR));
    // Run for its effect: the library has to exist before the parser can turn "@box" into a
    // sprite.
    world->Service<SpriteLibrary>();
    world->Types().Add<SpriteRenderer>();
    const Json json = Json::parse(R"({ "name": "slab", "components": [
        { "type": "SpriteRenderer", "sprite": "@box", "color": [1, 0.5, 0, 255],
          "flipX": true, "sortingOrder": 7, "enabled": false } ] })");
    auto templ = world->GetAssets().ParseTemplate("slab", json, "slab.json");
    // On failure the last log line is printed, as that is where the parser's reason would be; the
    // empty check keeps back() from being called on an empty list.
    ASSERT_TRUE(templ) << (world.log->lines.empty() ? "" : world.log->lines.back().text);
    // The fields are read from an instance and not from the template, so they must survive the
    // copying too.
    auto copy = world->Instantiate(*templ);
    auto renderer = copy->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->GetSprite(), world->Service<SpriteLibrary>().Load("box"));
    // The alpha of 255 saturates to opaque, and 0.5 rounds up to 128.
    EXPECT_EQ(ToRgba(renderer->GetColor()), (Rgba{255, 128, 0, 255}));
    EXPECT_TRUE(renderer->FlipX());
    EXPECT_EQ(renderer->SortingOrder(), 7);
    EXPECT_FALSE(renderer->Enabled());
}

}  // namespace
}  // namespace nf::test

/*
 * Tests the bouncing platform twice over: with real physics, by dropping or throwing a character
 * at a slab, and through its collision hook, with chosen contacts and no simulation. The physics
 * tests run frame by frame until the platform's jump flag is set or a limit is reached. The table
 * of contacts then separates three outcomes: the sound, the flag and the new velocity.
 */
#include <gtest/gtest.h>

#include "engine/core/HookAccess.h"
#include "game/items/BasePlatform.h"
#include "tests/game/items/ItemScene.h"

namespace ninefold {
namespace {

using test::ItemScene;

class BasePlatformTest : public ::testing::Test {
protected:
    nf::Ref<BasePlatform> MakePlatform(nf::Vec2 at) {
        auto object = scene.world->CreateObject("Platform");
        object->GetTransform().SetPosition({at.x, at.y, 0.0f});
        object->AddComponent<nf::SpriteRenderer>();
        auto collider = object->AddComponent<nf::BoxCollider>();
        // Half the height is 0.2, so a slab centred at y = 0 has its top at 0.2.
        collider->SetSize({2.2f, 0.4f});
        // One-way, so a character can rise through the slab and still land on it from above.
        collider->SetOneWay(true);
        auto platform = object->AddComponent<BasePlatform>();
        platform->spawnAccordingToChance = false;
        return platform;
    }

    // Runs frames until the platform has thrown the character, at most `limit` of them.
    bool RunUntilBounced(const BasePlatform& platform, int limit = 150) {
        // The limit turns a bounce that never comes into a result of false instead of an endless
        // loop.
        for (int i = 0; i < limit && !platform.wasJumped; ++i)
            scene.world.Run(1);
        return platform.wasJumped;
    }

    ItemScene scene;
};

TEST_F(BasePlatformTest, LandingFromAboveThrowsUpAtJumpForceAndKeepsTheSidewaysSpeed) {
    auto platform = MakePlatform({0.0f, 0.0f});
    platform->jumpForce = 12.0f;
    auto player = scene.MakePlayer({-0.4f, 1.2f}, {0.6f, -1.0f});
    auto body = player->GetComponent<nf::PhysicsBody>();
    nf::Vec2 before;
    for (int i = 0; i < 150 && !platform->wasJumped; ++i) {
        // Taken before every frame, so after the loop it holds the velocity with which the
        // character went into the bounce.
        before = body->Velocity();
        scene.world.Run(1);
    }
    ASSERT_TRUE(platform->wasJumped);
    EXPECT_FLOAT_EQ(body->Velocity().y, 12.0f);
    EXPECT_NEAR(body->Velocity().x, before.x, 1e-4f);
    EXPECT_EQ(scene.Plays("jump"), 1);
    EXPECT_GT(player->GetTransform().Position().y, 0.2f) << "it stands on the slab, not in it";
}

TEST_F(BasePlatformTest, MovingUpThroughTheSlabIsNoBounce) {
    auto platform = MakePlatform({0.0f, 2.0f});
    auto player = scene.MakePlayer({0.0f, 0.0f}, {0.0f, 9.0f});
    while (player->GetTransform().Position().y < 2.6f &&
           player->GetComponent<nf::PhysicsBody>()->Velocity().y > 0.0f) {
        scene.world.Run(1);
    }
    // Clears the slab's centre at y = 2, so the character did pass through the slab and was not
    // stopped beneath it.
    EXPECT_GT(player->GetTransform().Position().y, 2.0f) << "it went up through";
    EXPECT_FALSE(platform->wasJumped);
    EXPECT_EQ(scene.Plays("jump"), 0);
}

TEST_F(BasePlatformTest, EachCopyCountsItsFirstBounceOnly) {
    auto first = MakePlatform({0.0f, 0.0f});
    // Each slab reaches 1.1 to either side, so the first ends at x = 1.1 and the second begins at
    // 4.9; one fall cannot touch both.
    auto second = MakePlatform({6.0f, 0.0f});
    auto player = scene.MakePlayer({0.0f, 1.0f});
    ASSERT_TRUE(RunUntilBounced(*first));
    // Up and down again onto the same slab: a second bounce, no second count.
    for (int i = 0; i < 200 && scene.Plays("jump") < 2; ++i)
        scene.world.Run(1);
    // The second bounce on the first slab is told by the sound, since the flag is already set and
    // does not change.
    EXPECT_EQ(scene.Plays("jump"), 2);
    EXPECT_TRUE(first->wasJumped);
    EXPECT_FALSE(second->wasJumped);

    player->GetTransform().SetPosition({6.0f, 1.0f, 0.0f});
    // Replaces whatever speed the last bounce left, so the character falls onto the second slab at
    // once.
    player->GetComponent<nf::PhysicsBody>()->SetVelocity({0.0f, -1.0f});
    EXPECT_TRUE(RunUntilBounced(*second));
}

struct ContactCase {
    const char* what;
    const char* tag;
    // Vertical speed of the contact: negative is coming down, 0 is level and positive is moving
    // up.
    float relativeY;
    nf::BodyType bodyType;
    bool sounds;
    bool thrown;
};

class BasePlatformContact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(BasePlatformContact, ReactsOnlyToTheCharacterComingDownOrLevel) {
    const ContactCase& c = GetParam();
    ItemScene scene;
    auto object = scene.world->CreateObject("Platform");
    auto platform = object->AddComponent<BasePlatform>();
    platform->spawnAccordingToChance = false;
    auto other = scene.MakePlayer({0.0f, 0.5f}, {1.5f, -3.0f});
    other->SetTag(c.tag);
    auto body = other->GetComponent<nf::PhysicsBody>();
    body->SetBodyType(c.bodyType);
    const nf::Vec2 before = body->Velocity();

    // Calling the hook directly means that no physics step runs, so any change in velocity comes
    // from the platform alone.
    nf::HookAccess::CollisionStart(*platform, {other, {1.5f, c.relativeY}});

    EXPECT_EQ(scene.Plays("jump"), c.sounds ? 1 : 0) << c.what;
    // The platform keeps its default jump force here, which gives 10 upwards; the sideways 1.5 is
    // kept. If not thrown, the body must still have the velocity it came with.
    const nf::Vec2 expected = c.thrown ? nf::Vec2{1.5f, 10.0f} : before;
    EXPECT_EQ(body->Velocity(), expected) << c.what;
    // The flag goes with the sound and not with the throw: a kinematic or static character sets it
    // without being moved.
    EXPECT_EQ(platform->wasJumped, c.sounds) << c.what;
}

// A relative speed of exactly 0 still counts as a landing. The last two rows show that only a
// dynamic body is given a new velocity, although the contact is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, BasePlatformContact,
    ::testing::Values(
        ContactCase{"landing", "Player", -3.0f, nf::BodyType::Dynamic, true, true},
        ContactCase{"touching level", "Player", 0.0f, nf::BodyType::Dynamic, true, true},
        ContactCase{"moving up", "Player", 0.5f, nf::BodyType::Dynamic, false, false},
        ContactCase{"someone else", "Enemy", -3.0f, nf::BodyType::Dynamic, false, false},
        ContactCase{"lifted (kinematic)", "Player", -3.0f, nf::BodyType::Kinematic, true, false},
        ContactCase{"static skill form", "Player", -3.0f, nf::BodyType::Static, true, false}));

}  // namespace
}  // namespace ninefold

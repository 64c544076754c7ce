/*
 * Builds small scenes of balls, planks and boxes, steps the physics and checks positions, body and
 * shape counts, point and ray queries, and the contact hooks that objects hear. The fixture makes
 * the objects, and ContactLog components write what they hear into one shared journal with the
 * step number, so that both sides of a contact can be compared. A collider with no PhysicsBody
 * above it is static, and the static colliders of one tree share a body. One default frame is one
 * step of 0.02 s, so a speed of 5 covers 0.1 units per frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/TestWorld.h"

namespace nf::test {
namespace {

using Journal = std::vector<std::string>;

// Writes every contact it hears into a journal as "self:what:other@step".
class ContactLog : public Behaviour {
    NF_OBJECT(ContactLog, Behaviour)

public:
    Journal* journal = nullptr;
    // Whole collisions are kept beside the journal because its lines hold only names, while some
    // tests need the relative velocity. They are stored even when no journal is set.
    std::vector<Collision> collisions;

protected:
    void OnTriggerEnter(SceneObject& other) override { Note("enter", other.Name()); }
    void OnTriggerStay(SceneObject& other) override { Note("stay", other.Name()); }
    void OnTriggerExit(SceneObject& other) override { Note("exit", other.Name()); }
    void OnCollisionStart(const Collision& collision) override {
        collisions.push_back(collision);
        Note("collide", collision.other ? collision.other->Name() : "?");
    }

private:
    void Note(const char* what, const std::string& other) {
        // Log sets the journal only after the component has been added; until then contacts are
        // dropped.
        if (!journal) return;
        journal->push_back(Owner().Name() + ":" + what + ":" + other + "@" +
                           std::to_string(GetWorld().GetTime().PhysicsStepCount()));
    }
};

// Destroys its own object when something enters it, as a collected coin does.
class VanishOnEnter : public Behaviour {
    NF_OBJECT(VanishOnEnter, Behaviour)

protected:
    // Destroys the object while its contact is still being reported, so the partner may not have
    // heard its own enter yet.
    void OnTriggerEnter(SceneObject&) override { GetWorld().Destroy(Owner()); }
};

class PhysicsTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the world, whose teardown still reports
    TestWorld world;
    // Fetched from the world by a member initialiser, so it must stay declared below world.
    PhysicsWorld& physics = world->Service<PhysicsWorld>();

    // The position is relative to the parent. Without a parent it is the place in the world.
    Ref<SceneObject> Make(const std::string& name, Vec2 at, Ref<SceneObject> parent = {}) {
        auto object = world->CreateObject(name, parent);
        object->GetTransform().SetLocalPosition({at.x, at.y, 0});
        return object;
    }
    Ref<ContactLog> Log(SceneObject& object) {
        auto log = object.AddComponent<ContactLog>();
        log->journal = &journal;
        return log;
    }
    // A dynamic ball of radius 0.25.
    Ref<PhysicsBody> Ball(const std::string& name, Vec2 at, Vec2 velocity = {}) {
        // The body is added before the collider, so the circle belongs to a dynamic body from the
        // start. Rotation is frozen, which leaves the position as the only thing to check.
        auto object = Make(name, at);
        auto body = object->AddComponent<PhysicsBody>();
        body->SetFreezeRotation(true);
        body->SetVelocity(velocity);
        object->AddComponent<CircleCollider>()->SetRadius(0.25f);
        return body;
    }
    // A 2 x 0.2 plank with no body of its own: a static collider.
    Ref<BoxCollider> Plank(const std::string& name, Vec2 at, Ref<SceneObject> parent = {}) {
        // Half the height is 0.1, so a ball of radius 0.25 rests with its centre 0.1 + 0.25 = 0.35
        // above the plank's centre.
        auto collider = Make(name, at, parent)->AddComponent<BoxCollider>();
        collider->SetSize({2, 0.2f});
        return collider;
    }
    float Y(const Ref<PhysicsBody>& body) { return body->GetTransform().Position().y; }
    // The journal lines of one object.
    Journal LinesOf(const std::string& name) {
        Journal lines;
        for (const auto& line : journal) {
            // Matches at position 0 only, so lines that name the object as the partner are left
            // out. The colon keeps "ball" from matching a longer name such as "ball2".
            if (line.rfind(name + ":", 0) == 0) lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(PhysicsTest, TriggerReportsEnterThenStayEveryStepThenExitToBothObjects) {
    auto zone = Plank("zone", {0, 0});
    zone->SetTrigger(true);
    Log(zone->Owner());
    auto ball = Ball("ball", {0, 1}, {0, -5});  // 0.1 units per step, straight through
    // Without gravity the speed stays constant. The shapes overlap while the centre is between
    // 0.35 and -0.35, about seven steps at 0.1 each, which gives room for several stays between
    // enter and exit.
    ball->SetGravityScale(0);
    Log(ball->Owner());
    world.Run(40);

    // One enter, a stay at every step in between, one exit: the same for both objects.
    const Journal seen = LinesOf("zone");
    ASSERT_GE(seen.size(), 5u);
    // The step of the first touch is read from the journal, not fixed in the test. The expected
    // lines then count up from it, so a skipped or doubled step would fail: with a first step of 7
    // they run enter@7, stay@8, stay@9 and so on.
    const int first = std::stoi(seen.front().substr(seen.front().find('@') + 1));
    const auto expected = [&](const std::string& self, const std::string& other) {
        Journal lines;
        const int count = static_cast<int>(seen.size());
        for (int i = 0; i < count; ++i) {
            const char* what = i == 0 ? "enter" : (i + 1 == count ? "exit" : "stay");
            lines.push_back(self + ":" + what + ":" + other + "@" + std::to_string(first + i));
        }
        return lines;
    };
    EXPECT_EQ(seen, expected("zone", "ball"));
    // Built from the number of lines the zone has, so the ball must hear just as many contacts, at
    // the same steps.
    EXPECT_EQ(LinesOf("ball"), expected("ball", "zone"));
    EXPECT_LT(Y(ball), -0.5f) << "a trigger never pushes";
}

TEST_F(PhysicsTest, BodyPassesUpThroughAOneWayPlatformThenLandsOnItFromAbove) {
    auto platform = Plank("platform", {0, 0});  // top at y = 0.1
    platform->SetOneWay(true);
    auto platformLog = Log(platform->Owner());
    auto hero = Make("hero", {0, -1.5f});
    auto body = hero->AddComponent<PhysicsBody>();
    body->SetFreezeRotation(true);
    hero->AddComponent<CapsuleCollider>()->SetSize({0.5f, 0.8f});  // bottom 0.4 below centre
    auto heroLog = Log(*hero);
    // The rise is 7 x 7 / (2 x 9.81), about 2.5. The bottom starts at -1.9 and peaks near 0.6,
    // well above the platform's top at 0.1.
    body->SetVelocity({0, 7});  // apex 2.5 above the start: the bottom clears the top

    float highestBottom = -10;
    Vec2 velocityBeforeTouch;
    // Runs until the first collision is heard, for at most 150 steps (3 s). The velocity is saved
    // before each step, so after the loop it is the one from just before the touch, not the one
    // the landing has already changed.
    for (int step = 0; step < 150 && heroLog->collisions.empty(); ++step) {
        velocityBeforeTouch = body->Velocity();
        world.Run(1);
        highestBottom = std::max(highestBottom, Y(body) - 0.4f);
    }
    ASSERT_EQ(heroLog->collisions.size(), 1u);
    EXPECT_GT(highestBottom, 0.1f) << "it went up through the platform";
    EXPECT_LT(velocityBeforeTouch.y, -1.0f) << "the first touch that counts is on the way down";

    // The relative velocity is the other's velocity minus one's own, at first touch. The
    // platform sees the falling hero coming down: negative y, about the hero's speed. The hero
    // sees the platform coming up at it: the same, positive.
    ASSERT_EQ(platformLog->collisions.size(), 1u);
    const Vec2 platformSees = platformLog->collisions[0].relativeVelocity;
    const Vec2 heroSees = heroLog->collisions[0].relativeVelocity;
    EXPECT_EQ(platformLog->collisions[0].other, Ref<SceneObject>(hero));
    EXPECT_EQ(heroLog->collisions[0].other, Ref<SceneObject>(platform->Owner()));
    // The touch may be measured after one more step of gravity, 9.81 x 0.02 or about 0.2, so the
    // tolerance allows for that and a little rounding.
    EXPECT_NEAR(platformSees.y, velocityBeforeTouch.y, 9.81f * 0.02f + 0.01f);
    EXPECT_LT(platformSees.y, 0);
    EXPECT_FLOAT_EQ(heroSees.x, -platformSees.x);
    EXPECT_FLOAT_EQ(heroSees.y, -platformSees.y);

    // One second to settle. The resting height is the top at 0.1 plus half the capsule's height,
    // 0.4.
    world.Run(50);
    EXPECT_NEAR(Y(body), 0.5f, 0.03f) << "resting on top";
    EXPECT_NEAR(body->Velocity().y, 0, 0.05f);
    EXPECT_EQ(heroLog->collisions.size(), 1u) << "resting is one contact, not many";
}

TEST_F(PhysicsTest, BodyThatStartsOverlappingAOneWayPlatformFromBelowFallsBackThrough) {
    auto platform = Plank("platform", {0, 0});
    platform->SetOneWay(true);
    auto platformLog = Log(platform->Owner());
    // The ball's top is at 0.05, inside the plank, which spans -0.1 to 0.1. It rises only about
    // 0.05 more before it turns, so it never clears the platform. When it then falls it is moving
    // down while overlapping, and that alone must not make the platform solid for it.
    auto ball = Ball("ball", {0, -0.2f}, {0, 1});  // overlapping, rising, turns back inside
    world.Run(60);
    EXPECT_TRUE(platformLog->collisions.empty());
    EXPECT_LT(Y(ball), -1.0f);
}

TEST_F(PhysicsTest, LayerPairSwitchLetsBodiesPassAndCollideAgainWhenSwitchedBack) {
    auto plank = Plank("plank", {0, 0});
    plank->Owner().SetLayer(10);
    auto ball = Ball("ball", {0, 1});
    ball->Owner().SetLayer(9);

    // The switch is symmetric: it is set as (9, 10) and read as (10, 9). Other pairs keep their
    // setting, as the check of 9 against itself shows.
    physics.SetLayerCollision(9, 10, false);
    EXPECT_FALSE(physics.LayersCollide(10, 9));
    EXPECT_TRUE(physics.LayersCollide(9, 9));
    world.Run(40);
    EXPECT_LT(Y(ball), -1.0f) << "switched off: passes through";

    physics.SetLayerCollision(9, 10, true);
    ball->GetTransform().SetPosition({0, 1, 0});
    // Clears the speed gained in the fall, so the second drop starts from rest like the first.
    ball->SetVelocity({});
    world.Run(60);
    EXPECT_NEAR(Y(ball), 0.35f, 0.03f) << "switched back on: rests on the plank";

    // The ball is resting on the plank now, so this checks that the switch also reaches a contact
    // that already exists, not just new ones. The layers are passed the other way round on
    // purpose.
    physics.SetLayerCollision(10, 9, false);
    world.Run(30);
    EXPECT_LT(Y(ball), 0) << "a contact already touching ends when its pair is switched off";
}

TEST_F(PhysicsTest, DeactivatedObjectsLeaveTheSimulationAndComeBackWithTheirState) {
    auto layer = Make("layer", {0, -5});
    for (int i = 0; i < 12; ++i) {
        auto item = Plank("item" + std::to_string(i), {static_cast<float>(i), 0}, layer);
        // Every second plank is a trigger. Triggers count as shapes too and share the tree's one
        // body with the solid planks.
        item->SetTrigger(i % 2 == 1);
    }
    EXPECT_EQ(physics.BodyCount(), 1) << "a tree of static colliders is one body";
    EXPECT_EQ(physics.ShapeCount(), 12);
    auto ball = Ball("ball", {0, 5}, {1, 0});
    ball->SetGravityScale(0);
    EXPECT_EQ(physics.BodyCount(), 2);

    // The counts are read with no step in between, so shapes and bodies leave the simulation
    // inside SetActive.
    layer->SetActive(false);
    ball->Owner().SetActive(false);
    EXPECT_EQ(physics.BodyCount(), 0);
    EXPECT_EQ(physics.ShapeCount(), 0);
    EXPECT_FALSE(ball->InSimulation());
    world.Run(10);

    // A transform changed while the object is out of the simulation decides where it comes back.
    // The velocity is kept from before: ten steps at 1 unit per second take x from 5 to 5.2.
    ball->GetTransform().SetPosition({5, 5, 0});  // moved while away
    ball->Owner().SetActive(true);
    EXPECT_EQ(physics.BodyCount(), 1);
    EXPECT_EQ(ball->Velocity(), (Vec2{1, 0}));
    world.Run(10);
    EXPECT_NEAR(ball->GetTransform().Position().x, 5.2f, 1e-4f);
    EXPECT_NEAR(Y(ball), 5, 1e-4f);

    layer->SetActive(true);
    EXPECT_EQ(physics.BodyCount(), 2);
    // The twelve planks plus the ball's circle.
    EXPECT_EQ(physics.ShapeCount(), 13);
}

TEST_F(PhysicsTest, BodyTypeSwitchesBetweenDynamicStaticAndKinematicAtRunTime) {
    auto body = Ball("block", {0, 0});
    world.Run(10);
    const float fallen = Y(body);
    EXPECT_LT(fallen, -0.1f);

    // Turning static clears the velocity. The position afterwards is compared exactly, since a
    // static body must not drift even by rounding.
    body->SetBodyType(BodyType::Static);
    EXPECT_EQ(body->Velocity(), (Vec2{}));
    world.Run(10);
    EXPECT_EQ(Y(body), fallen) << "static: held in place";
    // Dropped from 1 unit above; two radii of 0.25 put the resting centre 0.5 higher than the
    // block's.
    auto dropped = Ball("dropped", {0, fallen + 1});
    world.Run(50);
    EXPECT_NEAR(Y(dropped), fallen + 0.5f, 0.03f) << "and solid to what falls on it";

    body->SetBodyType(BodyType::Kinematic);
    body->SetVelocity({0, 1});
    world.Run(10);
    EXPECT_NEAR(Y(body), fallen + 0.2f, 1e-4f) << "kinematic: its own velocity, no gravity";

    body->SetBodyType(BodyType::Dynamic);
    // Takes the ball lying on the block out of the way. In ten steps gravity takes off about 1.96
    // units per second, enough to turn the block downwards even if it keeps its upward speed of 1.
    dropped->Owner().SetActive(false);
    world.Run(10);
    EXPECT_LT(body->Velocity().y, 0) << "dynamic again: falls";
}

// A flying character's body is static, and the items it flies through must still notice it.
TEST_F(PhysicsTest, AStaticBodyMovedByHandStillMeetsStaticShapesAndNothingShiftsIt) {
    auto flyer = Ball("flyer", {0, -2});
    // The coin below has no body of its own, so both sides of this contact are static, and it must
    // still be reported.
    flyer->SetBodyType(BodyType::Static);
    Log(flyer->Owner());
    auto coin = Plank("coin", {0, 0});
    coin->SetTrigger(true);
    Log(coin->Owner());
    // Thirty steps of 0.1 carry the flyer from -2 to 1, right through the coin at 0.
    for (int step = 0; step < 30; ++step) {
        const Vec3 at = flyer->GetTransform().Position();
        flyer->GetTransform().SetPosition({at.x, at.y + 0.1f, 0});
        world.Run(1);
    }
    // The substring cuts off the "@step" part, because only the kind of contact and the partner
    // matter here.
    EXPECT_EQ(LinesOf("coin").front().substr(0, 16), "coin:enter:flyer");
    EXPECT_EQ(LinesOf("coin").back().substr(0, 15), "coin:exit:flyer");
    EXPECT_NEAR(Y(flyer), 1.0f, 1e-4f) << "only the hand moved it";

    auto rammer = Make("rammer", {0, 3});
    auto ram = rammer->AddComponent<PhysicsBody>();
    // A kinematic body keeps its own velocity, 0.1 units down per step, so its path from 3 to -1
    // leads through the flyer at 1.
    ram->SetBodyType(BodyType::Kinematic);
    ram->SetVelocity({0, -5});
    rammer->AddComponent<CircleCollider>()->SetRadius(0.25f);
    Log(*rammer);
    world.Run(40);
    EXPECT_FALSE(LinesOf("rammer").empty()) << "a solid contact is reported";
    EXPECT_NEAR(Y(flyer), 1.0f, 1e-4f) << "and does not shift a static body";
    EXPECT_EQ(flyer->Velocity(), (Vec2{}));
}

TEST_F(PhysicsTest, MovingATransformMovesItsBodyAndItsShapes) {
    auto ball = Ball("ball", {0, 0});
    ball->SetGravityScale(0);
    ball->GetTransform().SetPosition({3, 4, 0});
    // A step has to take the new place over from the transform and not write the body's old one
    // back.
    world.Run(1);
    EXPECT_EQ(ball->GetTransform().Position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(physics.ObjectsAt({3, 4}),
              std::vector<Ref<SceneObject>>{Ref<SceneObject>(ball->Owner())});

    auto layer = Make("layer", {0, -3});
    auto step = Plank("step", {0, 0}, layer);
    layer->GetTransform().SetPosition({10, -3, 0});  // the parent moves: the static body follows
    // Queried without a step after the move, so point queries must already see shapes where their
    // transforms are.
    EXPECT_TRUE(physics.ObjectsAt({0, -3}).empty());
    EXPECT_EQ(physics.ObjectsAt({10.9f, -3}).size(), 1u);
    // The parent is at y = -3, so a local 2 puts the step at -1. The old place must be empty and
    // the new one filled.
    step->GetTransform().SetLocalPosition({0, 2, 0});  // the child moves under its parent
    EXPECT_TRUE(physics.ObjectsAt({10, -3}).empty());
    EXPECT_EQ(physics.ObjectsAt({10, -1}).size(), 1u);

    auto faller = Ball("faller", {10, 0});
    world.Run(60);
    EXPECT_NEAR(Y(faller), -1 + 0.1f + 0.25f, 0.03f) << "lands where the step is now";
    // The ray runs down from 5 to -5 and meets the resting ball before the step beneath it, so the
    // nearer object is the one expected.
    const auto hit = physics.Raycast({10, 5}, {10, -5});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, Ref<SceneObject>(faller->Owner()));
}

TEST_F(PhysicsTest, BodyAddedOrRemovedAtRunTimeTakesOverOrReleasesTheCollidersBelowIt) {
    auto crate = Make("crate", {0, 0});
    crate->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f});
    Make("lid", {0, 0.5f}, crate)->AddComponent<CircleCollider>()->SetRadius(0.2f);
    EXPECT_EQ(physics.BodyCount(), 1);  // the tree's static body

    // Adding a body above existing colliders takes over the crate's box and the lid's circle. The
    // counts stay at one body and two shapes because nothing is duplicated or left on the static
    // body.
    auto body = crate->AddComponent<PhysicsBody>();
    EXPECT_EQ(physics.BodyCount(), 1) << "the static body gave its shapes to the new one";
    EXPECT_EQ(physics.ShapeCount(), 2);
    world.Run(10);
    const float fallen = crate->GetTransform().Position().y;
    EXPECT_LT(fallen, -0.1f);
    EXPECT_EQ(physics.ObjectsAt({0, fallen + 0.5f}).size(), 1u) << "the lid fell with it";

    // Removes the component only. The colliders remain and go back to a static body for the tree,
    // so the crate stops where it is.
    world->Destroy(*body);
    EXPECT_EQ(physics.BodyCount(), 1);
    EXPECT_EQ(physics.ShapeCount(), 2);
    world.Run(10);
    EXPECT_EQ(crate->GetTransform().Position().y, fallen) << "static again";

    // A collider whose object moves to another parent moves to that tree's body.
    auto shelf = Make("shelf", {5, 5});
    // With false the lid keeps its local offset, not its place in the world: (0, 0.5) under a
    // shelf at (5, 5) puts it at (5, 5.5). Crate and shelf are separate trees now, hence two
    // static bodies.
    crate->FindChild("lid")->SetParent(shelf, false);
    world.Run(1);
    EXPECT_EQ(physics.BodyCount(), 2);
    EXPECT_EQ(physics.ObjectsAt({5, 5.5f}).size(), 1u);
}

TEST_F(PhysicsTest, TemplateCopyOfALayerCarriesItsCollidersAndCollides) {
    RegisterPhysicsTypes(world->Types());
    EXPECT_NE(world->Types().Find("CapsuleCollider"), nullptr);
    auto layer = world->CreateTemplate("Layer");
    auto step = world->CreateObject("Step", layer);
    auto plank = step->AddComponent<BoxCollider>();
    plank->SetSize({2, 0.2f});
    plank->SetOneWay(true);
    auto coin = world->CreateObject("Coin", layer);
    coin->GetTransform().SetLocalPosition({0, 1.5f, 0});
    coin->AddComponent<CircleCollider>()->SetTrigger(true);
    EXPECT_EQ(physics.BodyCount(), 0) << "templates are never in the simulation";

    // The copy's root is at y = 3, so Step is at 3 and Coin at 4.5. A ball dropped from 6 passes
    // the coin first and then lands on the one-way plank from above.
    auto copy = world->Instantiate(*layer, {0, 3, 0}, 0);
    EXPECT_EQ(physics.BodyCount(), 1);
    EXPECT_EQ(physics.ShapeCount(), 2);
    auto copied = copy->FindChild("Step")->GetComponent<BoxCollider>();
    EXPECT_EQ(copied->Size(), (Vec2{2, 0.2f}));
    EXPECT_TRUE(copied->OneWay());

    auto ball = Ball("ball", {0, 6});
    Log(ball->Owner());
    world.Run(80);
    EXPECT_NEAR(Y(ball), 3 + 0.1f + 0.25f, 0.03f);
    Journal seen;
    for (const auto& line : LinesOf("ball")) {
        // Stay lines are left out because their number depends on how fast the ball passes; the
        // order of the other three is what counts.
        if (line.find(":stay:") == std::string::npos) seen.push_back(line);
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].substr(0, seen[0].find('@')), "ball:enter:Coin");
    EXPECT_EQ(seen[1].substr(0, seen[1].find('@')), "ball:exit:Coin");
    EXPECT_EQ(seen[2].substr(0, seen[2].find('@')), "ball:collide:Step");
}

TEST_F(PhysicsTest, PartnerThatLeavesEndsItsTriggerContactsAtOnce) {
    auto zone = Plank("zone", {0, 0});
    zone->SetTrigger(true);
    Log(zone->Owner());
    auto ball = Ball("ball", {0, 0});
    ball->SetGravityScale(0);
    Log(ball->Owner());
    world.Run(3);
    ASSERT_EQ(LinesOf("ball").size(), 3u);  // enter, stay, stay

    journal.clear();
    // No step follows before the check, so the remaining partner hears its exit within the call,
    // stamped with the last finished step, 3. The two steps after it must not repeat the exit.
    zone->Owner().SetActive(false);
    EXPECT_EQ(journal, (Journal{"ball:exit:zone@3"})) << "inside the call; the leaver hears none";
    world.Run(2);
    EXPECT_EQ(journal.size(), 1u);

    zone->Owner().SetActive(true);
    // Steps so far: three, then two, then this one, which is number 6. The objects still overlap,
    // so coming back starts a new contact with a fresh enter.
    world.Run(1);
    EXPECT_EQ(journal.back(), "ball:enter:zone@6");
    world->Destroy(ball->Owner());
    EXPECT_EQ(journal.back(), "zone:exit:ball@6");
    // Steps on with the ball gone while the zone remains.
    world.Run(2);
}

TEST_F(PhysicsTest, ObjectDestroyedByItsOwnEnterStillReachesThePartnerWithEnterAndExit) {
    auto coin = Make("coin", {0, 0});
    coin->AddComponent<CircleCollider>()->SetTrigger(true);
    Log(*coin);
    // Added after the log, so the coin's own enter is written before the object destroys itself.
    coin->AddComponent<VanishOnEnter>();
    auto ball = Ball("ball", {0, 0});
    ball->SetGravityScale(0);
    Log(ball->Owner());
    world.Run(3);
    EXPECT_FALSE(coin);
    // The coin leaves and so hears no exit. The ball hears enter and exit within step 1, in that
    // order, although the coin was destroyed during that step's reports.
    EXPECT_EQ(LinesOf("coin"), (Journal{"coin:enter:ball@1"}));
    EXPECT_EQ(LinesOf("ball"), (Journal{"ball:enter:coin@1", "ball:exit:coin@1"}));
    EXPECT_EQ(physics.BodyCount(), 1);
}

}  // namespace
}  // namespace nf::test

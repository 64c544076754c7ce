/*
 * Runs tweens on scene objects in a test world and reads position and scale after a counted number
 * of frames. A frame is 0.02 s, so 50 frames make a second and the expected value at a given frame
 * can be worked out by hand. The tests go through easing curves, sequences, endless loops and the
 * time scale, and through the ways a tween ends: finishing, being killed, or losing its object.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"

namespace nf::test {
namespace {

class TweensTest : public ::testing::Test {
protected:
    TweensTest() : object(world->CreateObject("mover")), tweens(world->Service<Tweens>()) {}
    float Y() const { return object->GetTransform().Position().y; }
    float Scale() const { return object->GetTransform().LocalScale().x; }

    // Declared before the object and the service reference, since the constructor's initialisers
    // get both from it.
    TestWorld world;
    Ref<SceneObject> object;
    Tweens& tweens;
};

TEST_F(TweensTest, MoveAndScaleReachTheirEndValuesExactlyAndFollowOutQuadOnTheWay) {
    object->GetTransform().SetPosition({0.5f, -1, 0});
    tweens.MoveY(*object, 3.25f, 1);
    tweens.ScaleTo(*object, 0.6f, 1);
    world.Run(25);  // 0.5 s: out-quad has covered three quarters of the way
    // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75, so Y has come 3.1875 of its 4.25 units, to
    // 2.1875, and the scale has dropped by 0.3 to 0.7.
    EXPECT_NEAR(Y(), -1 + 0.75f * 4.25f, 1e-4f);
    EXPECT_NEAR(Scale(), 1 - 0.75f * 0.4f, 1e-4f);
    // This runs to 1.1 s, past the end. The comparisons are exact because a finished tween must
    // leave the end value itself, without rounding left over from the curve.
    world.Run(30);
    EXPECT_EQ(Y(), 3.25f);
    EXPECT_EQ(Scale(), 0.6f);
    EXPECT_EQ(object->GetTransform().LocalScale(), (Vec3{0.6f, 0.6f, 0.6f}));
    EXPECT_EQ(object->GetTransform().Position().x, 0.5f);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST(Ease, EasingsStartAtZeroEndAtOneAndDifferInBetween) {
    struct Case {
        Ease ease;
        float half;
    };
    // In-quad at a half is 0.5 * 0.5 = 0.25 and out-quad mirrors it at 0.75. OutBack is above 1
    // because it overshoots and then settles, so progress must not be taken to stay between 0 and
    // 1.
    for (const Case c : {Case{Ease::Linear, 0.5f}, Case{Ease::InQuad, 0.25f},
                         Case{Ease::OutQuad, 0.75f}, Case{Ease::InOutQuad, 0.5f},
                         Case{Ease::InOutSine, 0.5f}, Case{Ease::OutBack, 1.0876975f}}) {
        SCOPED_TRACE(EnumName(c.ease));
        EXPECT_EQ(EaseProgress(c.ease, 0), 0);
        EXPECT_EQ(EaseProgress(c.ease, 1), 1);
        EXPECT_NEAR(EaseProgress(c.ease, 0.5f), c.half, 1e-5f);
    }
}

TEST_F(TweensTest, SequenceRunsItsStepsInOrderWithDelaysBetween) {
    // The steps take 5, 5, 10 and 10 frames: shrink until 0.1 s, grow until 0.2 s, wait until 0.4
    // s, move until 0.6 s. Each run below stops at the end of a step, or half way through the
    // move.
    tweens.Play(Tween::ScaleTo(*object, 0.6f, 0.1f)
                    .Append(Tween::ScaleTo(*object, 1, 0.1f))
                    .AppendDelay(0.2f)
                    .Append(Tween::MoveY(*object, 2, 0.2f, Ease::Linear)));
    world.Run(5);
    EXPECT_NEAR(Scale(), 0.6f, 1e-5f);
    EXPECT_EQ(Y(), 0);
    world.Run(5);
    EXPECT_NEAR(Scale(), 1, 1e-5f);
    world.Run(10);  // the delay: nothing moves
    EXPECT_NEAR(Y(), 0, 1e-5f);
    world.Run(5);
    EXPECT_NEAR(Y(), 1, 1e-4f);
    world.Run(5);
    EXPECT_EQ(Y(), 2);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweensTest, EndlessLoopsRepeatOnTime) {
    // YoYo turns round each second and plays the curve backwards in time: at 1.5 s it is half way
    // back and again at 0.75, where easing the way back afresh would give 0.25. At 2 s it is at
    // the bottom, at 3 s at the top. Restart after 115 frames is 0.3 s into its third pass: 1 -
    // 0.7 * 0.7 = 0.51.
    struct Case {
        TweenLoop loop;
        int frames;  // of 0.02 s
        float y;
    };
    // A 1 s move from 0 to 1 with out-quad: 0.5 s in is at 0.75.
    for (const Case c :
         {Case{TweenLoop::YoYo, 125, 0.75f}, Case{TweenLoop::YoYo, 75, 0.75f},
          Case{TweenLoop::YoYo, 150, 1}, Case{TweenLoop::YoYo, 100, 0},
          Case{TweenLoop::Restart, 125, 0.75f}, Case{TweenLoop::Restart, 115, 0.51f}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.loop) << " after " << c.frames);
        // A move starts from where the object is, so each case begins at the origin again. The
        // Kill below matters as much: an endless loop left running would move the object in the
        // next case.
        object->GetTransform().SetPosition({});
        const auto handle = tweens.Play(Tween::MoveY(*object, 1, 1).Loop(c.loop));
        world.Run(c.frames);
        EXPECT_NEAR(Y(), c.y, 1e-4f);
        EXPECT_TRUE(tweens.IsPlaying(handle));
        tweens.Kill(handle);
    }
}

TEST_F(TweensTest, YoYoSequenceComesBackThroughItsSteps) {
    // Up then grow, a 2 s cycle; on the way back the scale shrinks before the object comes down.
    tweens.Play(Tween::MoveY(*object, 1, 1, Ease::Linear)
                    .Append(Tween::ScaleTo(*object, 2, 1, Ease::Linear))
                    .Loop(TweenLoop::YoYo));
    world.Run(125);  // 2.5 s: half way back through the scale step
    // The legs are up until 1 s, grow until 2 s, shrink until 3 s and down until 4 s, so Y still
    // holds 1 here.
    EXPECT_NEAR(Y(), 1, 1e-4f);
    EXPECT_NEAR(Scale(), 1.5f, 1e-4f);
    world.Run(50);  // 3.5 s: half way down, the scale back at its start
    EXPECT_NEAR(Y(), 0.5f, 1e-4f);
    EXPECT_NEAR(Scale(), 1, 1e-4f);
}

TEST_F(TweensTest, TimeScaleZeroFreezesTweensAndLoops) {
    const auto once = tweens.MoveY(*object, 1, 1, Ease::Linear);
    auto other = world->CreateObject("looper");
    tweens.Play(Tween::ScaleTo(*other, 2, 0.5f).Loop(TweenLoop::YoYo));
    // These 10 frames spend 0.2 s of the move. The 200 frozen frames spend nothing, which leaves
    // 0.8 s, the 40 frames run at the end.
    world.Run(10);
    const float y = Y();
    const float scale = other->GetTransform().LocalScale().x;
    world->GetTime().SetTimeScale(0);
    world.Run(200);
    EXPECT_EQ(Y(), y);
    EXPECT_EQ(other->GetTransform().LocalScale().x, scale);
    EXPECT_TRUE(tweens.IsPlaying(once));
    world->GetTime().SetTimeScale(1);
    world.Run(40);  // exactly the second that was left
    EXPECT_EQ(Y(), 1);
    EXPECT_FALSE(tweens.IsPlaying(once));
}

TEST_F(TweensTest, TimeScaleStretchesGameTime) {
    world->GetTime().SetTimeScale(0.5f);
    tweens.MoveY(*object, 1, 1, Ease::Linear);
    world.Run(50);  // one real second is half a second of game time
    EXPECT_NEAR(Y(), 0.5f, 1e-4f);
}

TEST_F(TweensTest, DestroyingTheObjectMidTweenEndsItQuietly) {
    auto child = world->CreateObject("child", object);
    const auto handle = tweens.Play(
        Tween::MoveY(*object, 4, 1).Append(Tween::ScaleTo(*child, 3, 1)).Loop(TweenLoop::YoYo));
    world.Run(10);
    world->Destroy(*object);
    world.Run(10);
    // A YoYo loop has no end of its own, so it can be gone here just because its object is.
    EXPECT_FALSE(tweens.IsPlaying(handle));
    EXPECT_EQ(tweens.Count(), 0);
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

TEST_F(TweensTest, KilledTweenStopsWhereItIs) {
    const auto handle = tweens.MoveY(*object, 1, 1, Ease::Linear);
    world.Run(25);
    tweens.Kill(handle);
    world.Run(50);
    EXPECT_NEAR(Y(), 0.5f, 1e-4f);
    EXPECT_FALSE(tweens.IsPlaying(handle));
    // Killing a handle whose tween is already gone must do no harm.
    tweens.Kill(handle);
    tweens.ScaleTo(*object, 2, 1);
    // Killed before its first frame, the tween has not written to the object yet, so the scale is
    // still exactly 1.
    tweens.KillAll(*object);
    world.Run(5);
    EXPECT_EQ(Scale(), 1);
}

// Starts one move from inside its own frame callback. The flag keeps later frames from starting
// more.
class Starter : public Behaviour {
    NF_OBJECT(Starter, Behaviour)

protected:
    void OnFrame() override {
        if (!started) GetWorld().Service<Tweens>().MoveY(Owner(), 1, 1, Ease::Linear);
        started = true;
    }
    bool started = false;
};

TEST_F(TweensTest, TweenStartedDuringAFrameMovesFromTheNextOne) {
    object->AddComponent<Starter>();
    world.Run(1);
    EXPECT_EQ(Y(), 0);
    world.Run(25);
    // The frame that started the move does not count towards it: 25 frames give 0.5, where 26
    // would give 0.52.
    EXPECT_NEAR(Y(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace nf::test

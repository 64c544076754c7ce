/*
 * Feeds hand-built SDL events and direct key calls to the Input service of a TestWorld, then
 * checks the steering axis and the key state. Held state changes as soon as an event is handled,
 * while the ramped axis moves when a frame begins, so a test sends input, runs frames and then
 * reads the axis. The fixture sets the ramp and the dead zone itself, which makes the expected
 * values simple fractions.
 */
#include <SDL_events.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "support/TestWorld.h"

namespace nf::test {
namespace {

SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike mouse positions, which
// are in pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    // SDL_Event is a union, and motion and button events lay out their coordinates differently, so
    // the type decides which member is filled.
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

SDL_Event Stick(float x) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = 3;
    event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // Maps -1 to 1 onto SDL's 16-bit axis range: 0.6 becomes 19660 after truncation, and -1
    // becomes -32767.
    event.caxis.value = static_cast<Sint16>(x * 32767);
    return event;
}

SDL_Event Window(Uint8 what, int w = 0, int h = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = w;
    event.window.data2 = h;
    return event;
}

// Frames of 0.02 s against a 0.06 s ramp: a third of full deflection per frame.
class InputTest : public ::testing::Test {
protected:
    // The reference is taken from the world, so world has to stay declared above input: members
    // are initialised in order of declaration.
    InputTest() : input(world->Service<Input>()) {
        input.Settings().rampSeconds = 0.06f;
        input.Settings().stickDeadZone = 0.2f;
    }
    float Axis() const { return input.GetAxis("Horizontal"); }
    void Frame() { world.Run(1); }

    TestWorld world;
    Input& input;
};

TEST_F(InputTest, KeysRampToFullAndLetGoAtOnce) {
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);  // the authored settings loaded
    input.HandleEvent(Key(SDL_KEYDOWN, SDLK_RIGHT));
    EXPECT_EQ(Axis(), 0);  // settles when the frame begins
    Frame();
    EXPECT_NEAR(Axis(), 1.0f / 3, 1e-4f);
    Frame();
    EXPECT_NEAR(Axis(), 2.0f / 3, 1e-4f);
    Frame();
    EXPECT_FLOAT_EQ(Axis(), 1);
    // A fourth frame checks that the ramp stops at full deflection and does not go on to 4/3.
    Frame();
    EXPECT_FLOAT_EQ(Axis(), 1);
    input.HandleEvent(Key(SDL_KEYUP, SDLK_RIGHT));
    Frame();
    EXPECT_EQ(Axis(), 0);
}

TEST_F(InputTest, EveryLeftAndRightKeySteers) {
    // A sign of 0 marks keys that must not steer. Four frames are one more than the ramp needs,
    // and the frame after each release brings the axis back to zero for the next key.
    for (const auto& [key, sign] : {std::pair{SDLK_LEFT, -1},
                                    {SDLK_a, -1},
                                    {SDLK_RIGHT, 1},
                                    {SDLK_d, 1},
                                    {SDLK_UP, 0},
                                    {SDLK_SPACE, 0}}) {
        SCOPED_TRACE(key);
        input.PressKey(key);
        world.Run(4);
        EXPECT_EQ(Axis(), static_cast<float>(sign));
        input.ReleaseKey(key);
        Frame();
    }
}

TEST_F(InputTest, OppositeKeysTheLatestWinsAndReversesAtOnce) {
    input.PressKey(SDLK_LEFT);
    world.Run(3);
    EXPECT_FLOAT_EQ(Axis(), -1);
    // Left stays held. Easing back from -1 would give -2/3 after one frame; the reversal starts
    // again from zero on the new side and gives +1/3.
    input.PressKey(SDLK_d);
    Frame();
    EXPECT_NEAR(Axis(), 1.0f / 3, 1e-4f);  // straight over to the right, no drift through zero
    world.Run(2);
    EXPECT_FLOAT_EQ(Axis(), 1);
    input.ReleaseKey(SDLK_d);  // left is still held
    Frame();
    EXPECT_NEAR(Axis(), -1.0f / 3, 1e-4f);
}

TEST_F(InputTest, TheRampRunsInRealTimeSoItAnswersWhilePaused) {
    // Stops game time, so a ramp fed by scaled time would stay at 0 here.
    world->GetTime().SetTimeScale(0);
    input.PressKey(SDLK_LEFT);
    world.Run(3);
    EXPECT_FLOAT_EQ(Axis(), -1);
}

TEST_F(InputTest, AnOverrideHoldsTheAxisOverEverySource) {
    input.PressKey(SDLK_RIGHT);
    world.Run(3);
    input.SetAxisOverride("Horizontal", -0.4f);
    EXPECT_FLOAT_EQ(Axis(), -0.4f);
    world.Run(3);
    EXPECT_FLOAT_EQ(Axis(), -0.4f);
    // Overrides are clamped to the range of the axis, so 7 reads as 1. Setting and clearing need
    // no frame: once cleared, the axis shows the held key's full deflection again.
    input.SetAxisOverride("Horizontal", 7);
    EXPECT_FLOAT_EQ(Axis(), 1);
    input.ClearAxisOverride("Horizontal");
    EXPECT_FLOAT_EQ(Axis(), 1);
}

TEST_F(InputTest, AnUnknownAxisReadsZeroAndIsReportedOnce) {
    EXPECT_EQ(input.GetAxis("Vertical"), 0);
    EXPECT_EQ(input.GetAxis("Vertical"), 0);
    EXPECT_EQ(world.log->Count(LogLevel::Error), 1);
    // An override works even for a name with no axis behind it.
    input.SetAxisOverride("Vertical", 0.5f);
    EXPECT_EQ(input.GetAxis("Vertical"), 0.5f);
}

TEST_F(InputTest, KeyPressesShowForOneFrameAndHeldKeysWhileHeld) {
    input.HandleEvent(Key(SDL_KEYDOWN, SDLK_SPACE));
    EXPECT_TRUE(input.IsKeyDown(SDLK_SPACE));
    // Being held shows at once, but the press counts from the next frame on, so that it is visible
    // for one whole frame.
    EXPECT_FALSE(input.KeyPressedThisFrame(SDLK_SPACE));
    Frame();
    EXPECT_TRUE(input.KeyPressedThisFrame(SDLK_SPACE));
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_SPACE);
    // The keyboard's auto-repeat sends further key-down events for a held key; these must not
    // count as new presses.
    repeat.key.repeat = 1;
    input.HandleEvent(repeat);
    Frame();
    EXPECT_FALSE(input.KeyPressedThisFrame(SDLK_SPACE));
    EXPECT_TRUE(input.IsKeyDown(SDLK_SPACE));
    input.HandleEvent(Key(SDL_KEYUP, SDLK_SPACE));
    EXPECT_FALSE(input.IsKeyDown(SDLK_SPACE));
}

TEST_F(InputTest, HeldPressesSteerByScreenHalfUnlessTheInterfaceCatchesThem) {
    // The middle is at x = 500. A finger at (0.2, 0.5) becomes pixel (200, 1000) and steers left,
    // while one at (0.8, 0.05) becomes (800, 100), which is inside the caught strip above y = 200.
    input.SetScreenSize(1000, 2000);
    // The interface catches the top tenth of the screen (a bar of buttons).
    input.SetUiCatches([](float, float y) { return y < 200; });
    struct Case {
        const char* what;
        SDL_Event down;
        SDL_Event up;
        float axis;
    };
    for (const Case& c : {
             Case{"finger left", Finger(SDL_FINGERDOWN, 1, 0.2f, 0.5f),
                  Finger(SDL_FINGERUP, 1, 0.2f, 0.5f), -1},
             Case{"finger right", Finger(SDL_FINGERDOWN, 1, 0.8f, 0.9f),
                  Finger(SDL_FINGERUP, 1, 0.8f, 0.9f), 1},
             Case{"finger on a button", Finger(SDL_FINGERDOWN, 1, 0.8f, 0.05f),
                  Finger(SDL_FINGERUP, 1, 0.8f, 0.05f), 0},
             Case{"mouse left", Mouse(SDL_MOUSEBUTTONDOWN, 100, 1500),
                  Mouse(SDL_MOUSEBUTTONUP, 100, 1500), -1},
             Case{"mouse on a button", Mouse(SDL_MOUSEBUTTONDOWN, 100, 50),
                  Mouse(SDL_MOUSEBUTTONUP, 100, 50), 0},
         }) {
        SCOPED_TRACE(c.what);
        input.HandleEvent(c.down);
        world.Run(3);
        EXPECT_FLOAT_EQ(Axis(), c.axis);
        // Each case lifts its press and checks for zero, so the next one starts with nothing held.
        input.HandleEvent(c.up);
        Frame();
        EXPECT_EQ(Axis(), 0);
    }
}

TEST_F(InputTest, APressSlidingAcrossTheMiddleReverses) {
    input.SetScreenSize(1000, 2000);
    input.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.3f, 0.5f));
    world.Run(3);
    EXPECT_FLOAT_EQ(Axis(), -1);
    input.HandleEvent(Finger(SDL_FINGERMOTION, 7, 0.7f, 0.5f));
    Frame();
    EXPECT_NEAR(Axis(), 1.0f / 3, 1e-4f);
    // A second finger on the left is the latest press and wins; lifting it hands back.
    input.HandleEvent(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.5f));
    // Finger 7 still rests at 0.7 on the right half, so lifting finger 8 steers right again
    // without a new touch.
    world.Run(3);
    EXPECT_FLOAT_EQ(Axis(), -1);
    input.HandleEvent(Finger(SDL_FINGERUP, 8, 0.1f, 0.5f));
    world.Run(3);
    EXPECT_FLOAT_EQ(Axis(), 1);
}

TEST_F(InputTest, AResizedWindowMovesTheMiddle) {
    // The new width of 400 puts the middle at 200, so a press at 250 counts as right.
    input.HandleEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 800));
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 250, 400));  // right of 200, left of 270
    world.Run(3);
    EXPECT_FLOAT_EQ(Axis(), 1);
}

TEST_F(InputTest, TheStickPassesThroughPastItsDeadZone) {
    // Past the dead zone the rest of the travel is stretched to the full range: (0.6 - 0.2) / (1 -
    // 0.2) = 0.5. One frame is enough because the stick does not ramp.
    for (const auto& [x, axis] : {std::pair{0.15f, 0.0f}, {0.6f, 0.5f}, {-1.0f, -1.0f}}) {
        SCOPED_TRACE(x);
        input.HandleEvent(Stick(x));
        Frame();
        EXPECT_NEAR(Axis(), axis, 1e-3f);
    }
    input.PressKey(SDLK_RIGHT);  // a key held beats the stick
    Frame();
    EXPECT_NEAR(Axis(), 1.0f / 3, 1e-4f);
}

TEST_F(InputTest, LosingFocusOrGoingToTheBackgroundPausesAndForgetsHeldInput) {
    struct Case {
        SDL_Event away;
        SDL_Event back;
    };
    SDL_Event willHide{};
    willHide.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_Event willShow{};
    willShow.type = SDL_APP_DIDENTERFOREGROUND;
    for (const Case& c :
         {Case{Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
          Case{Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED)},
          Case{willHide, willShow}}) {
        // A key and a finger are both held when the window goes away, and no release event follows
        // for either. Input has to drop them itself, or the axis would stay deflected after the
        // return.
        input.PressKey(SDLK_LEFT);
        input.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.9f, 0.5f));
        world.Run(3);
        input.HandleEvent(c.away);
        EXPECT_TRUE(input.InBackground());
        Frame();
        EXPECT_EQ(Axis(), 0);
        EXPECT_FALSE(input.IsKeyDown(SDLK_LEFT));
        input.HandleEvent(c.back);
        EXPECT_FALSE(input.InBackground());
    }
}

}  // namespace
}  // namespace nf::test

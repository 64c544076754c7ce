/*
 * Checks what the player sees on screen: life icons, the mana bar, wrapping at the screen's sides
 * and the talk bubble. The base fixture loads the shared player data, and the bars pick up changes
 * to it on the next frame without being handed a reference. The wrap tests add a camera and
 * convert between viewport and world positions. The bubble tests freeze game time and advance real
 * time only, since hiding the bubble must work while the game is paused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "game/core/RegisterGameTypes.h"
#include "game/player/HPBar.h"
#include "game/player/MPBar.h"
#include "game/player/TalkingPlayer.h"
#include "game/player/WrapScreen.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::LogLevel;
using nf::test::TestWorld;

class HeadsUpDisplay : public ::testing::Test {
protected:
    HeadsUpDisplay() {
        RegisterGameTypes(world->Types());
        player = world->GetAssets().Load<PlayerDataSO>("PlayerDataSO");
        canvas = world->CreateObject("Canvas");
        canvas->AddComponent<nf::Canvas>();
    }
    // A health display with `count` opaque life icons.
    nf::Ref<HPBar> MakeHpBar(int count) {
        // The bar is added before its icons exist, so the list is filled in afterwards; its order
        // matters, since health decides by position which icons show.
        auto object = world->CreateObject("HPBar", canvas);
        auto bar = object->AddComponent<HPBar>();
        for (int i = 0; i < count; ++i) {
            auto icon = world->CreateObject("Life" + std::to_string(i), object);
            auto image = icon->AddComponent<nf::UiImage>();
            image->color = {0.9f, 0.2f, 0.3f, 1};
            bar->lives.emplace_back(image);
        }
        return bar;
    }
    // Turns the icons' alphas into text for easy comparison. Only exactly 1 and exactly 0 count as
    // shown and hidden; a value in between becomes '?' and fails the comparison.
    static std::string Shown(const HPBar& bar) {
        std::string shown;
        for (const auto& icon : bar.lives)
            shown += icon->color.a == 1 ? 'o' : icon->color.a == 0 ? '.' : '?';
        return shown;
    }

    TestWorld world;
    nf::Ref<PlayerDataSO> player;
    nf::Ref<nf::SceneObject> canvas;
};

TEST_F(HeadsUpDisplay, LifeIconsFollowTheHealthTable) {
    struct Case {
        const char* name;
        int icons;
        std::string before;  // 'o' shown, '.' hidden
        int hp;
        std::string after;
    };
    // Three or more health shows the whole list. Two shows the first two icons and hides the
    // third, one shows the first and hides the next two, and in both cases a fourth icon is left
    // alone: "o..o" at two becomes "oo.o". Zero or less hides the whole list.
    const Case cases[] = {
        {"five HP with four icons shows all four", 4, "....", 5, "oooo"},
        {"three HP shows every icon", 4, "....", 3, "oooo"},
        {"three to two hides the third icon", 3, "ooo", 2, "oo."},
        {"two leaves further icons as they were", 4, "o..o", 2, "oo.o"},
        {"one shows only the first of three", 4, "oooo", 1, "o..o"},
        {"one to zero hides the first too", 3, "o..", 0, "..."},
        {"below zero hides every icon", 4, "oooo", -2, "...."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bar = MakeHpBar(c.icons);
        // The starting alphas are set before the frame runs, so the result shows which icons the
        // bar wrote and which it left.
        for (std::size_t i = 0; i < c.before.size(); ++i)
            bar->lives[i]->color.a = c.before[i] == 'o' ? 1.0f : 0.0f;
        player->m_Hp = c.hp;
        world.Run(1);
        EXPECT_EQ(Shown(*bar), c.after);
        EXPECT_FLOAT_EQ(bar->lives[0]->color.r, 0.9f) << "only the alpha changes";
        // The bar is removed before the next case builds its own, so that old bars do not keep
        // reacting to the shared player data.
        world->Destroy(bar->Owner());
    }
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

TEST_F(HeadsUpDisplay, AShortIconListIsReportedOnceAndNeverOverrun) {
    auto bar = MakeHpBar(2);
    player->m_Hp = 1;
    // One health would also hide the third icon, which this bar lacks. Three frames with a single
    // error show that the report is not repeated per frame.
    world.Run(3);
    EXPECT_EQ(Shown(*bar), "o.");
    player->m_Hp = 2;
    world.Run(1);
    EXPECT_EQ(Shown(*bar), "oo");
    // Still one error in total: a change of health does not bring the report back, and the icons
    // that do exist keep following it.
    EXPECT_EQ(world.log->Count(LogLevel::Error), 1);
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "needs at least 3"));
}

TEST_F(HeadsUpDisplay, TheManaBarFollowsTheStoredMaximumInTheNextFrame) {
    auto object = world->CreateObject("MPBar", canvas);
    auto slider = object->AddComponent<nf::Slider>();
    auto numberObject = world->CreateObject("Number", object);
    // This label sits one level deeper than the one under "Second" but comes first when children
    // are searched depth first. Searching level by level would pick the wrong one.
    auto number = world->CreateObject("Text", numberObject)->AddComponent<nf::Label>();
    world->CreateObject("Second", object)->AddComponent<nf::Label>();
    auto bar = object->AddComponent<MPBar>();
    // The maximum comes from stored preferences and not from the player data, so it is set before
    // the bar's first frame.
    world->GetPrefs().SetInt("playerMPMaxkey", 55);
    player->m_Mp = 30;
    world.Run(1);
    EXPECT_EQ(bar->MPCount, number) << "the first label among the children";
    EXPECT_EQ(number->text, "30");
    EXPECT_FLOAT_EQ(slider->maxValue, 55);
    EXPECT_FLOAT_EQ(slider->Value(), 30);
    // A mana statue upgrade stores a new maximum; the bar shows it one frame later.
    player->SetMaxMp(70);
    // 64 lies above the old maximum of 55, so the slider can only reach it if the new maximum is
    // applied before the value in the same frame.
    player->m_Mp = 64;
    world.Run(1);
    EXPECT_FLOAT_EQ(slider->maxValue, 70);
    EXPECT_FLOAT_EQ(slider->Value(), 64);
    EXPECT_EQ(number->text, "64");
}

// The reference screen shows 9 units across: viewport x = 0.5 + x / 9 with the camera at 0.
class Wrap : public HeadsUpDisplay {
protected:
    Wrap() {
        auto camera = world->CreateObject("Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform().SetPosition({0, 0, -10});
        camera->AddComponent<nf::Camera>();
    }
    // Inverse of that mapping: viewport 1.1 lies at (1.1 - 0.5) * 9 = 5.4 world units, and -0.11
    // at -5.49.
    static float WorldX(float viewportX) { return (viewportX - 0.5f) * 9; }
};

TEST_F(Wrap, PastTheMarginTheObjectComesBackBeyondTheOtherSideInTheSameStep) {
    struct Case {
        const char* name;
        float fromViewport;
        float toViewport;
        bool wraps;
    };
    const Case cases[] = {
        {"past the left margin", -0.11f, 1.1f, true},
        {"past the right margin", 1.11f, -0.1f, true},
        {"within the left margin", -0.09f, -0.09f, false},
        {"on screen", 0.5f, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto object = world->CreateObject("Player");
        object->GetTransform().SetPosition({WorldX(c.fromViewport), 3.25f, 0.5f});
        auto body = object->AddComponent<nf::PhysicsBody>();
        // Without gravity the velocity stays constant, so the distance covered in one step can be
        // worked out exactly.
        body->SetGravityScale(0);
        body->SetVelocity({-2, 1});
        auto wrap = object->AddComponent<WrapScreen>();
        EXPECT_FLOAT_EQ(wrap->left, -0.1f);
        EXPECT_FLOAT_EQ(wrap->right, 1.1f);
        world.Run(1);  // exactly one physics step of 0.02 s
        const nf::Vec3 at = object->GetTransform().Position();
        const float stepped = -2 * nf::Time::kFixedDeltaTime;
        // Wrapping replaces the position but not the step's movement. From -0.11 the object goes
        // to 5.4 and still moves -2 * 0.02 = -0.04, ending at 5.36.
        EXPECT_NEAR(at.x, WorldX(c.toViewport) + stepped, 1e-3f);
        EXPECT_NEAR(at.y, 3.25f + 1 * nf::Time::kFixedDeltaTime, 1e-3f) << "same height";
        EXPECT_FLOAT_EQ(at.z, 0.5f) << "same depth";
        // The flag still reads true after the object has been brought back, as it records that
        // this step found it outside the margins.
        EXPECT_EQ(wrap->isOffscreen, c.wraps);
        EXPECT_NEAR(body->Velocity().x, -2, 1e-4f) << "velocity untouched";
        world->Destroy(*object);
    }
}

TEST_F(Wrap, TheWatcherAloneMarksButNeverMoves) {
    auto object = world->CreateObject("Shell");
    object->GetTransform().SetPosition({WorldX(-0.2f), 0, 0});
    auto watcher = object->AddComponent<TransformOfScreen>();
    world.Run(1);
    EXPECT_TRUE(watcher->isOffscreen);
    // viewportPos holds the place the object would be sent to, not where it was found: -0.2 is
    // past the left margin, so it becomes 1.1. The transform keeps its world x of -6.3, because
    // moving is left to WrapScreen.
    EXPECT_FLOAT_EQ(watcher->viewportPos.x, 1.1f);
    EXPECT_NEAR(object->GetTransform().Position().x, WorldX(-0.2f), 1e-4f);
}

class Bubble : public HeadsUpDisplay {
protected:
    Bubble() {
        auto character = world->CreateObject("Character");
        talking = character->AddComponent<TalkingPlayer>();
        talking->panel = world->CreateObject("Bubble", character);
        talking->spriteTalk =
            world->CreateObject("Picture", talking->panel)->AddComponent<nf::SpriteRenderer>();
        auto& sprites = world->Service<nf::SpriteLibrary>();
        // Pairs the address of a picture slot with the name it is loaded under, so one loop can
        // fill the five fields.
        for (auto [slot, name] : {std::pair{&talking->dialog, "dialog"},
                                  {&talking->door, "door"},
                                  {&talking->action, "action"},
                                  {&talking->upgrade, "upgrade"},
                                  {&talking->danger, "danger"}}) {
            *slot = sprites.Load("talk/" + std::string(name));
        }
        // The bubble starts hidden, so a panel found active later must have been opened by
        // SetTalk.
        talking->panel->SetActive(false);
    }
    // Runs frames of real time with the game paused.
    void RunPaused(float seconds) {
        world->GetTime().SetTimeScale(0);
        // Adding 0.5 rounds to the nearest frame count; plain truncation could lose a frame when
        // the division lands just below a whole number. 1.9 seconds gives 19 frames.
        const int frames = static_cast<int>(seconds / 0.1f + 0.5f);
        world.Run(frames, 0.1f);
    }
    std::string Picture() const {
        auto sprite = talking->spriteTalk->GetSprite();
        return sprite ? sprite->Name() : "";
    }

    nf::Ref<TalkingPlayer> talking;
};

TEST_F(Bubble, ItHidesAfterTwoSecondsOfRealTimeWhilePaused) {
    // Time is frozen before SetTalk, so the whole wait, and not just its end, falls within the
    // pause. The checks at 1.9 and 2.1 seconds bracket the two-second limit.
    world->GetTime().SetTimeScale(0);
    talking->SetTalk("player_danger");
    EXPECT_TRUE(talking->panel->ActiveSelf());
    RunPaused(1.9f);
    EXPECT_TRUE(talking->panel->ActiveSelf()) << "game time is frozen, real time is not";
    RunPaused(0.2f);
    EXPECT_FALSE(talking->panel->ActiveSelf());
}

TEST_F(Bubble, TheEarliestRoutineStillRunningHidesIt) {
    talking->SetTalk("player_npc");
    RunPaused(1.5f);
    // A second call does not restart the wait or cancel the first. At 2.1 seconds the first
    // routine hides the bubble, although the second call is only 0.6 seconds old.
    talking->SetTalk("player_npc");
    RunPaused(0.6f);
    EXPECT_FALSE(talking->panel->ActiveSelf()) << "the first call's routine ends at 2 s";
    // The second call's routine is still pending and due at 3.5 seconds. This check happens at
    // 2.6, before it can hide the newly opened bubble.
    talking->SetTalk("player_npc");
    RunPaused(0.5f);
    EXPECT_TRUE(talking->panel->ActiveSelf());
}

TEST_F(Bubble, EachSituationKeyShowsItsPicture) {
    const std::pair<const char*, const char*> cases[] = {
        {"player_danger", "talk/danger"}, {"player_upgrade", "talk/upgrade"},
        {"player_action", "talk/action"}, {"player_travel", "talk/door"},
        {"player_npc", "talk/dialog"},    {"player_shop", "talk/action"},
    };
    // The picture is read straight after the call, with no frame in between. Keys and pictures do
    // not match one to one: travel uses the door, and shop shares the action picture.
    for (auto [key, picture] : cases) {
        SCOPED_TRACE(key);
        talking->SetTalk(key);
        EXPECT_EQ(Picture(), picture);
    }
    EXPECT_EQ(world.log->Count(LogLevel::Warning), 0);
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

TEST_F(Bubble, AnUnknownKeyStillShowsTheBubbleAndSaysWhy) {
    talking->SetTalk("player_upgrade");
    // Sets a known picture and then closes the panel, so the next call has to reopen it while
    // leaving the picture untouched.
    talking->panel->SetActive(false);
    talking->SetTalk("player_sings");
    EXPECT_TRUE(talking->panel->ActiveSelf());
    EXPECT_EQ(Picture(), "talk/upgrade") << "the picture stays as it was";
    EXPECT_TRUE(world.log->Contains(LogLevel::Warning, "\"player_sings\""));
}

}  // namespace
}  // namespace ninefold

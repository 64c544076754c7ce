#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <string>

#include "app/Soak.h"
#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/TempDir.h"
#include "engine/render/RenderSystem.h"
#include "game/common/GameDataStorageSO.h"
#include "game/core/RegisterGameTypes.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerDataSO.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::LogLevel;

constexpr float kFrame = 1.0f / 60.0f;

// A world as the command line makes it for a soak: headless, with a real store in a folder.
struct SoakWorld {
    nf::test::TempDir data;
    nf::test::TestWorld world{[this] {
        nf::WorldOptions options = nf::test::TestOptions();
        options.dataRoot = data.Path().string();
        return options;
    }()};

    nf::Ref<app::Soak> Load(double hours) {
        nf::InstallEngine(*world);
        RegisterGameTypes(world->Types());
        world->Service<nf::RenderSystem>().UseNone(540, 960);
        world->Service<nf::Input>().SetScreenSize(540, 960);
        return app::LoadSoak(*world, {.hours = hours, .language = "en"});
    }

    // Plays until the soak is over, or a while past its time when it never ends.
    void Play(const nf::Ref<app::Soak>& soak, double hours) {
        const int limit = static_cast<int>(hours * 3600 * 60 * 2) + 60 * 60;
        for (int frame = 0; frame < limit && soak && !soak->Finished(); ++frame)
            world.Run(1, kFrame);
    }
};

// Four seconds of each of the eighteen tunnels: the bots find every one, the store reads back
// as the game holds it after each leg, and nothing that must hold breaks.
TEST(Soak, PlaysEveryTunnelOfEveryCircleWithNothingBroken) {
    SoakWorld soak;
    const nf::Ref<app::Soak> run = soak.Load(0.02);
    ASSERT_TRUE(run);
    soak.Play(run, 0.02);

    ASSERT_TRUE(run->Finished());
    const app::SoakSummary& summary = run->Summary();
    EXPECT_GE(summary.played, 0.02 * 3600);
    EXPECT_EQ(summary.tunnels, 18);
    EXPECT_GE(summary.legs, 18);
    EXPECT_EQ(summary.readBacks, summary.legs);
    EXPECT_GT(summary.souls, 0);
    EXPECT_EQ(summary.breaches, 0);
    EXPECT_TRUE(soak.world.log->Contains(LogLevel::Info, "18 of 18 tunnels"));
    for (const auto& line : soak.world.log->Texts(LogLevel::Error))
        ADD_FAILURE() << line;
}

// What each check is for, done to the game behind the bots' backs as they climb: the soak
// reports it, names it, and its summary counts it.
TEST(Soak, ReportsEachBrokenInvariant) {
    struct Case {
        const char* fault;
        std::function<void(nf::World&)> breakIt;
        const char* reported;
    };
    const auto character = [](nf::World& world) -> PlayerController& {
        return *world.FindWithTag("Player")->GetComponent<PlayerController>();
    };
    const Case cases[] = {
        {"souls below zero",
         [](nf::World& world) {
             world.GetPrefs().SetInt(GameDataStorageSO::kEchoOfSoulQuantityKey, -3);
         },
         "-3 souls"},
        {"mana over its maximum",
         [&](nf::World& world) {
             PlayerDataSO& data = character(world).Character();
             data.m_Mp = data.GetMaxMp() + 50;
         },
         "mana"},
        {"a second character",
         [](nf::World& world) { world.Instantiate(*world.FindWithTag("Player")); }, "2 characters"},
        {"a store file that holds what the game does not",
         [](nf::World& world) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(world.GetPrefs().Path().c_str(), &db), SQLITE_OK);
             // The store's worker may hold the file for a moment.
             sqlite3_busy_timeout(db, 5000);
             EXPECT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('intruder', 1)", nullptr, nullptr,
                                    nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
         },
         "\"intruder\", which the game removed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        SoakWorld soak;
        const nf::Ref<app::Soak> run = soak.Load(0.01);
        ASSERT_TRUE(run);
        for (int frame = 0; frame < 60 * 60 && !soak.world->FindWithTag("Player"); ++frame)
            soak.world.Run(1, kFrame);
        ASSERT_TRUE(soak.world->FindWithTag("Player"));
        soak.world.Run(60, kFrame);  // into the first climb
        c.breakIt(*soak.world);
        soak.Play(run, 0.01);

        ASSERT_TRUE(run->Finished());
        EXPECT_GT(run->Summary().breaches, 0);
        EXPECT_TRUE(soak.world.log->Contains(LogLevel::Error, c.reported));
    }
}

}  // namespace
}  // namespace ninefold

/*
 * Checks that platforms, enemies, souls and exploding obstacles report to the taken quest by
 * themselves, without a direct call to the manager's counters. A table pairs each item with the
 * kind of quest it feeds and an action that meets it. The loop takes a quest of that kind, runs
 * the action, expects a count of one and gives the quest up before the next case.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/HookAccess.h"
#include "engine/render/SpriteRenderer.h"
#include "game/items/BasePlatform.h"
#include "game/items/EchoOfTheSoulItem.h"
#include "game/items/EnemyDethScript.h"
#include "game/items/ExplodingObstacle.h"
#include "game/quests/QuestManager.h"
#include "tests/game/items/ItemScene.h"

namespace ninefold {
namespace {

using test::ItemScene;

// The level's items tell the taken quest what happened in the run: each thing counts once,
// however often the character meets it.
class QuestCountsTest : public ::testing::Test {
protected:
    QuestCountsTest() {
        quests = scene.world->CreateObject("QuestManager")->AddComponent<QuestManager>();
        for (const char* name : {"QuestDestroyer", "QuestCollector", "QuestWanderer"})
            quests->quests.push_back(scene.world->GetAssets().Load<QuestSO>(name));
        player = scene.MakePlayer({0.0f, 5.0f});
    }

    // Fills the template directly instead of tapping a giver, so the kind is not left to a draw.
    // The amount of 100 is far above what a case can count, so the quest cannot complete and go
    // idle before its count is read.
    QuestSO& Take(QuestTaskType type) {
        QuestSO* quest = nullptr;
        for (const auto& listed : quests->quests) {
            if (listed->questTaskType == type) quest = listed.Get();
        }
        quest->GenerateQuest(CirclesOfHell::First, 1);
        quest->requiredAmmount = 100;
        EXPECT_TRUE(quests->AcceptQuest());
        return *quest;
    }

    // The item's presence must not hang on a chance roll, hence the switch after it is added.
    template <class T>
    nf::Ref<T> Item() {
        const auto object = scene.world->CreateObject("Item");
        object->AddComponent<nf::SpriteRenderer>();
        const auto item = object->AddComponent<T>();
        item->spawnAccordingToChance = false;
        return item;
    }

    ItemScene scene;
    nf::Ref<QuestManager> quests;
    nf::Ref<nf::SceneObject> player;
};

TEST_F(QuestCountsTest, EachThingOfTheRunCountsOnceForTheQuestOfItsKind) {
    struct Case {
        const char* what;
        QuestTaskType type;
        // The obstacle's action touches it once; the others meet their item twice.
        std::function<void()> meetTwice;
    };
    const Case cases[] = {
        {"two landings on one platform", QuestTaskType::wanderer,
         [&] {
             const auto platform = Item<BasePlatform>();
             // Without the wait, the manager's pause would swallow the second landing and hide
             // whether the platform itself reports only once.
             for (int i = 0; i < 2; ++i) {
                 nf::HookAccess::CollisionStart(*platform, {player, {0.0f, -3.0f}});
                 scene.world.Run(60);  // past the landings' one-second pause
             }
         }},
        {"two deaths of one enemy", QuestTaskType::destroyer,
         [&] {
             const auto enemy = Item<EnemyDethScript>();
             enemy->RemoveItem();
             enemy->RemoveItem();
         }},
        {"two touches of one soul", QuestTaskType::collector,
         [&] {
             const auto soul = Item<EchoOfTheSoulItem>();
             nf::HookAccess::TriggerEnter(*soul, *player);
             nf::HookAccess::TriggerEnter(*soul, *player);
         }},
        {"an exploding obstacle set off", QuestTaskType::destroyer,
         [&] { nf::HookAccess::TriggerEnter(*Item<ExplodingObstacle>(), *player); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuestSO& quest = Take(c.type);
        c.meetTwice();
        EXPECT_EQ(quest.currentAmmount, 1);
        // Leaves no quest taken for the next case. The destroyer template serves two cases, and
        // generating it again starts its count from 0.
        quests->QuestFailed();
    }
}

}  // namespace
}  // namespace ninefold

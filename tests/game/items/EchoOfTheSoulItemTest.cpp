/*
 * Checks how a soul pick-up is collected: a touch by the character raises one event on an
 * EventSystemSO, plays "manaPick", hides the soul and removes it a fixed delay later. The first
 * two tests build the soul by hand, so its channel and spawn chance are under their control. The
 * last one places the authored template and follows the same event into the game manager's stored
 * quantity. Frames last 0.02 s, so the Run counts are durations.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/HookAccess.h"
#include "game/common/EventSystemSO.h"
#include "game/items/EchoOfTheSoulItem.h"
#include "tests/game/items/ItemScene.h"

namespace ninefold {
namespace {

using test::ItemScene;

class Heard : public nf::Behaviour {
    NF_OBJECT(Heard, nf::Behaviour)

public:
    void Raise() { ++count; }
    int count = 0;
};

TEST(EchoOfTheSoulItem, ATouchChimesRaisesOneEchoAndEndsThePickUp0_8SecondsLater) {
    ItemScene scene;
    auto channel = scene.world->GetAssets().Add("Channel", std::make_unique<EventSystemSO>());
    auto heard = scene.world->CreateObject("Listener")->AddComponent<Heard>();
    channel->EchoOfSoulRaisedAddListner(nf::Action::Of<&Heard::Raise>(*heard));

    auto object = scene.world->CreateObject("Soul");
    auto trigger = object->AddComponent<nf::CircleCollider>();
    trigger->SetRadius(0.3f);
    trigger->SetTrigger(true);
    auto picture = object->AddComponent<nf::SpriteRenderer>();
    auto effect = scene.world->CreateObject("Burst", object);
    effect->SetActive(false);
    auto soul = object->AddComponent<EchoOfTheSoulItem>();
    soul->spawnAccordingToChance = false;
    soul->eventSystemSo = channel;
    soul->particleAnimation = effect;
    EXPECT_EQ(soul->mrCollectReward, 3);

    auto player = scene.MakePlayer({0.0f, 1.0f});
    // The player falls from one unit up. The loop stops on the frame of the touch, so the frames
    // counted further down start there; 60 frames (1.2 s) cap the wait.
    for (int i = 0; i < 60 && heard->count == 0; ++i)
        scene.world.Run(1);
    EXPECT_EQ(heard->count, 1);
    EXPECT_EQ(scene.Plays("manaPick"), 1);
    EXPECT_FALSE(trigger->Enabled());
    EXPECT_FALSE(picture->Enabled());
    EXPECT_TRUE(effect->ActiveInHierarchy());

    // Calling the hook directly gets past the trigger that is now disabled, so this tests the
    // item's own memory of having been collected.
    nf::HookAccess::TriggerEnter(*soul, *player);
    EXPECT_EQ(heard->count, 1) << "collected once";
    EXPECT_EQ(scene.Plays("manaPick"), 1);

    EXPECT_EQ(scene.manager->GameDataStorageSo()->EchoOfSoulQuantity(), 0)
        << "a channel of its own: the manager listens on the authored one";

    // 39 frames are 0.78 s and two more make 0.82 s, which brackets the 0.8 s delay.
    scene.world.Run(39);
    EXPECT_TRUE(soul);
    scene.world.Run(2);
    EXPECT_FALSE(soul);
}

TEST(EchoOfTheSoulItem, OnlyTheCharacterCollects) {
    ItemScene scene;
    auto soul = scene.world->CreateObject("Soul")->AddComponent<EchoOfTheSoulItem>();
    soul->spawnAccordingToChance = false;
    scene.world.Run(1);
    auto rock = scene.world->CreateObject("Rock");
    nf::HookAccess::TriggerEnter(*soul, *rock);
    EXPECT_EQ(scene.Plays("manaPick"), 0);
    // At 1.2 s this outlasts the 0.8 s removal delay, so a pick-up wrongly begun would show as a
    // missing soul.
    scene.world.Run(60);
    EXPECT_TRUE(soul);
}

TEST(EchoOfTheSoulItem, TheAuthoredPickUpAddsOneStoredEchoThroughTheGameManager) {
    ItemScene scene;
    const auto soul = test::Place(*scene.world, "EchoOfTheSoul");
    ASSERT_TRUE(soul);
    scene.world.Run(1);
    const int before = scene.manager->GameDataStorageSo()->EchoOfSoulQuantity();
    auto player = scene.MakePlayer({0.0f, 0.0f});
    // Without gravity the player stays where it was put for the three frames.
    player->GetComponent<nf::PhysicsBody>()->SetGravityScale(0.0f);
    scene.world.Run(3);
    EXPECT_EQ(scene.manager->GameDataStorageSo()->EchoOfSoulQuantity(), before + 1);
    EXPECT_EQ(scene.Plays("manaPick"), 1);
}

}  // namespace
}  // namespace ninefold

/*
 * Plays the shop stall from the player's side: a tagged character enters and leaves its trigger,
 * taps go through the UI service, and the checks read the open panel and the money labels. The
 * fixture creates the game manager first, builds the safe area, links the shop into it and then
 * runs one frame. A changed balance or circle is given a frame as well before its label is read.
 */
#include <gtest/gtest.h>

#include "engine/core/HookAccess.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/presentation/SoundScene.h"
#include "game/progression/BuildShop.h"
#include "game/progression/Shop.h"
#include "game/safearea/BuildSafeArea.h"
#include "game/safearea/InteractionOpening.h"
#include "game/safearea/SafeAreaData.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

// The authored safe area with its shop linked in, and the character beside it.
class ShopStallTest : public ::testing::Test {
protected:
    ShopStallTest() {
        test::InstallHeadlessGame(*world);
        manager = world->CreateObject("GameManager")->AddComponent<GameManager>();
        const nf::Ref<SafeArea> safeArea = BuildSafeArea(*world);
        piece = nf::Ref<nf::SceneObject>(safeArea->Owner());
        LinkShop(*world, piece);
        stall = piece->FindChild("ShopStall");
        // Taken after LinkShop, from the stall's own Shop component; the first test checks it for
        // null before using it.
        screen = stall->GetComponent<Shop>()->shop;
        player = world->CreateObject("Player");
        player->SetTag("Player");
        world.Run(1);
    }
    // The character walks into or out of the stall's trigger: every behaviour on it hears.
    void Walk(bool in) {
        // The hooks are called directly and the character is never moved, so a behaviour left out
        // of this list would not hear of the walk.
        for (nf::Behaviour* hook :
             {static_cast<nf::Behaviour*>(stall->GetComponent<Shop>().Get()),
              static_cast<nf::Behaviour*>(stall->GetComponent<InteractionOpening>().Get())}) {
            if (in) {
                nf::HookAccess::TriggerEnter(*hook, *player);
            } else {
                nf::HookAccess::TriggerExit(*hook, *player);
            }
        }
        world.Run(1);
    }
    nf::UiSystem& Ui() { return world->Service<nf::UiSystem>(); }
    std::string Counter(const char* chip) {
        const auto hud = piece->FindChild("SafeAreaUI")->FindChild("MoneyCounter");
        return hud->FindChild(chip)->FindChild("Count")->GetComponent<nf::Label>()->text;
    }

    // Declared first, so it is built before the references below and destroyed after them.
    nf::test::TestWorld world;
    nf::Ref<GameManager> manager;
    nf::Ref<nf::SceneObject> piece, stall, screen, player;
};

TEST_F(ShopStallTest, TheStallOpensTheShopOnTheModalLayerAndWalkingAwayClosesIt) {
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->ActiveSelf()) << "the hub starts without the shop open";
    EXPECT_FALSE(Ui().Clickable("ShopButton"));
    Walk(true);
    ASSERT_TRUE(Ui().Click("ShopButton"));
    world.Run(1);
    EXPECT_TRUE(screen->ActiveSelf());
    EXPECT_EQ(Ui().TopPanel().Get(), screen->GetComponent<nf::ModalPanel>().Get());
    EXPECT_TRUE(Ui().Clickable("ShopSoulsPack1Buy"));
    EXPECT_FALSE(Ui().Clickable("ShopButton")) << "nothing under the open shop takes a tap";

    Walk(false);
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_FALSE(Ui().Clickable("ShopButton"));
    EXPECT_FALSE(world.log->Contains(nf::LogLevel::Error, "shop"));
}

TEST_F(ShopStallTest, TheCounterShowsTheBalancesOfTheCircleAndATapOnItOpensTheShop) {
    GameDataStorageSO& data = *manager->GameDataStorageSo();
    data.SetEchoOfSoulCount(321);
    data.SetDemonSoulsCount(7);
    manager->CurrentSafeAreaData()->CraftMaterialQuantity(42);
    world.Run(1);
    EXPECT_EQ(Counter("Souls"), "321");
    EXPECT_EQ(Counter("DemonSouls"), "7");
    EXPECT_EQ(Counter("Materials"), "42");

    manager->ChangeSaveAreaTo(CirclesOfHell::Sixth);
    world.Run(1);
    // The expected number is read from the Sixth circle's record, because the 42 above was set on
    // the circle that was current before the change.
    EXPECT_EQ(Counter("Materials"),
              std::to_string(manager->CurrentSafeAreaData()->CraftMaterialQuantity()));
    EXPECT_EQ(stall->GetComponent<nf::SpriteRenderer>()->GetSprite()->Name(),
              "safearea/sixth/shop_stall");

    // No Walk comes before this tap: the counter opens the shop without the character standing at
    // the stall.
    ASSERT_TRUE(Ui().Click("MoneyCounter"));
    world.Run(1);
    EXPECT_TRUE(screen->ActiveSelf());
}

}  // namespace
}  // namespace ninefold

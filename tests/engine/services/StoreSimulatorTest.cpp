/*
 * Buys products through the Purchases service and checks how and when each order is answered.
 * Purchase returns an order number and brings up the simulator's dialog; a button or the system's
 * back settles the answer, and a later frame delivers it through Finished into the scene's
 * results. Tests that wait for a result must therefore run frames after the press. A second store
 * client, which repeats itself, checks that the service filters what a store reports.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Purchases.h"
#include "engine/services/StoreSimulator.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace nf {
namespace {

const Product kPack{"pack.small", "A small pack", "$0.99"};

// A headless engine with the purchases service and its simulator, answers written down.
class StoreScene {
public:
    // The base settings answer a confirmed purchase one second after the press and let none fail;
    // a test raises failureRate to get a refusal. The Finished handler captures this, so a scene
    // must stay where it was built.
    StoreScene() {
        InstallEngine(*world);
        world->Service<RenderSystem>().UseNone(1080, 1920);
        store.Settings() = {1.0f, 0.0f};
        purchases.Finished.Add([this](const PurchaseResult& result) { results.push_back(result); });
    }
    // Frames of a tenth of a second of real time.
    void Seconds(float seconds) { world.Run(static_cast<int>(seconds * 10 + 0.5f), 0.1f); }
    // A missing element reads as "(none)", so a dialog that is not up fails the comparison with a
    // clear text.
    std::string Shown(const char* name) {
        const Ref<SceneObject> object = ui.FindElement(name);
        return object ? object->GetComponent<Label>()->text : "(none)";
    }

    // Declared first, because the initialisers below fetch their services from it in declaration
    // order, before the constructor's body runs.
    test::TestWorld world;
    Purchases& purchases = world->Service<Purchases>();
    // Simulator() is null once another client is in use, so this dereference counts on the
    // simulator being the client a new service starts with.
    StoreSimulator& store = *purchases.Simulator();
    UiSystem& ui = world->Service<UiSystem>();
    std::vector<PurchaseResult> results;
};

class StoreSimulatorTest : public ::testing::Test, protected StoreScene {};

TEST_F(StoreSimulatorTest, ThePlayersAnswerEndsThePurchaseFromALaterFrameNeverInsideTheCall) {
    struct Case {
        const char* name;
        float failureRate;
        const char* press;  // a button, or "back" for the system's back
        PurchaseOutcome outcome;
        float answersAfter;  // real seconds
    };
    for (const Case c :
         {Case{"confirm", 0, StoreSimulator::kConfirmName, PurchaseOutcome::Confirmed, 1.0f},
          Case{"cancel", 0, StoreSimulator::kCancelName, PurchaseOutcome::Cancelled, 0.1f},
          Case{"back", 0, "back", PurchaseOutcome::Cancelled, 0.1f},
          Case{"declined", 1, StoreSimulator::kConfirmName, PurchaseOutcome::Failed, 1.0f}}) {
        SCOPED_TRACE(c.name);
        // Each case gets a scene of its own, so no order, result or failure rate carries over from
        // the case before.
        StoreScene scene;
        scene.store.Settings().failureRate = c.failureRate;
        const std::uint64_t order = scene.purchases.Purchase(kPack);
        scene.Seconds(0.1f);
        ASSERT_TRUE(scene.store.Asking());
        EXPECT_EQ(scene.Shown(StoreSimulator::kTitleName), "A small pack");
        EXPECT_EQ(scene.Shown(StoreSimulator::kPriceName), "$0.99");
        EXPECT_TRUE(scene.purchases.Open(order));

        if (std::string_view(c.press) == "back") {
            EXPECT_TRUE(scene.ui.PressBack());
        } else {
            EXPECT_TRUE(scene.ui.Click(c.press));
        }
        EXPECT_FALSE(scene.store.Asking());
        EXPECT_TRUE(scene.results.empty()) << "never from inside the press";
        // For confirm this runs 9 frames, to 0.9 s after the press, and the 2 frames below pass
        // the 1 s mark. For cancel and back it is 0.1 - 0.1 = 0 s, which rounds to no frames at
        // all.
        scene.Seconds(c.answersAfter - 0.1f);
        EXPECT_TRUE(scene.results.empty()) << "not before its delay";
        scene.Seconds(0.2f);
        ASSERT_EQ(scene.results.size(), 1u);
        EXPECT_EQ(scene.results[0].order, order);
        EXPECT_EQ(scene.results[0].productId, "pack.small");
        EXPECT_EQ(scene.results[0].outcome, c.outcome);
        EXPECT_FALSE(scene.purchases.Open(order));
    }
}

TEST_F(StoreSimulatorTest, ASecondPurchaseWhileTheDialogAsksFailsAndLeavesTheFirstAsking) {
    const std::uint64_t first = purchases.Purchase(kPack);
    // The refusal does not wait for the player: one frame is enough to deliver it, while the first
    // order stays open without a result.
    const std::uint64_t second = purchases.Purchase({"pack.big", "A big pack", "$9.99"});
    Seconds(0.1f);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].order, second);
    EXPECT_EQ(results[0].outcome, PurchaseOutcome::Failed);
    EXPECT_TRUE(store.Asking());
    EXPECT_EQ(Shown(StoreSimulator::kTitleName), "A small pack");
    EXPECT_TRUE(purchases.Open(first));
}

// A store that repeats itself and reports purchases nobody made.
class EchoStore final : public StoreClient {
public:
    // One purchase queues three results: the true one, its repeat, and one for an order number
    // that was not handed out. Tick gives the batch away and leaves the queue empty, so later
    // frames add nothing.
    void Purchase(std::uint64_t order, const Product& product) override {
        due.push_back({order, product.id, PurchaseOutcome::Confirmed, {}});
        due.push_back({order, product.id, PurchaseOutcome::Confirmed, {}});
        due.push_back({order + 100, product.id, PurchaseOutcome::Confirmed, {}});
    }
    std::vector<PurchaseResult> Tick() override { return std::exchange(due, {}); }
    std::vector<PurchaseResult> due;
};

TEST_F(StoreSimulatorTest, EachPurchaseEndsOnceWhateverTheStoreRepeats) {
    purchases.UseClient(std::make_shared<EchoStore>());
    EXPECT_EQ(purchases.Simulator(), nullptr);
    const std::uint64_t order = purchases.Purchase(kPack);
    Seconds(0.1f);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].order, order);
    // One warning for the repeated result and one for the unknown order.
    EXPECT_EQ(world.log->Count(LogLevel::Warning), 2);
}

TEST_F(StoreSimulatorTest, TheDialogSpeaksTheLanguageItIsGiven) {
    purchases.SetLanguage("ru");
    purchases.Purchase(kPack);
    EXPECT_EQ(Shown("StoreSimulatorHeading"), "Тестовая покупка");
    // The first dialog has to be answered before the next purchase: one made while it still asks
    // would fail and leave the old text on show.
    ASSERT_TRUE(ui.Click(StoreSimulator::kCancelName));
    purchases.SetLanguage("en");
    purchases.Purchase(kPack);
    EXPECT_EQ(Shown("StoreSimulatorHeading"), "Test purchase");
}

}  // namespace
}  // namespace nf

/*
 * Drives a fresh TestWorld through creation, activation, frames and destruction, then compares the
 * hooks that ran, in order, with an expected list. Recorder components append "label:hook" lines
 * to a journal owned by the test. A default frame lasts 0.02 s, which is one physics step, so a
 * test picks shorter or longer frames to get no step or several. Many checks come straight after a
 * call with no frame in between, which pins down what happens inside the call and what waits for
 * the next frame.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace nf::test {
namespace {

using Journal = std::vector<std::string>;

// Sets journal and label before handing the component over, because on an active object
// AddComponent runs create and enable inside the call, and those hooks already need both. The
// journal is held by pointer, so it has to outlive the recorder.
Ref<Recorder> AddRecorder(SceneObject& object, Journal& journal, std::string label) {
    auto recorder = std::make_unique<Recorder>();
    recorder->journal = &journal;
    recorder->label = std::move(label);
    return RefCast<Recorder>(object.AddComponent(std::move(recorder)));
}

TEST(Lifecycle, ActiveObjectRunsCreateEnableAtOnceThenStartBeforeFirstSteps) {
    Journal journal;  // outlives the world, whose teardown still reports
    TestWorld world;
    auto object = world->CreateObject("a");
    AddRecorder(*object, journal, "a");
    EXPECT_EQ(journal, (Journal{"a:create", "a:enable"}));
    world.Run(1);  // one frame of exactly one physics step
    EXPECT_EQ(journal, (Journal{"a:create", "a:enable", "a:start", "a:physics", "a:frame"}));
    journal.clear();
    // No frame runs between these calls, so the hooks expected below come from inside SetActive
    // and Destroy. Create does not repeat on the second activation, and an active object is
    // disabled before it is destroyed.
    object->SetActive(false);
    object->SetActive(true);
    world->Destroy(*object);
    EXPECT_EQ(journal, (Journal{"a:disable", "a:enable", "a:disable", "a:destroy"}));
}

TEST(Lifecycle, InactiveObjectWaitsForItsFirstActivation) {
    Journal journal;  // outlives the world, whose teardown still reports
    TestWorld world;
    auto parent = world->CreateObject("parent");
    parent->SetActive(false);
    // The child is made under a parent that is already off, so it has never been active in the
    // hierarchy even though its own flag is on. That is why create has to wait as well as enable.
    auto child = world->CreateObject("child", parent);
    AddRecorder(*child, journal, "c");
    world.Run(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"c:create", "c:enable"}));
    // Half of a 0.02 s step, so no physics line appears. Start still runs, which shows that it
    // comes before the first frame hook and does not depend on a step.
    world.Run(1, 0.01f);  // no physics step in this frame
    EXPECT_EQ(journal, (Journal{"c:create", "c:enable", "c:start", "c:frame"}));
}

TEST(Lifecycle, DestroyingANeverActivatedObjectRunsNoHooks) {
    Journal journal;  // outlives the world, whose teardown still reports
    TestWorld world;
    auto object = world->CreateObject("dormant");
    // Switched off while it has no components, so the recorder added next never reaches create.
    // Without a create there is nothing to undo, and Destroy must report neither disable nor
    // destroy.
    object->SetActive(false);
    AddRecorder(*object, journal, "d");
    world->Destroy(*object);
    EXPECT_TRUE(journal.empty());
}

TEST(Lifecycle, ParentsBeforeChildrenAndComponentsInOrder) {
    Journal journal;  // outlives the world, whose teardown still reports
    TestWorld world;
    auto root = world->CreateObject("root");
    // The root stays off while the tree is built, so that one activation alone decides the order.
    // Each component finishes create and enable before the next one begins, and both root
    // components come before the child's.
    root->SetActive(false);
    auto child = world->CreateObject("child", root);
    AddRecorder(*root, journal, "r1");
    AddRecorder(*root, journal, "r2");
    AddRecorder(*child, journal, "c");
    root->SetActive(true);
    EXPECT_EQ(journal, (Journal{"r1:create", "r1:enable", "r2:create", "r2:enable", "c:create",
                                "c:enable"}));
}

TEST(Lifecycle, DisabledComponentIsCreatedButNotEnabledOrStepped) {
    Journal journal;  // outlives the world, whose teardown still reports
    TestWorld world;
    auto object = world->CreateObject("o");
    // The object must be off before the recorder is added; otherwise enable would run inside
    // AddRecorder, before SetEnabled(false) could prevent it.
    object->SetActive(false);
    auto recorder = AddRecorder(*object, journal, "x");
    recorder->SetEnabled(false);
    object->SetActive(true);
    world.Run(2);
    EXPECT_EQ(journal, (Journal{"x:create"}));
    // Create already ran at activation and is not repeated. Start waited for the first enable, not
    // for create, so it shows up only now.
    recorder->SetEnabled(true);
    world.Run(1);
    EXPECT_EQ(journal, (Journal{"x:create", "x:enable", "x:start", "x:physics", "x:frame"}));
}

// Makes one recorded object from inside a frame hook, to show when an object born in mid-frame
// joins in. The journal must be set before the first frame, since OnFrame dereferences it.
class Spawner : public Behaviour {
    NF_OBJECT(Spawner, Behaviour)
public:
    Journal* journal = nullptr;
    bool spawned = false;

protected:
    void OnFrame() override {
        if (spawned) return;
        spawned = true;
        auto made = GetWorld().CreateObject("late");
        AddRecorder(*made, *journal, "late");
    }
};

TEST(Lifecycle, ObjectsMadeDuringAFrameActFromTheNextOne) {
    Journal journal;  // outlives the world, whose teardown still reports
    TestWorld world;
    auto spawner = world->CreateObject("spawner")->AddComponent<Spawner>();
    spawner->journal = &journal;
    // Two frames of 0.005 s add up to half a step, so no physics line can mix into the lists.
    // Create and enable run within the spawner's hook, while start and the first frame hook wait
    // for the second Run.
    world.Run(1, 0.005f);
    EXPECT_EQ(journal, (Journal{"late:create", "late:enable"}));
    world.Run(1, 0.005f);
    EXPECT_EQ(journal, (Journal{"late:create", "late:enable", "late:start", "late:frame"}));
}

TEST(Lifecycle, TimeScaleZeroStopsPhysicsStepsButNotFrames) {
    Journal journal;  // outlives the world, whose teardown still reports
    TestWorld world;
    auto recorder = AddRecorder(*world->CreateObject("o"), journal, "o");
    world->GetTime().SetTimeScale(0);
    world.Run(10);
    EXPECT_EQ(recorder->physicsSteps, 0);
    EXPECT_EQ(recorder->frames, 10);
    world->GetTime().SetTimeScale(1);
    // The rest of 0.01 s is not a whole step. A count of exactly 2 also shows that the ten paused
    // frames saved up no steps; otherwise it would be 12.
    world.Run(1, 0.05f);  // 0.05 s holds two whole physics steps
    EXPECT_EQ(recorder->physicsSteps, 2);
}

TEST(Handles, ReadEmptyAtOnceAfterDestructionAndLookupsMiss) {
    Journal journal;  // outlives the world, whose teardown still reports
    TestWorld world;
    auto object = world->CreateObject("victim");
    object->SetTag("Enemy");
    auto child = world->CreateObject("child", object);
    auto recorder = AddRecorder(*child, journal, "c");
    // A handle of the base type to the same component, to check that converted handles empty
    // together with the one they came from.
    Ref<Component> asComponent = recorder;
    // The lookups must hit first; otherwise the misses after the destruction would prove nothing.
    ASSERT_TRUE(world->FindWithTag("Enemy"));
    ASSERT_TRUE(world->FindObjectOfType<Recorder>());

    world->Destroy(*object);
    // Still inside the same frame: destroying the parent empties the handles to it, to its child
    // and to the child's component before any memory is reclaimed.
    EXPECT_FALSE(object);
    EXPECT_FALSE(child);
    EXPECT_FALSE(recorder);
    EXPECT_FALSE(asComponent);
    EXPECT_EQ(object, nullptr);
    EXPECT_FALSE(world->FindWithTag("Enemy"));
    EXPECT_FALSE(world->Find("victim"));
    EXPECT_FALSE(world->FindObjectOfType<Recorder>());
    EXPECT_EQ(world->RootCount(), 0);
    world.Run(1);  // memory is reclaimed; the handles stay empty
    EXPECT_FALSE(recorder);
}

TEST(Handles, DestroyingAComponentLeavesItsObject) {
    Journal journal;  // outlives the world, whose teardown still reports
    TestWorld world;
    auto object = world->CreateObject("o");
    auto recorder = AddRecorder(*object, journal, "x");
    world->Destroy(*recorder);
    EXPECT_FALSE(recorder);
    EXPECT_TRUE(object);
    EXPECT_EQ(object->ComponentCount(), 0);
    EXPECT_EQ(journal, (Journal{"x:create", "x:enable", "x:disable", "x:destroy"}));
}

TEST(Destruction, DelayedDestructionFollowsGameTime) {
    TestWorld world;
    auto object = world->CreateObject("o");
    world->Destroy(*object, 1.0f);
    world.Run(49);  // 0.98 s
    EXPECT_TRUE(object);
    // A hundred paused frames last 2 s of real time but add nothing to game time. The one running
    // frame after them is the fiftieth, and 50 x 0.02 s reaches the delay of 1 s.
    world->GetTime().SetTimeScale(0);
    world.Run(100);
    EXPECT_TRUE(object);
    world->GetTime().SetTimeScale(1);
    world.Run(1);
    EXPECT_FALSE(object);
}

TEST(Lookups, FirstActiveMatchInSceneOrder) {
    TestWorld world;
    // The hidden object comes first and matches both name and tag, so a lookup that stopped at the
    // first match regardless of activity would return it. The third object guards against the last
    // match winning.
    auto hidden = world->CreateObject("same");
    hidden->SetTag("Player");
    hidden->SetActive(false);
    auto first = world->CreateObject("same");
    first->SetTag("Player");
    auto second = world->CreateObject("same");
    second->SetTag("Player");
    EXPECT_EQ(world->FindWithTag("Player"), first);
    EXPECT_EQ(world->Find("same"), first);
    EXPECT_FALSE(world->FindWithTag("Nobody"));
}

TEST(Scene, KeptObjectsSurviveUnloadAndReload) {
    Journal journal;  // outlives the world, whose teardown still reports
    TestWorld world;
    auto kept = world->CreateObject("kept");
    auto nested = world->CreateObject("nested", world->CreateObject("holder"));
    world->KeepAcrossLoads(*kept);
    // Keeping a nested object detaches it from its parent, as the check on Parent shows. Left
    // under "holder", it would go when the load destroys that object.
    world->KeepAcrossLoads(*nested);
    AddRecorder(*world->CreateObject("scenery"), journal, "s");
    EXPECT_FALSE(nested->Parent());

    // The old scene is torn down before the callback builds the new one, so "s:destroy" stands
    // before "f:create". The load is finished when the call returns.
    world->LoadScene([&](World& w) { AddRecorder(*w.CreateObject("fresh"), journal, "f"); });
    EXPECT_TRUE(kept);
    EXPECT_TRUE(nested);
    EXPECT_FALSE(world->Find("holder"));
    EXPECT_FALSE(world->Find("scenery"));
    EXPECT_TRUE(world->Find("fresh"));
    EXPECT_EQ(journal,
              (Journal{"s:create", "s:enable", "s:disable", "s:destroy", "f:create", "f:enable"}));
}

TEST(Transform, ChildFollowsParentAndTranslateUsesTheLocalFrame) {
    TestWorld world;
    auto parent = world->CreateObject("p");
    parent->GetTransform().SetPosition({10, 0, 10});
    // A quarter turn makes the parent's right point up, so the child's local (1, 0, 0) lands at
    // (10, 0 + 1, 10). The tolerances absorb the rounding of the rotation.
    parent->GetTransform().SetRotation(90);
    auto child = world->CreateObject("c", parent);
    child->GetTransform().SetLocalPosition({1, 0, 0});
    const Vec3 at = child->GetTransform().Position();
    EXPECT_NEAR(at.x, 10, 1e-5);
    EXPECT_NEAR(at.y, 1, 1e-5);
    EXPECT_NEAR(at.z, 10, 1e-5);

    child->GetTransform().Translate({1, 0, 0});  // along the child's right, which points up
    EXPECT_NEAR(child->GetTransform().Position().y, 2, 1e-5);
    EXPECT_NEAR(child->GetTransform().Right().y, 1, 1e-5);

    // The child's own rotation was 0 and the 90 degrees came from the parent, so detaching has to
    // rewrite its local values to keep the same place and angle.
    child->SetParent(nullptr);  // keeps its world placement
    EXPECT_NEAR(child->GetTransform().Position().y, 2, 1e-5);
    EXPECT_NEAR(child->GetTransform().Rotation(), 90, 1e-5);
}

TEST(Templates, CopyRemapsInnerReferencesAndKeepsOuterOnes) {
    Journal journal;  // outlives the world, whose teardown still reports
    ShareJournal sharing(journal);
    TestWorld world;
    auto outside = world->CreateObject("outside");
    auto templ = world->CreateTemplate("layer");
    // Objects made under a template root belong to the template, so they run no hooks and lookups
    // by name miss them.
    auto a = world->CreateObject("a", templ);
    auto b = world->CreateObject("b", templ);
    auto ra = AddRecorder(*a, journal, "a");
    auto rb = AddRecorder(*b, journal, "b");
    ra->buddy = b;        // inside the template
    rb->buddy = outside;  // outside it
    EXPECT_TRUE(journal.empty()) << "template objects never run hooks";
    EXPECT_FALSE(world->Find("a"));

    auto copy = world->Instantiate(*templ, Vec3{0, 5, 10}, 0);
    ASSERT_TRUE(copy);
    EXPECT_EQ(journal, (Journal{"a:create", "a:enable", "b:create", "b:enable"}))
        << "creation and enable run inside the copy call";
    auto copyA = copy->FindChild("a")->GetComponent<Recorder>();
    auto copyB = copy->FindChild("b")->GetComponent<Recorder>();
    // Two checks, because "not the template's b" alone would also hold for an empty handle.
    EXPECT_EQ(copyA->buddy, copy->FindChild("b"));
    EXPECT_NE(copyA->buddy, Ref<SceneObject>(b));
    EXPECT_EQ(copyB->buddy, outside);
    EXPECT_EQ(copyA->label, "a");
    EXPECT_EQ(copy->GetTransform().Position(), (Vec3{0, 5, 10}));
    EXPECT_TRUE(copy->ActiveInHierarchy());

    world->Destroy(*copy);
    EXPECT_FALSE(copyA);
    EXPECT_TRUE(ra) << "destroying a copy leaves its template";
}

TEST(Templates, InactiveTemplateRootMakesInactiveCopies) {
    Journal journal;  // outlives the world, whose teardown still reports
    ShareJournal sharing(journal);
    TestWorld world;
    auto templ = world->CreateTemplate("t");
    // The copy takes over the root's inactive flag, so its hooks wait for the first activation, as
    // they do for an object created by hand.
    templ->SetActive(false);
    AddRecorder(*templ, journal, "t");
    auto copy = world->Instantiate(*templ);
    EXPECT_FALSE(copy->ActiveInHierarchy());
    EXPECT_TRUE(journal.empty());
    copy->SetActive(true);
    EXPECT_EQ(journal, (Journal{"t:create", "t:enable"}));
}

}  // namespace
}  // namespace nf::test

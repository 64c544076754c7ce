/*
 * Drives coroutine routines through whole frames and checks when they wake, what ends them and
 * that their coroutine frames are freed. A routine runs its first segment inside StartRoutine and
 * after that wakes from the world's frame loop, following the frame step or a physics step. The
 * tests write each piece of progress to a journal and count destroyed frames with a guard object,
 * then compare both with what is expected. Most of them loop over a table of cases with a new
 * world per case. Journals and tallies are declared before the world, because routines hold
 * references to them until the world is gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "support/TestWorld.h"

namespace nf::test {
namespace {

using Journal = std::vector<std::string>;

// Owns the routines under test and tells them where in the frame loop they woke up.
class Host : public Behaviour {
    NF_OBJECT(Host, Behaviour)

public:
    // Called from each frame step, after lastFrameStep is set, so the callback can tell which
    // frame it is in.
    std::function<void(Host&)> duringFrameStep;
    RoutineHandle own;  // for routines that stop themselves
    std::uint64_t lastFrameStep = 0;

    // Tells the moment in words the tables can compare. A physics step is checked first, since one
    // frame may hold several; otherwise the suffix shows that this host's frame step has already
    // run in the current frame.
    std::string Moment() const {
        const Time& time = GetWorld().GetTime();
        if (time.InPhysicsStep()) {
            return fmt::format("frame {} after physics step {}", time.FrameCount(),
                               time.PhysicsStepCount());
        }
        return fmt::format("frame {}{}", time.FrameCount(),
                           lastFrameStep == time.FrameCount() ? " after its frame step" : "");
    }

protected:
    void OnFrame() override {
        // Stored before the callback runs: callbacks read it, and a routine waking later in the
        // frame is recognised by it.
        lastFrameStep = GetWorld().GetTime().FrameCount();
        if (duringFrameStep) duringFrameStep(*this);
    }
};

// Counts torn-down coroutine frames: each routine below holds one, so a stopped routine that
// was not freed shows here (and as a leak under the sanitizer).
struct OnExit {
    // A reference, since the count is read after the coroutine frame holding this object is gone.
    int& count;
    ~OnExit() { ++count; }
};

// Ticks count resumptions and endings count destroyed coroutine frames, so a routine that stopped
// waking but was never freed can be told from one that was really ended.
struct Tally {
    int ticks = 0;
    int endings = 0;
};

Routine Tick(Tally& tally) {
    OnExit exit{tally.endings};
    for (;;) {
        // The wait comes before the count, so starting the routine adds nothing and ticks equals
        // the number of frames it has woken in.
        co_await NextFrame();
        ++tally.ticks;
    }
}

// The wait is taken by value and so lives in the coroutine frame, where the loop awaits the same
// object again and again. Host and journal are references and must outlive the routine.
Routine NoteEveryWait(RoutineWaitAwaiter wait, Host& host, Journal& journal) {
    journal.push_back("first segment");
    for (;;) {
        co_await wait;
        journal.push_back(host.Moment());
    }
}

Ref<Host> MakeHost(TestWorld& world, std::string name, Ref<SceneObject> parent = {}) {
    return world->CreateObject(std::move(name), parent)->AddComponent<Host>();
}

struct WaitCase {
    const char* name;
    RoutineWaitAwaiter wait;
    float timeScale;
    std::vector<float> frames;  // real seconds of each frame run
    // What the journal must hold once the first segment's entry is cleared; empty when the wait
    // may never end.
    Journal resumes;
};

std::vector<float> Frames(int count, float seconds) {
    return std::vector<float>(count, seconds);
}

TEST(Routines, EachWaitEndsWhenItsClockSaysSo) {
    // A wait of 0.1 s over frames of 0.02 s ends in frame 5, and the one begun there ends in frame
    // 10. At half speed each frame adds 0.01 s of game time, which doubles both. For physics the
    // running totals of 0.01, 0.02 and 0.07 s give 0, 1 and 3 steps, so the routine sleeps through
    // frame 1 and wakes twice in frame 3.
    const WaitCase cases[] = {
        {"game seconds",
         WaitSeconds(0.1),
         1,
         Frames(10, 0.02f),
         {"frame 5 after its frame step", "frame 10 after its frame step"}},
        {"game seconds at half speed",
         WaitSeconds(0.1),
         0.5f,
         Frames(20, 0.02f),
         {"frame 10 after its frame step", "frame 20 after its frame step"}},
        {"game seconds while paused", WaitSeconds(0.1), 0, Frames(50, 0.02f), {}},
        {"real seconds while paused",
         WaitRealSeconds(0.1),
         0,
         Frames(10, 0.02f),
         {"frame 5 after its frame step", "frame 10 after its frame step"}},
        {"zero game seconds",
         WaitSeconds(0),
         1,
         Frames(2, 0.02f),
         {"frame 1 after its frame step", "frame 2 after its frame step"}},
        {"next frame",
         NextFrame(),
         1,
         Frames(2, 0.02f),
         {"frame 1 after its frame step", "frame 2 after its frame step"}},
        {"next frame while paused",
         NextFrame(),
         0,
         Frames(2, 0.02f),
         {"frame 1 after its frame step", "frame 2 after its frame step"}},
        {"next physics step",
         NextPhysicsStep(),
         1,
         {0.01f, 0.01f, 0.05f},
         {"frame 2 after physics step 1", "frame 3 after physics step 2",
          "frame 3 after physics step 3"}},
        {"next physics step while paused", NextPhysicsStep(), 0, Frames(10, 0.02f), {}},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        TestWorld world;
        auto host = MakeHost(world, "host");
        world->GetTime().SetTimeScale(c.timeScale);
        // The handle is true because the routine is still waiting when the start returns.
        EXPECT_TRUE(host->StartRoutine(NoteEveryWait(c.wait, *host, journal)));
        EXPECT_EQ(journal, Journal{"first segment"}) << "the first segment runs inside the start";
        journal.clear();
        for (float seconds : c.frames)
            world->Step(seconds);
        EXPECT_EQ(journal, c.resumes);
    }
}

TEST(Routines, AWaitBegunDuringAFrameEndsInTheNextFrameNotThisOne) {
    const std::pair<const char*, RoutineWaitAwaiter> cases[] = {
        {"next frame", NextFrame()},
        {"zero game seconds", WaitSeconds(0)},
        {"zero real seconds", WaitRealSeconds(0)},
    };
    for (const auto& [name, wait] : cases) {
        SCOPED_TRACE(name);
        Journal journal;
        TestWorld world;
        auto host = MakeHost(world, "host");
        // The wait is copied with an initialiser because a structured binding cannot be captured
        // directly in C++17.
        host->duringFrameStep = [&, wait = wait](Host& self) {
            // The callback runs in all three frames but starts the routine in the first alone.
            // That start falls before the point in the frame where routines wake, so a wait of
            // zero length could end too early here; the journal must hold no entry for frame 1
            // beyond the first segment.
            if (self.lastFrameStep == 1) self.StartRoutine(NoteEveryWait(wait, self, journal));
        };
        world.Run(3);
        EXPECT_EQ(journal, (Journal{"first segment", "frame 2 after its frame step",
                                    "frame 3 after its frame step"}));
    }
}

// Everything that ends a routine from outside it. Routines a and b belong to one behaviour,
// routine c to another on a separate object.
struct Objects {
    Ref<SceneObject> parent;
    Ref<Host> host;
    Ref<Host> other;
    // The routine the "stopping one" case ends. It is filled in after the start, so the action can
    // reach it through this struct.
    RoutineHandle a;
};

struct EndCase {
    const char* name;
    std::function<void(World&, Objects&)> end;
    // False when the action is aimed at routine a alone and its sibling on the same behaviour must
    // run on.
    bool endsB;
};

TEST(Routines, EndWhenStoppedDeactivatedOrDestroyedAndStayEnded) {
    const EndCase cases[] = {
        {"stopping one", [](World&, Objects& o) { o.host->StopRoutine(o.a); }, false},
        {"stopping all", [](World&, Objects& o) { o.host->StopAllRoutines(); }, true},
        {"deactivating the object", [](World&, Objects& o) { o.host->Owner().SetActive(false); },
         true},
        {"deactivating the parent", [](World&, Objects& o) { o.parent->SetActive(false); }, true},
        {"destroying the object", [](World& w, Objects& o) { w.Destroy(o.host->Owner()); }, true},
        {"destroying the behaviour", [](World& w, Objects& o) { w.Destroy(*o.host); }, true},
        {"destroying the parent", [](World& w, Objects& o) { w.Destroy(*o.parent); }, true},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared ahead of the world so that they outlive it: routines still running at the end
        // of a pass add to these counts when they are torn down with the world.
        Tally a, b, other;
        TestWorld world;
        Objects o;
        o.parent = world->CreateObject("parent");
        o.host = MakeHost(world, "host", o.parent);
        o.other = MakeHost(world, "other");
        o.a = o.host->StartRoutine(Tick(a));
        const RoutineHandle handleB = o.host->StartRoutine(Tick(b));
        o.other->StartRoutine(Tick(other));
        // One frame before the end, so that each routine has ticked once and is suspended in a
        // wait when it is stopped.
        world.Run(1);

        c.end(*world, o);
        EXPECT_FALSE(world->Routines().IsRunning(o.a));
        EXPECT_EQ(world->Routines().IsRunning(handleB), !c.endsB);
        // Checked before another frame runs, so freeing may not be put off to the next cleanup.
        EXPECT_EQ(a.endings, 1) << "the stopped routine's frame is freed at once";
        world.Run(2);
        // Switching the objects back on must not revive what deactivation ended. The references
        // test false once their objects are destroyed, so those cases skip this.
        if (o.parent) o.parent->SetActive(true);
        if (o.host) o.host->Owner().SetActive(true);
        world.Run(2);

        EXPECT_EQ(a.ticks, 1);
        // A survivor ticks in 1 + 2 + 2 = 5 frames, while an ended routine stays at the single
        // tick from before the end.
        EXPECT_EQ(b.ticks, c.endsB ? 1 : 5);
        EXPECT_EQ(b.endings, c.endsB ? 1 : 0);
        EXPECT_EQ(other.ticks, 5) << "another behaviour's routine is untouched";
        // The other host's routine is left in each case, and b is left with it when it was not
        // ended.
        EXPECT_EQ(world->Routines().Count(), c.endsB ? 1 : 2);
    }
}

// Everything a routine may do to end itself while its own code runs.
struct SelfEndCase {
    const char* name;
    std::function<void(Host&)> end;
    // When true the action runs inside StartRoutine, before a handle has been returned. The case
    // that uses the host's own handle therefore cannot be combined with it.
    bool inFirstSegment;
};

Routine EndItself(Host& host, const SelfEndCase& c, Journal& journal, Tally& tally) {
    OnExit exit{tally.endings};
    // Skipping this wait keeps the ending inside the start call; otherwise it happens on waking in
    // frame 1.
    if (!c.inFirstSegment) co_await NextFrame();
    // The coroutine is still executing here, so its frame cannot be freed yet. The line after must
    // run normally, and the wait that follows is where the routine goes away without resuming.
    c.end(host);
    journal.push_back("rest of the segment");
    co_await NextFrame();
    journal.push_back("resumed after ending itself");
}

TEST(Routines, ARoutineCanEndItselfWhileItRuns) {
    const SelfEndCase cases[] = {
        {"stopping its handle", [](Host& h) { h.StopRoutine(h.own); }, false},
        {"stopping all", [](Host& h) { h.StopAllRoutines(); }, false},
        {"stopping all in the first segment", [](Host& h) { h.StopAllRoutines(); }, true},
        {"deactivating its object", [](Host& h) { h.Owner().SetActive(false); }, false},
        {"destroying its object", [](Host& h) { h.GetWorld().Destroy(h.Owner()); }, false},
        {"destroying its object in the first segment",
         [](Host& h) { h.GetWorld().Destroy(h.Owner()); }, true},
        {"destroying its behaviour", [](Host& h) { h.GetWorld().Destroy(h); }, false},
    };
    for (const SelfEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        Tally tally;
        TestWorld world;
        Host& host = *MakeHost(world, "host");  // stays readable until the frame's cleanup
        host.own = host.StartRoutine(EndItself(host, c, journal, tally));
        // A routine that ended inside its start gives an empty handle, as there is nothing left to
        // stop.
        EXPECT_EQ(static_cast<bool>(host.own), !c.inFirstSegment);
        // In the destroying cases the host is gone after this, so the checks below read the
        // journal, the tally and the world but never the host.
        world.Run(3);
        EXPECT_EQ(journal, Journal{"rest of the segment"}) << "it ends at its next wait";
        EXPECT_EQ(tally.endings, 1);
        EXPECT_EQ(world->Routines().Count(), 0);
    }
}

// With zero frames the child never suspends, so whoever awaits it goes on within the same call.
Routine Child(int frames, Journal& journal, Tally& tally) {
    OnExit exit{tally.endings};
    journal.push_back("child starts");
    for (int i = 0; i < frames; ++i)
        co_await NextFrame();
    journal.push_back("child ends");
}

Routine Parent(Host& host, Journal& journal, Tally& parent, Tally& child) {
    OnExit exit{parent.endings};
    journal.push_back("parent starts");
    co_await Child(2, journal, child);
    // The moment is recorded to show that the parent wakes in the very frame its child ended,
    // without losing one more.
    journal.push_back("parent resumes in " + host.Moment());
    co_await Child(0, journal, child);
    journal.push_back("parent ends");
}

TEST(Routines, AwaitingARoutineResumesWhenItEndsAndStoppingTearsDownBoth) {
    Journal journal;
    Tally parent, child;
    TestWorld world;
    auto host = MakeHost(world, "host");
    host->StartRoutine(Parent(*host, journal, parent, child));
    EXPECT_EQ(journal, (Journal{"parent starts", "child starts"}));
    // The first child waits through frames 1 and 2. Its end, the parent's resumption, the whole
    // second child and the parent's end then all fall in frame 2, and the third frame shows that
    // nothing more happens.
    world.Run(3);
    EXPECT_EQ(journal, (Journal{"parent starts", "child starts", "child ends",
                                "parent resumes in frame 2 after its frame step", "child starts",
                                "child ends", "parent ends"}));
    EXPECT_EQ(parent.endings, 1);
    EXPECT_EQ(child.endings, 2);

    journal.clear();
    const RoutineHandle handle = host->StartRoutine(Parent(*host, journal, parent, child));
    // One frame of the child's two, so both levels are suspended when the handle is stopped.
    world.Run(1);
    host->StopRoutine(handle);
    EXPECT_EQ(parent.endings, 2);
    // Two endings from the first run and one from this: the second child was never started.
    EXPECT_EQ(child.endings, 3) << "the awaited child goes with its parent";
    world.Run(3);
    EXPECT_EQ(journal, (Journal{"parent starts", "child starts"}));
    EXPECT_EQ(world->Routines().Count(), 0);
}

Routine Failing(Journal& journal, Tally& tally) {
    OnExit exit{tally.endings};
    co_await NextFrame();
    journal.push_back("child fails");
    // Thrown after a wait, so it leaves from a resumption inside the frame loop and not from
    // StartRoutine.
    throw std::runtime_error("broken");
}

Routine AwaitFailing(Journal& journal, Tally& parent, Tally& child) {
    OnExit exit{parent.endings};
    // The failure must end this level here too. Its guard still counts an ending, but the line
    // below may not run.
    co_await Failing(journal, child);
    journal.push_back("parent goes on after its child failed");
}

TEST(Routines, AFailingChildStopsItsParentWithALoggedError) {
    Journal journal;
    Tally parent, child;
    TestWorld world;
    auto host = MakeHost(world, "host");
    host->StartRoutine(AwaitFailing(journal, parent, child));
    // The child fails in frame 1. The second frame shows that the exception did not escape the
    // loop and that the parent is not woken later.
    world.Run(2);
    EXPECT_EQ(journal, Journal{"child fails"});
    EXPECT_TRUE(world.log->Contains(LogLevel::Error, "failed with an exception"));
    EXPECT_EQ(parent.endings, 1);
    EXPECT_EQ(child.endings, 1);
    EXPECT_EQ(world->Routines().Count(), 0);
}

// Three levels: an outer routine awaits a middle one twice, which awaits a child each time.
// Every level's end resumes the one above it (on the web by a plain call, there being no tail
// calls there), so a chain of ends must run on in order within the moment its innermost one ended.
Routine Middle(int childFrames, Journal& journal, Tally& middle, Tally& child) {
    OnExit exit{middle.endings};
    journal.push_back("middle starts");
    co_await Child(childFrames, journal, child);
    journal.push_back("middle ends");
}

Routine Outer(int firstChildFrames, Journal& journal, Tally& outer, Tally& middle, Tally& child) {
    OnExit exit{outer.endings};
    journal.push_back("outer starts");
    co_await Middle(firstChildFrames, journal, middle, child);
    journal.push_back("outer resumes");
    // The second pass uses no waiting at all, so it must finish in the same moment the outer
    // routine resumes, whatever the first pass waited for.
    co_await Middle(0, journal, middle, child);
    journal.push_back("outer ends");
}

TEST(Routines, NestedAwaitsResumeEveryLevelInOrderWhenTheInnermostEnds) {
    // With 0 the whole chain runs inside StartRoutine, ahead of any frame step. With 1 the
    // innermost child wakes after frame step 1, and the rest follows before frame step 2.
    const std::pair<int, Journal> cases[] = {
        {0,
         {"outer starts", "middle starts", "child starts", "child ends", "middle ends",
          "outer resumes", "middle starts", "child starts", "child ends", "middle ends",
          "outer ends", "frame step 1", "frame step 2"}},
        {1,
         {"outer starts", "middle starts", "child starts", "frame step 1", "child ends",
          "middle ends", "outer resumes", "middle starts", "child starts", "child ends",
          "middle ends", "outer ends", "frame step 2"}},
    };
    for (const auto& [childFrames, expected] : cases) {
        SCOPED_TRACE(childFrames);
        Journal journal;
        Tally outer, middle, child;
        TestWorld world;
        auto host = MakeHost(world, "host");
        // Frame steps go into the same journal, which fixes where between them each level resumed.
        host->duringFrameStep = [&](Host& self) {
            journal.push_back("frame step " + std::to_string(self.lastFrameStep));
        };
        const RoutineHandle handle =
            host->StartRoutine(Outer(childFrames, journal, outer, middle, child));
        // Without waits the routine is already over when the start returns, so its handle is
        // empty.
        EXPECT_EQ(static_cast<bool>(handle), childFrames > 0);
        world.Run(2);
        EXPECT_EQ(journal, expected);
        EXPECT_EQ(outer.endings, 1);
        EXPECT_EQ(middle.endings, 2);
        EXPECT_EQ(child.endings, 2);
        EXPECT_EQ(world->Routines().Count(), 0);
    }

    // Torn down while all three wait: each level's frame goes.
    Journal journal;
    Tally outer, middle, child;
    TestWorld world;
    auto host = MakeHost(world, "host");
    host->StartRoutine(Outer(3, journal, outer, middle, child));
    world.Run(1);
    world->Destroy(host->Owner());
    // One ending per level, straight after the call: destroying the object must free the nested
    // frames without running another frame.
    EXPECT_EQ(outer.endings + middle.endings + child.endings, 3);
    // With the frame before, that makes five, more than the three the child was waiting for, so a
    // level left alive would have written to the journal.
    world.Run(4);
    EXPECT_EQ(journal, (Journal{"outer starts", "middle starts", "child starts"}));
    EXPECT_EQ(world->Routines().Count(), 0);
}

// What the innermost of three nested routines may do to end the whole routine, after which it
// returns at once, with no wait between: neither level above it may go on.
struct NestedEndCase {
    const char* name;
    std::function<void(Host&)> end;
    bool inFirstSegment;
    // True when the action throws: the child then never reaches its last line, and an error must
    // be logged.
    bool fails;
};

Routine EndsFromInside(Host& host, const NestedEndCase& c, Journal& journal, Tally& tally) {
    OnExit exit{tally.endings};
    if (!c.inFirstSegment) co_await NextFrame();
    c.end(host);
    journal.push_back("child returns");
}

// The three levels share one tally, so a full teardown shows as three endings.
Routine AwaitsEnding(Host& host, const NestedEndCase& c, Journal& journal, Tally& tally) {
    OnExit exit{tally.endings};
    co_await EndsFromInside(host, c, journal, tally);
    journal.push_back("a level above goes on");
}

Routine AwaitsAwaitsEnding(Host& host, const NestedEndCase& c, Journal& journal, Tally& tally) {
    OnExit exit{tally.endings};
    co_await AwaitsEnding(host, c, journal, tally);
    journal.push_back("the outermost goes on");
}

TEST(Routines, ANestedRoutineThatEndsItsRoutineAndReturnsEndsEveryLevel) {
    const auto fail = [](Host&) { throw std::runtime_error("broken"); };
    const NestedEndCase cases[] = {
        {"stopping all in the first segment", [](Host& h) { h.StopAllRoutines(); }, true, false},
        {"stopping all", [](Host& h) { h.StopAllRoutines(); }, false, false},
        {"stopping its handle", [](Host& h) { h.StopRoutine(h.own); }, false, false},
        {"destroying its object in the first segment",
         [](Host& h) { h.GetWorld().Destroy(h.Owner()); }, true, false},
        {"destroying its object", [](Host& h) { h.GetWorld().Destroy(h.Owner()); }, false, false},
        {"failing in the first segment", fail, true, true},
        {"failing", fail, false, true},
    };
    for (const NestedEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        Tally tally;
        TestWorld world;
        Host& host = *MakeHost(world, "host");  // stays readable until the frame's cleanup
        // The handle covers the outermost routine, yet the innermost uses it through the host, so
        // stopping it ends the chain from within.
        host.own = host.StartRoutine(AwaitsAwaitsEnding(host, c, journal, tally));
        EXPECT_EQ(static_cast<bool>(host.own), !c.inFirstSegment);
        world.Run(3);
        EXPECT_EQ(journal, c.fails ? Journal{} : Journal{"child returns"});
        EXPECT_EQ(world.log->Contains(LogLevel::Error, "failed with an exception"), c.fails);
        // Each level is freed once: two would mean a leaked frame.
        EXPECT_EQ(tally.endings, 3);
        EXPECT_EQ(world->Routines().Count(), 0);
    }
}

// Starts a routine on the host when the routine's frame is torn down, as a scope guard that
// restores something with a routine would.
struct StartOnExit {
    Host& host;
    Tally& tally;
    // Runs while StopRoutine is still tearing the old routine down, so the list of routines must
    // stand being added to at that point. The host and the tally must still be alive.
    ~StartOnExit() { host.StartRoutine(Tick(tally)); }
};

Routine StartsAnotherWhenTornDown(Host& host, Tally& next) {
    StartOnExit guard{host, next};
    for (;;)
        co_await NextFrame();
}

TEST(Routines, ARoutineStartedWhileAnotherIsTornDownRuns) {
    Tally next;
    TestWorld world;
    auto host = MakeHost(world, "host");
    host->StopRoutine(host->StartRoutine(StartsAnotherWhenTornDown(*host, next)));
    // The stopped routine is gone, and the one left is the routine its guard started.
    EXPECT_EQ(world->Routines().Count(), 1);
    world.Run(2);
    EXPECT_EQ(next.ticks, 2);
}

TEST(Routines, StartingOnAnInactiveObjectLogsAnErrorAndRunsNothing) {
    // The flag chooses which object is switched off. An inactive parent must count just as much as
    // the object itself.
    const std::pair<const char*, bool> cases[] = {{"inactive object", false},
                                                  {"inactive parent", true}};
    for (const auto& [name, viaParent] : cases) {
        SCOPED_TRACE(name);
        Journal journal;
        TestWorld world;
        auto parent = world->CreateObject("parent");
        auto host = MakeHost(world, "host", parent);
        (viaParent ? *parent : host->Owner()).SetActive(false);
        EXPECT_FALSE(host->StartRoutine(NoteEveryWait(NextFrame(), *host, journal)));
        EXPECT_TRUE(world.log->Contains(LogLevel::Error, "could not start"));
        EXPECT_EQ(world->Routines().Count(), 0);
        // Both objects are switched on whichever case it is, to show that the refused start is not
        // kept and carried out later.
        parent->SetActive(true);
        host->Owner().SetActive(true);
        world.Run(2);
        EXPECT_TRUE(journal.empty());
    }
}

}  // namespace
}  // namespace nf::test

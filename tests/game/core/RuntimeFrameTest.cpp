/*
 * Tests the runtime pieces the game's classes build on: the singleton base, the event channel and
 * the template-copying factory. Each test makes its own world with small helper classes, so no
 * game assets are involved. The singleton tests follow one instance through creation, access on
 * demand, destruction and a scene load. The event tests register actions on a channel and raise
 * it, with attention to order, duplicates and listeners that vanish. The factory test compares a
 * copy with its template.
 */
#include <gtest/gtest.h>

#include "game/common/EventSystemSO.h"
#include "game/common/GenericFactory.h"
#include "game/common/Singleton.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::test::TestWorld;

class TestManager : public Singleton<TestManager> {
    NF_OBJECT(TestManager, Singleton<TestManager>)

public:
    int created = 0;

protected:
    // Runs the base class's creation step first and then counts, so a test can tell that an object
    // was created exactly once.
    void OnCreate() override {
        Singleton<TestManager>::OnCreate();
        ++created;
    }
};

TEST(Singleton, FirstCreatedIsTheInstanceAndASecondStaysUnregistered) {
    TestWorld world;
    auto first = world->CreateObject("first")->AddComponent<TestManager>();
    auto second = world->CreateObject("second")->AddComponent<TestManager>();
    EXPECT_EQ(&TestManager::Instance(), first.Get());
    // A duplicate stays alive and active; it is merely not the one that Instance returns, and a
    // warning names its object.
    EXPECT_TRUE(second) << "no duplicate is destroyed";
    EXPECT_TRUE(second->Owner().ActiveInHierarchy());
    EXPECT_TRUE(world.log->Contains(nf::LogLevel::Warning, "A second TestManager on \"second\""));
}

TEST(Singleton, MadeOnDemandAsARootObjectNamedAfterTheClass) {
    TestWorld world;
    TestManager& made = TestManager::Instance();
    EXPECT_EQ(made.Owner().Name(), "TestManager");
    EXPECT_FALSE(made.Owner().Parent());
    // Creation on demand must run the creation step once, and the second access below must find
    // the same object instead of making another.
    EXPECT_EQ(made.created, 1);
    EXPECT_EQ(&TestManager::Instance(), &made);
    EXPECT_TRUE(world.log->Contains(nf::LogLevel::Warning, "No TestManager in the scene"));
}

TEST(Singleton, DestroyedInstanceIsReplacedOnNextAccess) {
    TestWorld world;
    auto first = world->CreateObject("first")->AddComponent<TestManager>();
    // Stands by unregistered until the first is destroyed; the next access then picks it up
    // instead of making a new object.
    auto standby = world->CreateObject("standby")->AddComponent<TestManager>();
    world->Destroy(first->Owner());
    EXPECT_EQ(&TestManager::Instance(), standby.Get()) << "the next one in the scene is found";
}

TEST(Singleton, InstancesBelongToTheirWorld) {
    {
        // The inner scope ends this world before the next one is made, so an instance pointer kept
        // from it would dangle.
        TestWorld world;
        TestManager::Instance();
    }
    TestWorld world;
    // Checked before Instance is called, because that call itself adds a root object.
    EXPECT_EQ(world->RootCount(), 0) << "nothing leaks from the previous world";
    EXPECT_EQ(&TestManager::Instance().Owner().GetWorld(), &*world);
}

TEST(Singleton, DontDestroyMovesANestedInstanceToTheRootAndKeepsIt) {
    TestWorld world;
    auto holder = world->CreateObject("holder");
    // An inactive parent holds back the activation of its children, which leaves time to set
    // dontDestroy after the component is added.
    holder->SetActive(false);
    auto object = world->CreateObject("manager", holder);
    auto manager = object->AddComponent<TestManager>();
    manager->dontDestroy = true;  // authored before the object first activates
    holder->SetActive(true);
    EXPECT_FALSE(object->Parent());
    EXPECT_TRUE(object->KeptAcrossLoads());
    // An empty scene is loaded: the holder goes with the old one, while the manager survives
    // because it was moved out from under it.
    world->LoadScene([](nf::World&) {});
    EXPECT_TRUE(manager);
    EXPECT_FALSE(holder);
    EXPECT_EQ(&TestManager::Instance(), manager.Get());
}

class Listener : public nf::Behaviour {
    NF_OBJECT(Listener, nf::Behaviour)

public:
    void Heard() { ++heard; }
    void HeardCircle(CirclesOfHell circle) {
        ++heard;
        circles.push_back(circle);
    }
    // Takes its own registration off the channel while that channel is still calling its
    // listeners. The channel pointer must be set beforehand.
    void RemoveSelf(CirclesOfHell) {
        ++heard;
        channel->SafeAreaChangedRemoveListner(Circle<&Listener::RemoveSelf>(*this));
    }
    // Builds a fresh action at each call. Removal still works with such a copy, so registrations
    // are matched by object and method, not by the action object itself.
    template <auto Method>
    static nf::ActionWith<CirclesOfHell> Circle(Listener& listener) {
        return nf::ActionWith<CirclesOfHell>::Of<Method>(listener);
    }
    int heard = 0;
    std::vector<CirclesOfHell> circles;
    EventSystemSO* channel = nullptr;
};

TEST(EventSystemSO, ListenersRunOncePerRegistrationInOrder) {
    TestWorld world;
    EventSystemSO channel;
    auto a = world->CreateObject("a")->AddComponent<Listener>();
    auto b = world->CreateObject("b")->AddComponent<Listener>();

    // Raising with no listeners must be harmless and must not create the list; the same holds for
    // removing a listener that was never added.
    channel.OnSafeAreaChanged(CirclesOfHell::Second);
    EXPECT_FALSE(channel.safeAreaChanged) << "raising before anyone listened creates no list";
    channel.SafeAreaChangedRemoveListner(Listener::Circle<&Listener::HeardCircle>(*a));
    EXPECT_FALSE(channel.safeAreaChanged);

    channel.SafeAreaChangedAddListner(Listener::Circle<&Listener::HeardCircle>(*a));
    // The same action is added twice on purpose: duplicates are kept, so one raise is heard twice.
    channel.SafeAreaChangedAddListner(Listener::Circle<&Listener::HeardCircle>(*a));
    channel.EchoOfSoulRaisedAddListner(nf::Action::Of<&Listener::Heard>(*b));
    channel.OnSafeAreaChanged(CirclesOfHell::Fourth);
    EXPECT_EQ(a->heard, 2);
    EXPECT_EQ(b->heard, 0) << "the two events keep separate lists";
    channel.OnEchoOfSoulRaised();
    EXPECT_EQ(b->heard, 1);

    channel.SafeAreaChangedRemoveListner(Listener::Circle<&Listener::HeardCircle>(*a));
    channel.OnSafeAreaChanged(CirclesOfHell::Ninth);
    // Two calls from the first raise plus one from the second make 3; dropping both registrations
    // would have left it at 2.
    EXPECT_EQ(a->heard, 3) << "removing drops one registration";
    EXPECT_EQ(a->circles, (std::vector<CirclesOfHell>{CirclesOfHell::Fourth, CirclesOfHell::Fourth,
                                                      CirclesOfHell::Ninth}))
        << "every listener hears the circle the game changed to";
}

TEST(EventSystemSO, ListenerRemovingItselfAndDestroyedListenersAreSafe) {
    TestWorld world;
    EventSystemSO channel;
    auto a = world->CreateObject("a")->AddComponent<Listener>();
    auto gone = world->CreateObject("gone")->AddComponent<Listener>();
    auto b = world->CreateObject("b")->AddComponent<Listener>();
    a->channel = &channel;
    channel.SafeAreaChangedAddListner(Listener::Circle<&Listener::RemoveSelf>(*a));
    channel.SafeAreaChangedAddListner(Listener::Circle<&Listener::HeardCircle>(*gone));
    channel.SafeAreaChangedAddListner(Listener::Circle<&Listener::HeardCircle>(*b));
    // The registration stays on the channel after its object is gone, placed between two living
    // listeners to show that the raise passes over it and goes on.
    world->Destroy(gone->Owner());
    channel.OnSafeAreaChanged(CirclesOfHell::First);
    // In the first raise the self-removing listener is heard and the last one still gets its turn;
    // in the second only the last is left. That gives 1 and 2.
    channel.OnSafeAreaChanged(CirclesOfHell::First);
    EXPECT_EQ(a->heard, 1);
    EXPECT_EQ(b->heard, 2);
    EXPECT_TRUE(world.log->Contains(nf::LogLevel::Warning, "belongs to a destroyed object"));
}

class Critter : public nf::Behaviour {
    NF_OBJECT(Critter, nf::Behaviour)
};

class CritterFactory : public GenericFactory<Critter> {
    NF_OBJECT(CritterFactory, GenericFactory<Critter>)
};

TEST(GenericFactory, CopiesTheTemplateAtItsOwnPlacementWithNoParent) {
    TestWorld world;
    auto templ = world->CreateTemplate("Critter");
    templ->GetTransform().SetPosition({2, 3, 10});
    templ->GetTransform().SetRotation(45);
    // A child object, to show that the copy takes the whole tree and not just the object with the
    // component.
    world->CreateObject("eye", templ);
    auto factory = world->CreateObject("factory")->AddComponent<CritterFactory>();
    factory->template_ = templ->AddComponent<Critter>();

    auto made = factory->GetNewInstance();
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->Owner().IsTemplate());
    EXPECT_FALSE(made->Owner().Parent());
    // Position and rotation come from the template unchanged, and the factory's own object doesn't
    // become the parent.
    EXPECT_EQ(made->Owner().GetTransform().Position(), (nf::Vec3{2, 3, 10}));
    EXPECT_FLOAT_EQ(made->Owner().GetTransform().Rotation(), 45);
    EXPECT_TRUE(made->Owner().FindChild("eye"));
    EXPECT_NE(factory->GetNewInstance(), made) << "every call makes a new copy";

    // Without a template the factory returns an empty reference and logs an error, so callers have
    // to check the result.
    factory->template_ = nullptr;
    EXPECT_FALSE(factory->GetNewInstance());
    EXPECT_TRUE(world.log->Contains(nf::LogLevel::Error, "has no template to copy"));
}

}  // namespace
}  // namespace ninefold

// The engine core against its goals: copying a layer template and destroying the copy within
// 50 µs, a frame step within 20 ns per behaviour, a routine resume within 100 ns. The per_*
// counters print the time of one copy, one behaviour's step, one resume.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

// Stand-ins for the parts a layer is made of, with the kinds of fields the real ones carry.
class Look : public nf::Component {
    NF_OBJECT(Look, nf::Component)

public:
    static void Reflect(nf::TypeBuilder<Look>& type) {
        type.Field("sprite", &Look::sprite)
            .Field("color", &Look::color)
            .Field("flipX", &Look::flipX)
            .Field("sortingOrder", &Look::sortingOrder);
    }
    std::string sprite;
    nf::Color color;
    bool flipX = false;
    int sortingOrder = 0;
};

class Shape : public nf::Component {
    NF_OBJECT(Shape, nf::Component)

public:
    static void Reflect(nf::TypeBuilder<Shape>& type) {
        type.Field("size", &Shape::size)
            .Field("isTrigger", &Shape::isTrigger)
            .Field("oneWay", &Shape::oneWay);
    }
    nf::Vec2 size;
    bool isTrigger = false;
    bool oneWay = false;
};

class Platform : public nf::Behaviour {
    NF_OBJECT(Platform, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<Platform>& type) {
        type.Field("jumpForce", &Platform::jumpForce)
            .Field("next", &Platform::next)
            .Field("sprites", &Platform::sprites);
    }
    float jumpForce = 10;
    nf::Ref<nf::SceneObject> next;
    std::vector<std::string> sprites;
};

class Obstacle : public nf::Behaviour {
    NF_OBJECT(Obstacle, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<Obstacle>& type) {
        type.Field("speed", &Obstacle::speed).Field("restsOn", &Obstacle::restsOn);
    }
    float speed = 1;
    nf::Ref<nf::SceneObject> restsOn;

protected:
    // The 0.016 is a constant rather than the world's frame time, so at the default speed of 1
    // each call shifts the object by 0.016 units, even in a world whose time scale is 0.
    void OnFrame() override { GetTransform().Translate({speed * 0.016f, 0, 0}); }
};

class Soul : public nf::Behaviour {
    NF_OBJECT(Soul, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<Soul>& type) {
        type.Field("value", &Soul::value).Field("neighbour", &Soul::neighbour);
    }
    int value = 1;
    nf::Ref<nf::SceneObject> neighbour;

protected:
    void OnFrame() override { ++frames; }

private:
    // Left out of Reflect, unlike value and neighbour: it is a running count, not a setting of the
    // layer.
    int frames = 0;
};

class LayerRoot : public nf::Behaviour {
    NF_OBJECT(LayerRoot, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<LayerRoot>& type) {
        type.Field("layerHeight", &LayerRoot::layerHeight).Field("souls", &LayerRoot::souls);
    }
    float layerHeight = 5;
    std::vector<nf::Ref<Soul>> souls;
};

// Console logging is turned off so that writing to it does not end up in the timings; the other
// options keep their defaults.
nf::WorldOptions Quiet() {
    nf::WorldOptions options;
    options.consoleLog = false;
    return options;
}

// Frames of the benchmarks run with the time scale at 0, so no physics steps mix in.
constexpr float kFrameSeconds = 1.0f / 60;

// Eight platforms, each pointing at the next, an obstacle resting on one and three souls.
nf::Ref<nf::SceneObject> BuildLayer(nf::World& world) {
    // Everything below is created under this template, which ends up as 13 objects: the layer
    // itself, eight platforms, one obstacle and three souls. Changing that number changes what
    // per_copy measures.
    auto layer = world.CreateTemplate("Layer");
    auto root = layer->AddComponent<LayerRoot>();
    std::vector<nf::Ref<Platform>> platforms;
    for (int i = 0; i < 8; ++i) {
        auto object = world.CreateObject("Platform", layer);
        // Three columns at x = -1.5, 0 and 1.5, each platform 0.6 above the one before, from y =
        // -2.4 up to 1.8. Platform 4, for example, has 4 % 3 - 1 = 0 and 2.4 - 2.4 = 0, so it sits
        // at the origin.
        object->GetTransform().SetLocalPosition({(i % 3 - 1) * 1.5f, i * 0.6f - 2.4f, 0});
        auto look = object->AddComponent<Look>();
        look->sprite = "platform_first";
        look->sortingOrder = 2;
        auto shape = object->AddComponent<Shape>();
        shape->size = {2.2f, 0.35f};
        shape->oneWay = true;
        auto platform = object->AddComponent<Platform>();
        platform->sprites = {"platform_first", "platform_second", "platform_broken"};
        // The link is set from the following platform's turn, once that object exists, so the
        // eighth platform's next stays unset.
        if (!platforms.empty()) platforms.back()->next = object;
        platforms.push_back(platform);
    }
    auto obstacle = world.CreateObject("Obstacle", layer);
    obstacle->AddComponent<Look>()->sprite = "obstacle";
    obstacle->AddComponent<Shape>()->size = {0.8f, 0.8f};
    // Index 3 needs the loop above to make at least four platforms. restsOn refers to a scene
    // object, hence the owner and not the component.
    obstacle->AddComponent<Obstacle>()->restsOn = platforms[3]->Owner();
    // Starts the chain of neighbours: the first soul points at the obstacle, the second at the
    // first soul, the third at the second.
    nf::Ref<nf::SceneObject> previous = obstacle;
    for (int i = 0; i < 3; ++i) {
        auto object = world.CreateObject("Soul", layer);
        object->GetTransform().SetLocalPosition({1.2f, i * 1.5f - 1.5f, 0});
        object->AddComponent<Look>()->sprite = "soul";
        auto shape = object->AddComponent<Shape>();
        shape->size = {0.6f, 0.6f};
        shape->isTrigger = true;
        auto soul = object->AddComponent<Soul>();
        soul->neighbour = previous;
        root->souls.push_back(soul);
        previous = object;
    }
    return layer;
}

void BM_LayerCopyAndDestroy(benchmark::State& state) {
    nf::World world(Quiet());
    world.GetTime().SetTimeScale(0);
    const auto layer = BuildLayer(world);
    float y = 0;
    for (auto _ : state) {
        auto copy = world.Instantiate(*layer, nf::Vec3{0, y, 0}, 0);
        world.Destroy(*copy);
        // The step is inside the timed loop, so per_copy covers one frame of the world as well as
        // the copying and the destroying.
        world.Step(kFrameSeconds);
        y += 5;
    }
    // The rate flag multiplies the value by the iterations and divides by the elapsed time; the
    // invert flag turns that into seconds per copy. 1000 iterations in 0.05 s give 50 µs.
    state.counters["per_copy"] = benchmark::Counter(
        1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LayerCopyAndDestroy);

class Ticker : public nf::Behaviour {
    NF_OBJECT(Ticker, nf::Behaviour)

public:
    int frames = 0;

protected:
    void OnFrame() override { ++frames; }
};

void BM_FrameSteps(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    nf::World world(Quiet());
    world.GetTime().SetTimeScale(0);
    for (int i = 0; i < count; ++i)
        world.CreateObject("ticker")->AddComponent<Ticker>();
    world.Step(kFrameSeconds);  // the first activations
    for (auto _ : state)
        world.Step(kFrameSeconds);
    // The same sum with count items per iteration: a step of 200 µs over 10000 behaviours shows as
    // 20 ns.
    state.counters["per_behaviour"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameSteps)->Arg(10000);

// Never finishes by itself, so a routine started from it keeps waiting for the next frame until it
// is stopped or its world goes away.
nf::Routine EveryFrame() {
    for (;;)
        co_await nf::NextFrame();
}

// A hundred behaviours with a hundred routines each; they have no frame step of their own.
std::vector<nf::Ref<nf::Behaviour>> MakeOwners(nf::World& world) {
    std::vector<nf::Ref<nf::Behaviour>> owners;
    for (int i = 0; i < 100; ++i)
        owners.push_back(world.CreateObject("owner")->AddComponent<nf::Behaviour>());
    return owners;
}

void BM_RoutineResume(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    nf::World world(Quiet());
    world.GetTime().SetTimeScale(0);
    const auto owners = MakeOwners(world);
    // The remainder deals the routines out in turn: with 10000 of them and 100 owners, routine 250
    // goes to owner 50 and each owner gets 100.
    for (int i = 0; i < count; ++i)
        owners[i % owners.size()]->StartRoutine(EveryFrame());
    // Run before timing starts, so that the first step after the routines are started is not
    // measured.
    world.Step(kFrameSeconds);
    for (auto _ : state)
        world.Step(kFrameSeconds);
    state.counters["per_resume"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(10000);

// The world is never stepped here, so no frame passes for the routines, and the time scale can
// stay as it is.
void BM_RoutineStartAndStop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    nf::World world(Quiet());
    const auto owners = MakeOwners(world);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            owners[i % owners.size()]->StartRoutine(EveryFrame());
        // Stopping them in every iteration keeps routines from piling up, so each pass starts from
        // owners with none running. A hundred calls end all 10000.
        for (const auto& owner : owners)
            owner->StopAllRoutines();
    }
    // One unit here is a start and a stop together, with the stopping cost of each owner shared
    // among its routines.
    state.counters["per_routine"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineStartAndStop)->Arg(10000);

}  // namespace

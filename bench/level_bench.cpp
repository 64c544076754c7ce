// Level streaming against its goals, on a fixture layer of 12 items (six platforms, three soul
// pick-ups, two obstacles, one shell) that restyle themselves and draw their chances:
// - the generator's frame while climbing, at 10, 1,000 and 10,000 layers made, excluding the
//   frames that make a layer: flat, within 5 µs (us_per_step);
// - the frame that makes a layer (copy, chance tests, restyle, and the switch-off of one layer
//   far below): within 100 µs (us_per_made_frame);
// - memory kept per made and deactivated layer: within 16 KB (bytes_per_layer);
// - the physics step while climbing at 10, 1,000 and 10,000 layers made: flat within 1.2 x.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchWorld.h"
#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/RegisterGameTypes.h"
#include "game/level/BaseLevelItem.h"
#include "game/level/Layer.h"
#include "game/level/LevelControllerSingleton.h"
#include "game/level/LevelEndTeleportTrigger.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelListSO.h"
#include "game/level/LevelSO.h"
#include "game/level/ParametersOfRandomGenSO.h"

namespace {

using ninefold::ItemType;

constexpr float kFrame = 1.0f / 60;
constexpr float kLayerHeight = 5;
// A steady climb a little slower than a bounce carries the character.
constexpr float kClimbSpeed = 4;  // world units per second

// A level item that restyles itself as the real ones do: the circle's picture from its list.
class FixtureItem : public ninefold::BaseLevelItem {
    NF_OBJECT(FixtureItem, ninefold::BaseLevelItem)

public:
    std::vector<nf::Ref<nf::Sprite>> sprites;
    int circle = 0;
    void ApplyCircleStyle() override {
        if (spriteRenderer && circle < static_cast<int>(sprites.size()))
            spriteRenderer->SetSprite(sprites[circle]);
    }
};

void AddItem(nf::World& world, nf::SceneObject& layer, ItemType type, nf::Vec3 at, bool trigger,
             const nf::Ref<nf::Sprite>& look) {
    auto object = world.CreateObject("Item", nf::Ref<nf::SceneObject>(&layer));
    object->GetTransform().SetLocalPosition(at);
    auto renderer = object->AddComponent<nf::SpriteRenderer>();
    renderer->SetSprite(look);
    auto box = object->AddComponent<nf::BoxCollider>();
    box->SetSize(trigger ? nf::Vec2{0.6f, 0.6f} : nf::Vec2{2.2f, 0.4f});
    box->SetTrigger(trigger);
    box->SetOneWay(type == ItemType::Platform);
    auto item = object->AddComponent<FixtureItem>();
    item->itemType = type;
    item->spriteRenderer = renderer;
    item->sprites.assign(9, look);
}

// A controller, a generator with its observed object and an endless level of the fixture layer
// with the default chances; the first layer is made.
struct Climb {
    nf::World world{ninefold::bench::SeededGameOptions()};
    nf::Ref<ninefold::LevelControllerSingleton> controller;
    nf::Ref<ninefold::LevelGenerator> generator;
    nf::Ref<nf::SceneObject> observer;
    float y = 0;

    Climb() {
        nf::InstallEngine(world);
        ninefold::RegisterGameTypes(world.Types());
        world.Types().Add<FixtureItem>();
        const nf::Ref<nf::Sprite> look = world.Service<nf::SpriteLibrary>().Load("platform_first");
        auto layer = world.CreateTemplate("layer_fixture");
        layer->AddComponent<ninefold::Layer>()->layerHeight = kLayerHeight;
        for (int i = 0; i < 6; ++i) {
            AddItem(world, *layer, ItemType::Platform,
                    {(i % 2 == 0 ? -1.6f : 1.6f), i * 0.8f - 2.1f, 0}, false, look);
        }
        for (int i = 0; i < 3; ++i)
            AddItem(world, *layer, ItemType::EchoOfSoul, {0, i * 1.4f - 1.4f, 0}, true, look);
        AddItem(world, *layer, ItemType::NonorganicObstacle, {-3, 0.5f, 0}, false, look);
        AddItem(world, *layer, ItemType::OrganicObstacle, {3, -0.5f, 0}, false, look);
        AddItem(world, *layer, ItemType::Shell, {0, 2, 0}, true, look);
        layer->GetComponent<ninefold::Layer>()->FillLayerItemsList();

        auto level = world.GetAssets().Add("LevelFixture", std::make_unique<ninefold::LevelSO>());
        level->id = 1;
        level->endlessLevel = true;
        level->layers = {layer};
        level->randomGenParameters =
            world.GetAssets().Load<ninefold::ParametersOfRandomGenSO>("RandomGenDefault");
        auto catalogue =
            world.GetAssets().Add("Catalogue", std::make_unique<ninefold::LevelListSO>());
        catalogue->farmLevels.push_back(level);
        controller = world.CreateObject("LevelController")
                         ->AddComponent<ninefold::LevelControllerSingleton>();
        controller->levelListSO = catalogue;
        controller->currentLevelId = 1;
        observer = world.CreateObject("Observer");
        auto trigger = world.CreateTemplate("EndTrigger");
        generator = world.CreateObject("LevelGenerator")->AddComponent<ninefold::LevelGenerator>();
        generator->observableObject = observer;
        generator->teleportTriggerTemplate =
            trigger->AddComponent<ninefold::LevelEndTeleportTrigger>();
        world.Step(kFrame);
        controller->StartGenerate();
    }

    // One layer a frame: the observer is put into the top layer, so the next one is asked for.
    void MakeLayersUpTo(int count) {
        while (generator->CurrentLayerId() < count) {
            y = generator->CreatedLayers().First()->GetTransform().Position().y;
            observer->GetTransform().SetPosition({0, y, 0});
            world.Step(kFrame);
            Settle();
        }
    }

    void ClimbOneFrame() {
        y += kClimbSpeed * kFrame;
        observer->GetTransform().SetPosition({0, y, 0});
        world.Step(kFrame);
    }

    // The frames are timed with the time scale at 0, so that no physics step mixes in; but in play
    // a physics step follows soon, and it is what empties the broad phase's list of shapes that
    // came and went (Box2D searches that list whenever a shape leaves). So one runs here, untimed.
    void Settle() { world.Service<nf::PhysicsWorld>().PhysicsStep(); }
};

// The frames are timed on this thread's processor clock: the figure is the work of the frame,
// not how busy the machine is with other programs.
double ThreadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

// What reading that clock twice costs (it is a system call), taken off every timed frame.
double ClockCost() {
    double least = 1e9;
    for (int i = 0; i < 1000; ++i) {
        const double start = ThreadMicroseconds();
        least = std::min(least, ThreadMicroseconds() - start);
    }
    return least;
}

// The frames of a steady climb; the frames that make a layer are counted apart.
void BM_GeneratorStepWhileClimbing(benchmark::State& state) {
    Climb climb;
    climb.world.GetTime().SetTimeScale(0);  // the frame's own work, without physics steps
    climb.MakeLayersUpTo(static_cast<int>(state.range(0)));
    const double cost = ClockCost();
    double stepTime = 0;
    double madeTime = 0;
    std::int64_t steps = 0;
    std::int64_t made = 0;
    for (auto _ : state) {
        const std::int32_t before = climb.generator->CurrentLayerId();
        const double start = ThreadMicroseconds();
        climb.ClimbOneFrame();
        const double elapsed = std::max(0.0, ThreadMicroseconds() - start - cost);
        state.SetIterationTime(elapsed * 1e-6);
        climb.Settle();
        if (climb.generator->CurrentLayerId() != before) {
            madeTime += elapsed;
            ++made;
        } else {
            stepTime += elapsed;
            ++steps;
        }
    }
    state.counters["us_per_step"] = steps ? stepTime / steps : 0;
    state.counters["us_per_made_frame"] = made ? madeTime / made : 0;
    state.counters["layers_made"] = climb.generator->CurrentLayerId();
}
BENCHMARK(BM_GeneratorStepWhileClimbing)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Every frame makes a layer: the copy, the twelve chance tests, the restyle, and the switch-off
// of the layer that falls out of reach below.
void BM_FrameThatMakesALayer(benchmark::State& state) {
    Climb climb;
    climb.world.GetTime().SetTimeScale(0);
    climb.MakeLayersUpTo(static_cast<int>(state.range(0)));
    const double cost = ClockCost();
    double total = 0;
    for (auto _ : state) {
        climb.y = climb.generator->CreatedLayers().First()->GetTransform().Position().y;
        climb.observer->GetTransform().SetPosition({0, climb.y, 0});
        const double start = ThreadMicroseconds();
        climb.world.Step(kFrame);
        const double elapsed = std::max(0.0, ThreadMicroseconds() - start - cost);
        state.SetIterationTime(elapsed * 1e-6);
        total += elapsed;
        climb.Settle();
    }
    state.counters["us_per_made_frame"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameThatMakesALayer)
    ->Arg(100)
    ->Iterations(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// Heap kept by a thousand more layers made and switched off, per layer.
void BM_MemoryPerMadeLayer(benchmark::State& state) {
    double perLayer = 0;
    for (auto _ : state) {
        Climb climb;
        climb.world.GetTime().SetTimeScale(0);
        climb.MakeLayersUpTo(1000);
        const std::size_t before = HeapInUse();
        climb.MakeLayersUpTo(2000);
        const std::size_t after = HeapInUse();
        perLayer = (static_cast<double>(after) - static_cast<double>(before)) / 1000.0;
        state.counters["disabled_layers"] =
            static_cast<double>(climb.generator->DisabledLayers().size());
    }
    state.counters["bytes_per_layer"] = perLayer;
}
BENCHMARK(BM_MemoryPerMadeLayer)->Iterations(1)->Unit(benchmark::kMillisecond);

// Bounces at a fixed speed off whatever it lands on, as the character does off platforms.
class Bouncer : public nf::Behaviour {
    NF_OBJECT(Bouncer, nf::Behaviour)

protected:
    void OnCollisionStart(const nf::Collision& collision) override {
        if (collision.relativeVelocity.y > 0) GetComponent<nf::PhysicsBody>()->SetVelocity({0, 10});
    }
};

// One physics step with a character bouncing in the active layers at the top of the climb.
void BM_PhysicsStepWhileClimbing(benchmark::State& state) {
    Climb climb;
    climb.MakeLayersUpTo(static_cast<int>(state.range(0)));
    const auto& top = climb.generator->CreatedLayers().First();
    auto hero = climb.world.CreateObject("Hero");
    hero->GetTransform().SetPosition({-1.6f, top->GetTransform().Position().y, 10});
    hero->AddComponent<nf::PhysicsBody>()->SetFreezeRotation(true);
    hero->AddComponent<nf::CapsuleCollider>()->SetSize({0.5f, 0.8f});
    hero->AddComponent<Bouncer>();
    climb.world.Step(nf::Time::kFixedDeltaTime);
    nf::PhysicsWorld& physics = climb.world.Service<nf::PhysicsWorld>();
    for (int i = 0; i < 200; ++i)
        physics.PhysicsStep();  // into the steady bounce
    for (auto _ : state)
        physics.PhysicsStep();
    state.counters["bodies"] = physics.BodyCount();
    state.counters["shapes"] = physics.ShapeCount();
}
BENCHMARK(BM_PhysicsStepWhileClimbing)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

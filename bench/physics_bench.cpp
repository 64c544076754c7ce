// The physics step against its goal: one dynamic body among 10, 100 and 1,000 layers of 12
// static and trigger colliders, all but the 30 nearest layers deactivated. The step must stay
// flat as the climb grows (at 1,000 layers within 1.2 x the step at 10) and within 20 µs.
// Also: taking a layer out of the simulation and putting it back.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr float kLayerSpacing = 1.5f;
constexpr int kActiveLayers = 30;
constexpr float kBounceSpeed = 4;  // rises 0.8 units: back onto the same platform, through a coin

// Bounces off whatever it lands on, as the hero does off platforms.
class Bouncer : public nf::Behaviour {
    NF_OBJECT(Bouncer, nf::Behaviour)

protected:
    void OnCollisionStart(const nf::Collision& collision) override {
        if (collision.relativeVelocity.y > 0)
            GetComponent<nf::PhysicsBody>()->SetVelocity({0, kBounceSpeed});
    }
};

nf::WorldOptions Quiet() {
    nf::WorldOptions options;
    options.consoleLog = false;
    return options;
}

// Six one-way planks and six coin triggers above them. A layer made inactive never enters the
// simulation until it is activated.
nf::Ref<nf::SceneObject> MakeLayer(nf::World& world, int index, bool active) {
    auto layer = world.CreateObject("Layer" + std::to_string(index));
    layer->SetActive(active);
    layer->GetTransform().SetPosition({0, index * kLayerSpacing, 0});
    for (int i = 0; i < 6; ++i) {
        const float x = i * 2.0f - 5;
        auto plank = world.CreateObject("Plank", layer);
        plank->GetTransform().SetLocalPosition({x, 0, 0});
        auto box = plank->AddComponent<nf::BoxCollider>();
        box->SetSize({1.6f, 0.2f});
        box->SetOneWay(true);
        auto coin = world.CreateObject("Coin", layer);
        coin->GetTransform().SetLocalPosition({x, 0.6f, 0});
        auto circle = coin->AddComponent<nf::CircleCollider>();
        circle->SetRadius(0.25f);
        circle->SetTrigger(true);
    }
    return layer;
}

struct Climb {
    nf::World world{Quiet()};
    nf::PhysicsWorld& physics = world.Service<nf::PhysicsWorld>();
    std::vector<nf::Ref<nf::SceneObject>> layers;

    explicit Climb(int layerCount) {
        const int hero = layerCount / 2;
        const int first = std::max(0, hero - kActiveLayers / 2);
        for (int i = 0; i < layerCount; ++i)
            layers.push_back(MakeLayer(world, i, i >= first && i < first + kActiveLayers));
        auto object = world.CreateObject("Hero");
        object->GetTransform().SetPosition({-5, hero * kLayerSpacing + 0.5f, 0});
        object->AddComponent<nf::PhysicsBody>()->SetFreezeRotation(true);
        object->AddComponent<nf::CapsuleCollider>()->SetSize({0.5f, 0.8f});
        object->AddComponent<Bouncer>();
        world.Step(nf::Time::kFixedDeltaTime);  // first activations
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Climb climb(static_cast<int>(state.range(0)));
    for (int i = 0; i < 200; ++i)
        climb.physics.PhysicsStep();  // into the steady bounce
    for (auto _ : state)
        climb.physics.PhysicsStep();
    state.counters["bodies"] = climb.physics.BodyCount();
    state.counters["shapes"] = climb.physics.ShapeCount();
}
BENCHMARK(BM_PhysicsStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A physics step in which one layer leaves the simulation and another comes back, as when the
// climb moves on by a layer: compare with BM_PhysicsStep/100.
void BM_PhysicsStepWithLayerSwap(benchmark::State& state) {
    Climb climb(100);
    nf::SceneObject& leaving = *climb.layers[35];
    nf::SceneObject& coming = *climb.layers[80];
    for (int i = 0; i < 200; ++i)
        climb.physics.PhysicsStep();
    for (auto _ : state) {
        leaving.SetActive(!leaving.ActiveSelf());
        coming.SetActive(!coming.ActiveSelf());
        climb.physics.PhysicsStep();
    }
}
BENCHMARK(BM_PhysicsStepWithLayerSwap)->Unit(benchmark::kMicrosecond);

}  // namespace

#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"

namespace nf::test {

/// The options of a test world: quiet, repeatable random draws, the real assets, and a fresh
/// temporary data folder with an in-memory preferences store.
inline WorldOptions TestOptions(std::string assetsRoot = NINEFOLD_ASSETS_DIR) {
    WorldOptions options;
    options.consoleLog = false;
    options.assetsRoot = std::move(assetsRoot);
    options.randomSeed = 1;
    options.clockSeed = 1;
    return options;
}

/// A world for tests: no console output, the log captured for assertions.
class TestWorld {
public:
    explicit TestWorld(WorldOptions options = TestOptions()) : world_(std::move(options)) {
        log = std::make_shared<CaptureLogSink>();
        world_.GetLog().AddSink(log);
        // Authored data refers to pictures ("@name"); as in the game, the sprite library is
        // there to load them, or every asset holding a picture would fail to load.
        world_.Service<SpriteLibrary>();
    }
    World& operator*() { return world_; }
    World* operator->() { return &world_; }
    /// Runs `frames` frames of `seconds` each.
    void Run(int frames, float seconds = Time::kFixedDeltaTime) {
        for (int i = 0; i < frames; ++i)
            world_.Step(seconds);
    }
    std::shared_ptr<CaptureLogSink> log;

private:
    World world_;
};

/// A behaviour that writes every call it receives into a shared journal, so an order test is
/// one comparison.
class Recorder : public Behaviour {
    NF_OBJECT(Recorder, Behaviour)

public:
    static void Reflect(TypeBuilder<Recorder>& type) {
        type.Field("label", &Recorder::label).Field("buddy", &Recorder::buddy);
    }
    std::string label = "r";
    Ref<SceneObject> buddy;
    std::vector<std::string>* journal = nullptr;  // copies made by the engine write to `shared`
    static inline std::vector<std::string>* shared = nullptr;
    int frames = 0;
    int physicsSteps = 0;

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override {
        ++frames;
        Note("frame");
    }
    void OnPhysicsStep() override {
        ++physicsSteps;
        Note("physics");
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* what) {
        if (auto* out = journal ? journal : shared) out->push_back(label + ":" + what);
    }
};

/// Points every recorder without a journal of its own at `journal` for the guard's lifetime.
class ShareJournal {
public:
    explicit ShareJournal(std::vector<std::string>& journal) { Recorder::shared = &journal; }
    ~ShareJournal() { Recorder::shared = nullptr; }
    ShareJournal(const ShareJournal&) = delete;
    ShareJournal& operator=(const ShareJournal&) = delete;
};

}  // namespace nf::test

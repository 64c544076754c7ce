#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "app/Climb.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace nf {
class World;
}

namespace ninefold::app {

/// What a soak plays.
struct SoakOptions {
    double hours = 1;      ///< game time played, in hours
    std::string language;  ///< "en" or "ru"; empty for the system's
};

/// What a soak saw.
struct SoakSummary {
    double played = 0;     ///< game time, seconds
    long long frames = 0;  ///< frames checked
    int legs = 0;          ///< tunnel climbs finished
    int tunnels = 0;       ///< different tunnels among them
    float bestHeight = 0;  ///< the highest climb of a leg
    int souls = 0;         ///< souls collected over all legs
    int hits = 0;          ///< hits taken
    int deaths = 0;        ///< lives lost
    int readBacks = 0;     ///< times the store was read back from its file
    int breaches = 0;      ///< broken invariants, each frame's each counted once
};

class Soak;

/// Opens the game as the climb does and puts a soak in charge of its bot. Returns the soak, or
/// an empty handle when the game cannot be read.
nf::Ref<Soak> LoadSoak(nf::World& world, const SoakOptions& options);

/// Plays every tunnel of every circle in turn, farm then story, a leg each, round and round
/// until its time is up, and checks after every frame what must always hold whatever a player
/// does: no currency below zero, mana between empty and its maximum, one character (none only
/// in the menu), and a store that can save. After every leg the store is read back from its file
/// and must hold what the game holds. Each broken invariant is logged; a summary is logged at
/// the end.
class Soak : public nf::Behaviour {
    NF_OBJECT(Soak, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<Soak>&) {}

    /// True once the time is up and the summary is written.
    bool Finished() const { return finished_; }
    /// What the soak saw so far.
    const SoakSummary& Summary() const { return summary_; }

protected:
    void OnFrame() override;

private:
    friend nf::Ref<Soak> LoadSoak(nf::World& world, const SoakOptions& options);

    // The leg after `leg_`: the next tunnel, the next circle after a story tunnel.
    ClimbOptions NextLeg();
    void CheckInvariants();
    void ReadBack();
    void Breach(const std::string& what);
    void Finish();

    SoakOptions options_;
    nf::Ref<ClimbBot> bot_;
    double startedAt_ = 0;
    double legSeconds_ = 0;
    int leg_ = 0;
    std::vector<bool> played_;
    bool finished_ = false;
    std::chrono::steady_clock::time_point realStart_;
    SoakSummary summary_;
};

}  // namespace ninefold::app

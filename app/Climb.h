#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/common/EventSystemSO.h"
#include "game/common/GameTypes.h"

namespace nf {
class World;
}

namespace ninefold::app {

/// The two tunnels of a safe area.
enum class Tunnel { Farm, Story };

/// What a bot climb plays.
struct ClimbOptions {
    CirclesOfHell circle = CirclesOfHell::First;  ///< whose tunnel is climbed
    Tunnel tunnel = Tunnel::Farm;                 ///< which of its tunnels
    std::optional<int> levelId;  ///< a catalogue level climbed instead of the farm tunnel's own
    float seconds = 60;          ///< game time the bot climbs for
    std::string language;        ///< "en" or "ru"; empty for the system's
};

/// What the bot did in its climb.
struct ClimbSummary {
    float height = 0;   ///< the highest platform bounced on, world units above its run's start
    int layers = 0;     ///< layer copies the character bounced on, over all runs
    int souls = 0;      ///< soul pick-ups collected
    int hits = 0;       ///< hits that took health
    int deaths = 0;     ///< lives lost, by damage or by empty mana
    double played = 0;  ///< game time spent climbing, seconds
};

class ClimbBot;

/// Opens the game as a returning player would (consent answered, the questionnaire's circle
/// taken), and puts a bot at the controls that starts the farm tunnel and climbs it. Returns the
/// bot, or an empty handle when the game cannot be read.
nf::Ref<ClimbBot> LoadClimb(nf::World& world, const ClimbOptions& options);

/// A simple player: it taps the menu's start, walks into its tunnel and steers the real
/// character with the "Horizontal" axis toward the best platform above it that a bounce can still
/// reach, picking up souls on the way; at a loss it pays to continue while it can and otherwise
/// gives up and starts again; fallen below every platform, it leaves through the pause menu and
/// starts again. After its time it lets go of the controls and logs a summary.
class ClimbBot : public nf::Behaviour {
    NF_OBJECT(ClimbBot, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<ClimbBot>&) {}

    ClimbOptions options;  ///< what to climb and for how long

    /// True once the time is up and the summary is written.
    bool Finished() const { return phase_ == Phase::Done; }
    /// Starts another climb with a clean summary: the bot leaves whatever it is in (a run, the
    /// lose panel, the pause menu) for the menu, as a player would, and starts the new tunnel.
    void PlayNext(const ClimbOptions& next);
    /// What the bot did so far.
    const ClimbSummary& Summary() const { return summary_; }

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    enum class Phase { Menu, SafeArea, Climbing, Leaving, Done };

    void StartRun();
    void Climb();
    // One step of the way back to the menu from wherever the game stands.
    void Leave();
    void Finish();
    // The soul channel's listener.
    void SoulCollected();
    // Follows the lose panel: pays to continue while it can, else gives up.
    void AnswerLosePanel();
    // True when the character is falling with no platform left below it.
    bool FellThrough(const nf::SceneObject& character);

    Phase phase_ = Phase::Menu;
    std::optional<double> startedAt_;  // game time of the first run's start
    float startFeet_ = 0;
    int lastHp_ = -1;
    bool wasSturdyBoy_ = false;
    bool atLosePanel_ = false;
    nf::Ref<EventSystemSO> channel_;  ///< the channel the bot counts souls on, while it does
    std::vector<nf::Ref<nf::SceneObject>> bouncedLayers_;
    ClimbSummary summary_;
};

}  // namespace ninefold::app

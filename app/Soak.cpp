/*
 * Keeps the climbing bot playing leg after leg for a set amount of game time while it checks the
 * game's state on every frame. Loading starts the first leg; from then on the frame callback waits
 * for the bot to finish, adds its results to the summary, compares the store with its file and
 * starts the next leg. Time is weighed only between legs, so the last one is cut to fit. Whatever
 * is found broken is counted and the soak plays on, except when the bot itself is gone.
 */
#include "app/Soak.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "game/common/GameDataStorageSO.h"
#include "game/core/GameManager.h"
#include "game/core/MenuState.h"
#include "game/core/StateMachine.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerDataSO.h"
#include "game/safearea/SafeAreaDataSO.h"

namespace ninefold::app {

namespace {

// Every circle's two tunnels, farm then story.
int LegsPerRound() {
    return nf::EnumCount<CirclesOfHell>() * 2;
}

// Long enough for a run to reach a level's end or lose its lives a few times; short enough that
// an hour visits every tunnel more than once.
constexpr double kLongestLeg = 120;
// A broken invariant usually stays broken for many frames; the first few say what happened.
constexpr int kBreachesLogged = 20;
constexpr int kReadBackAttempts = 3;

}  // namespace

nf::Ref<Soak> LoadSoak(nf::World& world, const SoakOptions& options) {
    world.Types().Add<Soak>();
    ClimbOptions first;
    first.language = options.language;
    const nf::Ref<ClimbBot> bot = LoadClimb(world, first);
    if (!bot) return {};
    auto soak = world.CreateObject("Soak")->AddComponent<Soak>();
    soak->options_ = options;
    soak->bot_ = bot;
    const double total = options.hours * 3600;
    // A short soak shares its time out so that a full round still fits. If a round had 18 legs,
    // one hour would give 3600 / 18 = 200 s, cut to 120, and a quarter of an hour 900 / 18 = 50 s.
    soak->legSeconds_ = std::min(kLongestLeg, total / LegsPerRound());
    soak->played_.assign(static_cast<std::size_t>(LegsPerRound()), false);
    soak->startedAt_ = world.GetTime().GameTime();
    soak->realStart_ = std::chrono::steady_clock::now();
    first.seconds = static_cast<float>(soak->legSeconds_);
    // Circle and tunnel stay at the defaults of `ClimbOptions` here, while `leg_` counts this leg
    // as 0: the defaults have to name the same tunnel as leg 0 in `NextLeg`.
    bot->PlayNext(first);
    return soak;
}

void Soak::OnFrame() {
    if (finished_) return;
    ++summary_.frames;
    // Set before the checks, since `Breach` prints it as the time of the finding.
    summary_.played = GetWorld().GetTime().GameTime() - startedAt_;
    CheckInvariants();
    if (!bot_) {
        Breach("the bot is gone");
        Finish();
        return;
    }
    if (!bot_->Finished()) return;
    const ClimbSummary& climb = bot_->Summary();
    ++summary_.legs;
    // `leg_` still names the leg just finished, as `NextLeg` moves it further down. A tunnel
    // played again sets the same flag, so the flags count different tunnels.
    played_[static_cast<std::size_t>(leg_)] = true;
    summary_.bestHeight = std::max(summary_.bestHeight, climb.height);
    summary_.souls += climb.souls;
    summary_.hits += climb.hits;
    summary_.deaths += climb.deaths;
    ReadBack();
    const double left = options_.hours * 3600 - summary_.played;
    if (left <= 0) {
        Finish();
        return;
    }
    ClimbOptions next = NextLeg();
    // With 3550 s of a one-hour soak played, the last leg gets the 50 s left.
    next.seconds = static_cast<float>(std::min(legSeconds_, left));
    bot_->PlayNext(next);
}

ClimbOptions Soak::NextLeg() {
    leg_ = (leg_ + 1) % LegsPerRound();
    ClimbOptions next;
    // Leg 5 gives 5 / 2 = 2 and an odd remainder: the circle of value 2, story tunnel. This needs
    // the enum's values to run from 0 without gaps.
    next.circle = static_cast<CirclesOfHell>(leg_ / 2);
    next.tunnel = leg_ % 2 == 0 ? Tunnel::Farm : Tunnel::Story;
    next.language = options_.language;
    return next;
}

void Soak::CheckInvariants() {
    nf::World& world = GetWorld();
    const nf::Ref<GameManager> manager = GameManager::Find();
    if (!manager) {
        Breach("there is no game manager");
        return;
    }
    // A manager without this object is no breach; its checks are skipped, as are those of the safe
    // areas below.
    if (const nf::Ref<GameDataStorageSO>& storage = manager->gameDataStorageSo) {
        if (storage->EchoOfSoulQuantity() < 0) {
            Breach(fmt::format("{0} souls", storage->EchoOfSoulQuantity()));
        }
        if (storage->EchoesOfDemonSoulsQuantity() < 0) {
            Breach(fmt::format("{0} demon souls", storage->EchoesOfDemonSoulsQuantity()));
        }
    }
    if (manager->safeAreaDataSO) {
        for (SafeAreaData& area : manager->safeAreaDataSO->safeAreaDatas) {
            if (const int materials = area.CraftMaterialQuantity(); materials < 0) {
                Breach(fmt::format("{0} craft materials in the {1} circle", materials,
                                   nf::EnumName(area.CirclesOfHell())));
            }
        }
    }
    // The menu puts the character away; everywhere else there is exactly one.
    const auto characters = world.FindObjectsOfType<PlayerController>();
    // The cast gives null for any other state and for no state at all, so both count as outside
    // the menu.
    const bool inMenu = dynamic_cast<MenuState*>(StateMachine::Instance().CurrentState());
    if (characters.size() > 1 || (characters.empty() && !inMenu)) {
        Breach(fmt::format("{0} characters", characters.size()));
    } else if (!characters.empty()) {
        const PlayerDataSO& data = characters.front()->Character();
        const int mp = data.GetCurrentMp();
        const int maxMp = data.GetMaxMp();
        // Exactly one character is left at this point. Both ends are allowed: 0 and `maxMp` pass,
        // `maxMp` + 1 does not.
        if (mp < 0 || mp > maxMp) Breach(fmt::format("mana {0} of {1}", mp, maxMp));
    }
    if (!world.GetPrefs().CanSave()) Breach("the store cannot save");
}

void Soak::ReadBack() {
    nf::World& world = GetWorld();
    const nf::Prefs& prefs = world.GetPrefs();
    // Without a file there is nothing to compare, and no read-back is counted.
    if (prefs.Path().empty()) return;
    ++summary_.readBacks;
    const nlohmann::json held = prefs.ToJson();
    std::optional<nlohmann::json> stored;
    // The store's worker moves changes from its side log into the file while it is read; a
    // read that fell between the two is read again, while a real difference stays.
    for (int attempt = 0; attempt < kReadBackAttempts; ++attempt) {
        stored = nf::Prefs::ReadStored(world.GetLog(), prefs.Path());
        if (stored && *stored == held) return;
    }
    // Only the last attempt is judged from here on, whatever the earlier ones read.
    if (!stored) {
        Breach("the store's file cannot be read back");
        return;
    }
    for (const auto& [key, value] : held.items()) {
        // `contains` has to come first: `[]` on a missing key would add it to `stored` as null.
        if (!stored->contains(key) || (*stored)[key] != value) {
            Breach(fmt::format("the store's file holds {0} for \"{1}\", the game {2}",
                               stored->contains(key) ? (*stored)[key].dump() : "nothing", key,
                               value.dump()));
        }
    }
    // The first pass walks the game's keys and cannot see one that is only in the file.
    for (const auto& [key, value] : stored->items()) {
        if (!held.contains(key)) {
            Breach(fmt::format("the store's file holds \"{0}\", which the game removed", key));
        }
    }
}

void Soak::Breach(const std::string& what) {
    // The count goes up for every breach, but only those that find it at 0 to 19 are logged, so
    // the summary's total can exceed the logged lines.
    if (summary_.breaches++ < kBreachesLogged) {
        GetWorld().GetLog().Error("Soak: {0} at {1:.1f} s of game time (frame {2}, leg {3})", what,
                                  summary_.played, summary_.frames, summary_.legs + 1);
    }
}

void Soak::Finish() {
    // From now on `OnFrame` returns at once, so the summary is logged a single time.
    finished_ = true;
    summary_.tunnels = static_cast<int>(std::count(played_.begin(), played_.end(), true));
    const std::chrono::duration<double> real = std::chrono::steady_clock::now() - realStart_;
    GetWorld().GetLog().Info(
        "Soak: {0:.2f} h of game time ({1} frames) in {2:.0f} s, {3} legs over {4} of {5} "
        "tunnels; best height {6:.1f}, {7} souls, {8} hits, {9} deaths; {10} store read-backs; "
        "{11} broken invariants",
        summary_.played / 3600, summary_.frames, real.count(), summary_.legs, summary_.tunnels,
        LegsPerRound(), summary_.bestHeight, summary_.souls, summary_.hits, summary_.deaths,
        summary_.readBacks, summary_.breaches);
}

}  // namespace ninefold::app

#pragma once

namespace ninefold {

// The run's events that count towards the taken quest, for the level's items: they sit below
// the quests in the game's order, so they reach the quest manager through here. Each does
// nothing when the scene has no quest manager.

/// A platform was landed on for the first time.
void CountQuestWalk();
/// An exploding obstacle was set off or an enemy died.
void CountQuestSabatage();
/// A soul pick-up was collected.
void CountQuestCollect();

}  // namespace ninefold

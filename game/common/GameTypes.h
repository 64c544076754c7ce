#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/Enum.h"

namespace ninefold {

/// The nine circles of hell. The value indexes every per-circle array; the member name starts
/// every per-circle preferences key.
NF_ENUM(CirclesOfHell, First, Second, Third, Fourth, Fifth, Sixth, Seventh, Eighth, Ninth)

/// What a level item is, which decides the chance that it shows up in a layer.
NF_ENUM(ItemType, Platform, OrganicObstacle, NonorganicObstacle, UsefulObject, EchoOfSoul, Shell)

/// Whether an obstacle stays in its layer or leaves it once it is active.
NF_ENUM(ObstacleType, Static, Movable)

/// The four upgrade statues of a safe area.
NF_ENUM(StatueType, Boy, Magnet, Kamikaze, Mana)

/// The character's looks: the three shells and its own.
NF_ENUM(SkinType, magnet, sturdyBoy, kamikaze, player)

/// What an interaction spot of the safe area opens.
NF_ENUM(InteractionType, Skins, ZoneJump, None)

/// What a quest counts.
NF_ENUM(QuestTaskType, destroyer, collector, wanderer)

/// Where a quest record is in its life.
NF_ENUM(QuestState, DontAffected, Generated, Activated)

/// The preferences key of a circle: its member name followed directly by the suffix
/// ("ThirdIsOpen"). A value outside the enumeration is written as its decimal number.
std::string CircleKey(CirclesOfHell circle, std::string_view suffix);

/// a + b, held at the int limits instead of overflowing.
int SaturatingAdd(int a, int b);
/// a - b, held at the int limits instead of overflowing.
int SaturatingSub(int a, int b);
/// A float truncated toward zero, held at the int limits; NaN gives 0.
int TruncateToInt(float value);

}  // namespace ninefold

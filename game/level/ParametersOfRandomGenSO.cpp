/*
 * Picks the authored chance that matches an item kind and returns it as stored, without clamping.
 */
#include "game/level/ParametersOfRandomGenSO.h"

namespace ninefold {

float ParametersOfRandomGenSO::ChanceOf(ItemType itemType) const {
    // Has no default case, so a compiler can warn when an added kind is not handled.
    switch (itemType) {
        case ItemType::Platform:
            return platformChance;
        case ItemType::OrganicObstacle:
            return organicObstacleChance;
        case ItemType::NonorganicObstacle:
            return nonorganicObstacleChance;
        case ItemType::UsefulObject:
            return usefullObjectChance;
        case ItemType::EchoOfSoul:
            return ecgoOfSoulChance;
        case ItemType::Shell:
            return shellChance;
    }
    return 1.0f;
}

}  // namespace ninefold

#pragma once

#include "engine/reflect/DataAsset.h"
#include "game/common/GameTypes.h"

namespace ninefold {

/// The chances with which each kind of level item shows up in a level's layers.
class ParametersOfRandomGenSO : public nf::DataAsset {
    NF_OBJECT(ParametersOfRandomGenSO, nf::DataAsset)

public:
    static void Reflect(nf::TypeBuilder<ParametersOfRandomGenSO>& type) {
        type.Field("platformChance", &ParametersOfRandomGenSO::platformChance)
            .Field("organicObstacleChance", &ParametersOfRandomGenSO::organicObstacleChance)
            .Field("nonorganicObstacleChance", &ParametersOfRandomGenSO::nonorganicObstacleChance)
            .Field("usefullObjectChance", &ParametersOfRandomGenSO::usefullObjectChance)
            .Field("ecgoOfSoulChance", &ParametersOfRandomGenSO::ecgoOfSoulChance)
            .Field("shellChance", &ParametersOfRandomGenSO::shellChance);
    }

    float platformChance = 1.0f;            ///< chance of a `Platform`
    float organicObstacleChance = 1.0f;     ///< chance of an `OrganicObstacle`
    float nonorganicObstacleChance = 1.0f;  ///< chance of a `NonorganicObstacle`
    float usefullObjectChance = 1.0f;       ///< chance of a `UsefulObject`
    float ecgoOfSoulChance = 1.0f;          ///< chance of an `EchoOfSoul`
    float shellChance = 1.0f;               ///< chance of a `Shell`

    /// Chance of a `Platform`.
    float PlatformChance() const { return platformChance; }
    /// Chance of an `OrganicObstacle`.
    float OrganicObstacleChance() const { return organicObstacleChance; }
    /// Chance of a `NonorganicObstacle`.
    float NonorganicObstacleChance() const { return nonorganicObstacleChance; }
    /// Chance of a `UsefulObject`.
    float UsefullObjectChance() const { return usefullObjectChance; }
    /// Chance of an `EchoOfSoul`.
    float EcgoOfSoulChance() const { return ecgoOfSoulChance; }
    /// Chance of a `Shell`.
    float ShellChance() const { return shellChance; }

    /// The chance of that kind; a value outside the enumeration is certain (1.0).
    float ChanceOf(ItemType itemType) const;
};

}  // namespace ninefold

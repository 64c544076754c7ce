#pragma once

#include <string>

#include "engine/reflect/DataAsset.h"
#include "game/common/GameTypes.h"

namespace ninefold {

/// The account-wide progress: the two currencies, the unlocked circles and the playable circle.
/// It keeps nothing itself; every read asks the preferences store and every write goes straight
/// back to it, so the store is always the truth. A property is a getter and a setter overload of
/// the same name.
class GameDataStorageSO : public nf::DataAsset {
    NF_OBJECT(GameDataStorageSO, nf::DataAsset)

public:
    static inline const std::string kEchoOfSoulQuantityKey = "EchoOfSoulQuantity";
    static inline const std::string kEchoesOfDemonSoulsQuantityKey = "EchoesOfDemonSoulsQuantity";
    static inline const std::string kCurrentPlayableCircleKey = "current_playable_circle";
    static constexpr const char* kIsOpenSuffix = "IsOpen";
    /// What the playable circle reads as while none is chosen.
    static constexpr int kNoPlayableCircle = -1;

    /// Echoes of souls owned, 0 when nothing is stored.
    int EchoOfSoulQuantity() const;
    /// Echoes of demon souls owned, 0 when nothing is stored.
    int EchoesOfDemonSoulsQuantity() const;
    /// The circle played in (0 to 8), or -1 while none is chosen or the stored one is not a circle.
    int CurrentPalyableCircleOfHellId() const;
    /// Stores the playable circle; a value outside 0 to 8 is ignored.
    void CurrentPalyableCircleOfHellId(int value);

    /// Adds echoes of souls; an amount below 1 does nothing.
    void AddEchoOfSoul(int amountAdded);
    /// Adds echoes of demon souls; an amount below 1 does nothing.
    void AddEchoesOfDemonSouls(int amountAdded);
    /// Removes echoes of souls with no lower bound (callers check the balance); an amount below 1
    /// does nothing.
    void RemoveEchoOfSoul(int amountAdded);
    /// Removes echoes of demon souls with no lower bound; an amount below 1 does nothing.
    void RemoveEchoesOfDemonSouls(int amountAdded);
    /// Stores the echoes of souls as given.
    void SetEchoOfSoulCount(int count);
    /// Stores the echoes of demon souls as given.
    void SetDemonSoulsCount(int count);

    /// True once the circle is unlocked.
    bool CircleOfHellIsOpen(CirclesOfHell circlesOfHell) const;
    /// Unlocks the circle.
    void UblockCicrcelOfHell(CirclesOfHell circlesOfHell);

private:
    static void Add(const std::string& key, int amountAdded);
    static void Remove(const std::string& key, int amountAdded);
};

}  // namespace ninefold

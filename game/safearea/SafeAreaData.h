#pragma once

#include "engine/reflect/Serialize.h"
#include "game/common/GameTypes.h"

namespace ninefold {

/// One circle's safe-area record: the levels its two tunnels play and a mirror of the craft
/// materials owned there. The materials' truth is the preferences store (circle name +
/// "CraftMaterialQuantity"); the record only remembers the last value it saw. A property is a
/// getter and a setter overload of the same name.
class SafeAreaData {
    NF_RECORD(SafeAreaData)

public:
    static void Reflect(nf::TypeBuilder<SafeAreaData>& type);

    static constexpr const char* kCraftMaterialQuantitySuffix = "CraftMaterialQuantity";

    bool SafeZoneIsOpen() const { return safeZoneIsOpen; }
    void SafeZoneIsOpen(bool value) { safeZoneIsOpen = value; }
    /// The circle this record belongs to.
    ::ninefold::CirclesOfHell CirclesOfHell() const { return circlesOfHell; }
    void CirclesOfHell(::ninefold::CirclesOfHell value) { circlesOfHell = value; }
    bool PortalBetweenSafezonesIsOpen() const {
        return portalBetweenSafezonesBetweenSafezonesIsOpen;
    }
    void PortalBetweenSafezonesIsOpen(bool value) {
        portalBetweenSafezonesBetweenSafezonesIsOpen = value;
    }
    bool StoryTunnelPortalIsOpen() const { return storyTunnelPortalIsOpen; }
    void StoryTunnelPortalIsOpen(bool value) { storyTunnelPortalIsOpen = value; }
    bool FarmTunnelPortalIsOpen() const { return farmTunnelPortalIsOpen; }
    void FarmTunnelPortalIsOpen(bool value) { farmTunnelPortalIsOpen = value; }
    /// The level id the story tunnel plays.
    int CurrentStoryTunnelId() const { return storyTunnelId; }
    void CurrentStoryTunnelId(int value) { storyTunnelId = value; }
    /// The level id the farm tunnel plays.
    int CurrentFarmTunnelId() const { return farmTunnelId; }
    void CurrentFarmTunnelId(int value) { farmTunnelId = value; }

    /// The stored materials of this circle (0 when missing), remembered in the mirror.
    int CraftMaterialQuantity();
    /// Stores the materials of this circle as given and remembers them.
    void CraftMaterialQuantity(int value);
    /// Adds materials; an amount below 1 does nothing.
    void AddCraftMaterial(int amountAdded);

private:
    bool safeZoneIsOpen = false;
    ::ninefold::CirclesOfHell circlesOfHell = ::ninefold::CirclesOfHell::First;
    bool portalBetweenSafezonesBetweenSafezonesIsOpen = false;
    bool storyTunnelPortalIsOpen = false;
    bool farmTunnelPortalIsOpen = false;
    int storyTunnelId = 0;
    int farmTunnelId = 0;
    int craftMaterialQuantity = 0;
};

}  // namespace ninefold

/*
 * Keeps one circle's craft materials in the preferences store, under a key built from the circle
 * and a suffix, and copies each value read or written into the record. The getter overwrites the
 * field every time, so an authored quantity never reaches its callers. The other fields live in
 * the record alone.
 */
#include "game/safearea/SafeAreaData.h"

#include "game/common/RunningWorld.h"

namespace ninefold {

void SafeAreaData::Reflect(nf::TypeBuilder<SafeAreaData>& type) {
    type.Field("safeZoneIsOpen", &SafeAreaData::safeZoneIsOpen)
        .Field("circlesOfHell", &SafeAreaData::circlesOfHell)
        .Field("portalBetweenSafezonesBetweenSafezonesIsOpen",
               &SafeAreaData::portalBetweenSafezonesBetweenSafezonesIsOpen)
        .Field("storyTunnelPortalIsOpen", &SafeAreaData::storyTunnelPortalIsOpen)
        .Field("farmTunnelPortalIsOpen", &SafeAreaData::farmTunnelPortalIsOpen)
        .Field("storyTunnelId", &SafeAreaData::storyTunnelId)
        .Field("farmTunnelId", &SafeAreaData::farmTunnelId)
        .Field("craftMaterialQuantity", &SafeAreaData::craftMaterialQuantity);
}

int SafeAreaData::CraftMaterialQuantity() {
    craftMaterialQuantity =
        RunningPrefs().GetInt(CircleKey(circlesOfHell, kCraftMaterialQuantitySuffix), 0);
    return craftMaterialQuantity;
}

void SafeAreaData::CraftMaterialQuantity(int value) {
    RunningPrefs().SetInt(CircleKey(circlesOfHell, kCraftMaterialQuantitySuffix), value);
    craftMaterialQuantity = value;
}

void SafeAreaData::AddCraftMaterial(int amountAdded) {
    // Zero and negative amounts leave the store untouched, so lowering the count takes the setter.
    if (amountAdded <= 0) return;
    // The sum starts from the stored count, not the mirror: 40 stored and 5 added writes 45.
    CraftMaterialQuantity(SaturatingAdd(CraftMaterialQuantity(), amountAdded));
}

}  // namespace ninefold

/*
 * Turns each query and change of the account's progress into direct access to the running world's
 * preferences, so a read sees whatever the last write left. Currency changes pass through `Add` or
 * `Remove`, which read the balance, move it with saturating arithmetic and write it back, while
 * the count setters overwrite it outright. Circle numbers are checked both on the way in and on
 * the way out. All of it needs a running world, because `RunningPrefs` aborts without one.
 */
#include "game/common/GameDataStorageSO.h"

#include "game/common/RunningWorld.h"

namespace ninefold {

namespace {
bool IsCircle(int value) {
    return value >= 0 && value < nf::EnumCount<CirclesOfHell>();
}
}  // namespace

int GameDataStorageSO::EchoOfSoulQuantity() const {
    return RunningPrefs().GetInt(kEchoOfSoulQuantityKey, 0);
}

int GameDataStorageSO::EchoesOfDemonSoulsQuantity() const {
    return RunningPrefs().GetInt(kEchoesOfDemonSoulsQuantityKey, 0);
}

int GameDataStorageSO::CurrentPalyableCircleOfHellId() const {
    nf::Prefs& prefs = RunningPrefs();
    // Tested apart from the read so that a store with no choice yet returns quietly; the default
    // of -1 would otherwise fail the check below and log a warning.
    if (!prefs.HasKey(kCurrentPlayableCircleKey)) return kNoPlayableCircle;
    const int stored = prefs.GetInt(kCurrentPlayableCircleKey, kNoPlayableCircle);
    if (!IsCircle(stored)) {
        // Only a damaged or hand-edited store gets here; every later Part indexes arrays with it.
        RunningLog().Warning("The stored {0} {1} is not a circle; it reads as none chosen",
                             kCurrentPlayableCircleKey, stored);
        return kNoPlayableCircle;
    }
    return stored;
}

void GameDataStorageSO::CurrentPalyableCircleOfHellId(int value) {
    // A rejected value leaves the earlier choice in place, so passing -1 does not clear it.
    if (IsCircle(value)) RunningPrefs().SetInt(kCurrentPlayableCircleKey, value);
}

void GameDataStorageSO::AddEchoOfSoul(int amountAdded) {
    Add(kEchoOfSoulQuantityKey, amountAdded);
}

void GameDataStorageSO::AddEchoesOfDemonSouls(int amountAdded) {
    Add(kEchoesOfDemonSoulsQuantityKey, amountAdded);
}

void GameDataStorageSO::RemoveEchoOfSoul(int amountAdded) {
    Remove(kEchoOfSoulQuantityKey, amountAdded);
}

void GameDataStorageSO::RemoveEchoesOfDemonSouls(int amountAdded) {
    Remove(kEchoesOfDemonSoulsQuantityKey, amountAdded);
}

void GameDataStorageSO::SetEchoOfSoulCount(int count) {
    // Unlike `Add` and `Remove` this has no sign check: 0 and negative counts are stored too.
    RunningPrefs().SetInt(kEchoOfSoulQuantityKey, count);
}

void GameDataStorageSO::SetDemonSoulsCount(int count) {
    RunningPrefs().SetInt(kEchoesOfDemonSoulsQuantityKey, count);
}

bool GameDataStorageSO::CircleOfHellIsOpen(CirclesOfHell circlesOfHell) const {
    return RunningPrefs().GetInt(CircleKey(circlesOfHell, kIsOpenSuffix), 0) != 0;
}

void GameDataStorageSO::UblockCicrcelOfHell(CirclesOfHell circlesOfHell) {
    RunningPrefs().SetInt(CircleKey(circlesOfHell, kIsOpenSuffix), 1);
}

void GameDataStorageSO::Add(const std::string& key, int amountAdded) {
    if (amountAdded <= 0) return;
    nf::Prefs& prefs = RunningPrefs();
    // With 2147483645 stored, adding 5 stores 2147483647 instead of wrapping to a negative
    // balance.
    prefs.SetInt(key, SaturatingAdd(prefs.GetInt(key, 0), amountAdded));
}

void GameDataStorageSO::Remove(const std::string& key, int amountAdded) {
    if (amountAdded <= 0) return;
    nf::Prefs& prefs = RunningPrefs();
    // Removing 5 from a balance of 3 stores -2 and then logs it; the debt is kept, not raised to
    // 0.
    const int left = SaturatingSub(prefs.GetInt(key, 0), amountAdded);
    prefs.SetInt(key, left);
    // Every caller checks the balance first, so a debt here means a caller forgot to.
    if (left < 0) RunningLog().Warning("{0} went below zero: {1}", key, left);
}

}  // namespace ninefold

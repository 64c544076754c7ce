#pragma once

#include <string>

#include "game/common/Singleton.h"

namespace ninefold {

/// Sends the game's design events (progress milestones) to the analytics service. Milestones
/// that carry a number keep it in the preferences store, so each is reported once per install
/// and numbered in the order the player reached it.
class GAManager : public Singleton<GAManager> {
    NF_OBJECT(GAManager, Singleton<GAManager>)

public:
    /// One more circle passed: "Circles:CirclePassed_" + the new count.
    void AddCountCircles();
    /// The shop opened while `Circle` is the playable circle (-1 before any story tunnel).
    void OpenShopOnCircle(const std::string& Circle);
    /// The magnet statue was upgraded in `circle` (a circle's member name).
    void MagnetCheck(const std::string& circle);
    /// The kamikaze statue was upgraded in `circle`.
    void KamikazeCheck(const std::string& circle);
    /// The player's mana statue was upgraded in `circle`.
    void ManaCheck(const std::string& circle);
    /// The sturdy-boy statue was upgraded in `circle`.
    void BoyCheck(const std::string& circle);
    /// A questionnaire question was answered.
    void QuestStart();
    /// The questionnaire was finished for the first time.
    void QuestEnd();
    /// The questionnaire was taken again.
    void ReQuest();
    /// A skin was opened by a quest counter.
    void OpenSkin();
    /// Sends every event once with made-up circles, to see them arrive. A developer tool: it
    /// runs only while the asset settings' "developerTools" flag is set.
    void TestCheck();

private:
    void StatueCheck(const std::string& prefix, const std::string& circle);
    void Send(const std::string& id);
};

}  // namespace ninefold

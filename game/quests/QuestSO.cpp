/*
 * Repairs a template's amount ranges on loading, draws quests from them and counts progress. A
 * record goes from idle to Generated here, to Activated when taken, and back to idle through
 * Reset. The required amount and the modifier are drawn together in GenerateQuest, and the three
 * event methods then share one counting step that stops at the required amount.
 */
#include "game/quests/QuestSO.h"

#include "engine/reflect/Enum.h"
#include "game/common/RunningWorld.h"

namespace ninefold {

void QuestSO::Reflect(nf::TypeBuilder<QuestSO>& type) {
    type.Field("m_Description", &QuestSO::m_Description)
        .Field("questTaskType", &QuestSO::questTaskType)
        .Field("requiredAmmountMin", &QuestSO::requiredAmmountMin)
        .Field("requiredAmmountMax", &QuestSO::requiredAmmountMax)
        .Field("questState", &QuestSO::questState)
        .Field("requiredAmmount", &QuestSO::requiredAmmount)
        .Field("currentAmmount", &QuestSO::currentAmmount)
        .Field("currentCircleOfHell", &QuestSO::currentCircleOfHell)
        .Field("questID", &QuestSO::questID)
        .Field("m_WithOutShells", &QuestSO::m_WithOutShells)
        .Field("m_FragilePlatforms", &QuestSO::m_FragilePlatforms)
        .Field("m_LavaRain", &QuestSO::m_LavaRain)
        .Field("m_RareMP", &QuestSO::m_RareMP);
}

// The minimum is repaired before the maximum, because the maximum falls back to it. Each pass
// leaves both lists longer than c, so push_back always lands at index c. For example, a minimum of
// 0 with no maximum becomes 1 to 1, and 5 to 3 becomes 5 to 5. Loading succeeds in every case.
bool QuestSO::OnLoaded(nf::Log& log) {
    const std::size_t circles = NfEnumNames(CirclesOfHell{}).size();
    for (std::size_t c = 0; c < circles; ++c) {
        const std::string circle = nf::EnumName(static_cast<CirclesOfHell>(c));
        if (c >= requiredAmmountMin.size()) {
            log.Error("{0}: requiredAmmountMin has no amount for the {1} circle; 1 is used",
                      ResourceName(), circle);
            requiredAmmountMin.push_back(1);
        }
        // A quest of nothing would be done before it starts.
        if (requiredAmmountMin[c] < 1) {
            log.Error("{0}: requiredAmmountMin[{1}] is {2}, below 1; 1 is used", ResourceName(), c,
                      requiredAmmountMin[c]);
            requiredAmmountMin[c] = 1;
        }
        if (c >= requiredAmmountMax.size()) {
            log.Error("{0}: requiredAmmountMax has no amount for the {1} circle; {2} is used",
                      ResourceName(), circle, requiredAmmountMin[c]);
            requiredAmmountMax.push_back(requiredAmmountMin[c]);
        }
        if (requiredAmmountMax[c] < requiredAmmountMin[c]) {
            log.Error("{0}: requiredAmmountMax[{1}] is {2}, below its minimum; {3} is used",
                      ResourceName(), c, requiredAmmountMax[c], requiredAmmountMin[c]);
            requiredAmmountMax[c] = requiredAmmountMin[c];
        }
    }
    return true;
}

// An idle record stands at 0 of 0, for which IsReached() is true, so the state is what tells idle
// from complete.
void QuestSO::Reset() {
    questID = 0;
    m_WithOutShells = false;
    m_FragilePlatforms = false;
    m_LavaRain = false;
    m_RareMP = false;
    questState = QuestState::DontAffected;
    requiredAmmount = 0;
    currentAmmount = 0;
}

void QuestSO::GenerateQuest(CirclesOfHell circle, int id) {
    Reset();
    nf::Random& random = RunningWorld().GetRandom();
    const auto c = static_cast<std::size_t>(circle);
    const int min = c < requiredAmmountMin.size() ? requiredAmmountMin[c] : 1;
    const int max = c < requiredAmmountMax.size() ? requiredAmmountMax[c] : min;
    // The upper end of Range is exclusive, hence the + 1: limits 3 and 5 give Range(3, 6), which
    // yields 3, 4 or 5.
    requiredAmmount = random.Range(min, max + 1);
    // The draw is single precision; the limits are double, so the draw is widened first.
    SetModifierFromDraw(static_cast<double>(random.Value()));
    currentCircleOfHell = circle;
    questID = id;
    questState = QuestState::Generated;
}

// Clearing all four flags first keeps at most one set, even when this is called without Reset. A
// draw of 0.5 sets the lava rain. The float nearest 0.2 widens to slightly more than the double
// 0.2 and so picks fragile platforms.
void QuestSO::SetModifierFromDraw(double r) {
    m_WithOutShells = false;
    m_FragilePlatforms = false;
    m_LavaRain = false;
    m_RareMP = false;
    if (r <= 0.2) {
        m_WithOutShells = true;
    } else if (r <= 0.4) {
        m_FragilePlatforms = true;
    } else if (r <= 0.6) {
        m_LavaRain = true;
    } else if (r <= 0.8) {
        m_RareMP = true;
    } else {
        RunningLog().Info("No mods");
    }
}

void QuestSO::EnemyKilled() {
    Count(QuestTaskType::destroyer);
}

void QuestSO::ItemCollected() {
    Count(QuestTaskType::collector);
}

void QuestSO::WalkPassed() {
    Count(QuestTaskType::wanderer);
}

// Events of another task type are ignored, and a quest at 3 of 3 stays there. An idle record, at 0
// of 0, never counts.
void QuestSO::Count(QuestTaskType counted) {
    if (questTaskType == counted && currentAmmount < requiredAmmount) ++currentAmmount;
}

}  // namespace ninefold

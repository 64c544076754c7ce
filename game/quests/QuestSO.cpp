#include "game/quests/QuestSO.h"

#include "game/common/RunningWorld.h"

namespace ninefold {

void QuestSO::Reflect(nf::TypeBuilder<QuestSO>& type) {
    type.Field("m_Description", &QuestSO::m_Description)
        .Field("questTaskType", &QuestSO::questTaskType)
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
    switch (questTaskType) {
        case QuestTaskType::destroyer:
            requiredAmmount = random.Range(7, 13);
            break;
        case QuestTaskType::wanderer:
            requiredAmmount = random.Range(50, 71);
            break;
        default:
            requiredAmmount = random.Range(8, 21);
            break;
    }
    // The draw is single precision; the limits are double, so the draw is widened first.
    SetModifierFromDraw(static_cast<double>(random.Value()));
    currentCircleOfHell = circle;
    questID = id;
    questState = QuestState::Generated;
}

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

void QuestSO::Count(QuestTaskType counted) {
    if (questTaskType == counted && currentAmmount < requiredAmmount) ++currentAmmount;
}

}  // namespace ninefold

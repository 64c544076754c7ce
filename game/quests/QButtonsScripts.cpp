/*
 * Drives one panel of the questionnaire. A click on an answer appends its circle to the manager's
 * playerQAnswers, which gathers the answers across panels, and switches to nextQ. LastAnswer adds
 * one random answer, takes the most frequent circle, weighs it against the one stored by an
 * earlier run and changes to GameState.
 */
#include "game/quests/QButtonsScripts.h"

#include <algorithm>
#include <memory>

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/StateMachine.h"
#include "game/presentation/SoundManager.h"
#include "game/services/GAManager.h"

namespace ninefold {

namespace {
constexpr int kCircles = 9;
}  // namespace

void QButtonsScripts::Reflect(nf::TypeBuilder<QButtonsScripts>& type) {
    type.Field("gameManager", &QButtonsScripts::gameManager)
        .Field("nextQ", &QButtonsScripts::nextQ)
        .Field("qCompleteKey", &QButtonsScripts::qCompleteKey)
        .Field("answers", &QButtonsScripts::answers)
        .Field("lastAnswerButton", &QButtonsScripts::lastAnswerButton);
}

int QButtonsScripts::MostFrequent(const std::vector<int>& answers) {
    // Groups in the order their value first appears; only a strictly larger group
    // wins, so a tie goes to the value seen first.
    std::vector<std::pair<int, int>> groups;
    for (const int answer : answers) {
        auto it = std::find_if(groups.begin(), groups.end(),
                               [answer](const auto& group) { return group.first == answer; });
        if (it == groups.end()) {
            groups.emplace_back(answer, 1);
        } else {
            ++it->second;
        }
    }
    int best = -1;
    int bestCount = 0;
    for (const auto& [value, count] : groups) {
        // With 4, 2, 2, 4 both groups count 2: 4 is taken first and 2 does not exceed it, so the
        // result is 4. An empty list leaves best at -1.
        if (count > bestCount) {
            best = value;
            bestCount = count;
        }
    }
    return best;
}

GameManager& QButtonsScripts::Manager() {
    // An assigned manager wins; otherwise the instance is asked for at each call and not kept.
    return gameManager ? *gameManager : GameManager::Instance();
}

void QButtonsScripts::OnEnable() {
    // The listeners are taken off again in OnDisable, which always comes before destruction.
    handlerIds_.clear();
    for (size_t i = 0; i < answers.size(); ++i) {
        // A missing button gets a 0, so handlerIds_[i] keeps matching answers[i] for OnDisable.
        // The listener captures the index and not the circle, so hellLvl is read at the click and
        // the answers list must not shrink while the panel is enabled.
        const nf::Ref<nf::Button>& button = answers[i].button;
        handlerIds_.push_back(
            button ? button->Clicked().Add([this, i] { AnswerClicked(static_cast<int>(i)); }) : 0);
    }
    if (lastAnswerButton) {
        lastAnswerButton->Clicked().Add(nf::Action::Of<&QButtonsScripts::LastAnswer>(*this));
    }
}

void QButtonsScripts::OnDisable() {
    // The second bound covers answers added since OnEnable, which have no id.
    for (size_t i = 0; i < answers.size() && i < handlerIds_.size(); ++i) {
        if (answers[i].button) answers[i].button->Clicked().Remove(handlerIds_[i]);
    }
    handlerIds_.clear();
    if (lastAnswerButton) {
        lastAnswerButton->Clicked().Remove(nf::Action::Of<&QButtonsScripts::LastAnswer>(*this));
    }
}

void QButtonsScripts::AnswerClicked(int index) {
    SoundManager::Instance().Click();
    Answer(answers[static_cast<size_t>(index)].hellLvl);
}

void QButtonsScripts::Answer(int hellLvl) {
    nf::Log& log = GetWorld().GetLog();
    log.Info("I am bad boy and want at {0} hell lvl", hellLvl);
    if (hellLvl >= 0 && hellLvl < kCircles) {
        Manager().playerQAnswers.push_back(hellLvl);
    } else {
        // An authoring slip must not store a circle that does not exist; the player
        // goes on.
        log.Error(
            "The answer on \"{0}\" stands for circle {1}, which is not 0..8; "
            "it is not counted",
            Owner().Name(), hellLvl);
    }
    if (nextQ) nextQ->SetActive(true);
    Owner().SetActive(false);
    GAManager::Instance().QuestStart();
}

void QButtonsScripts::LastAnswer() {
    nf::World& world = GetWorld();
    nf::Log& log = world.GetLog();
    nf::Prefs& prefs = world.GetPrefs();
    std::vector<int>& playerQAnswers = Manager().playerQAnswers;

    const int a = world.GetRandom().Range(0, kCircles);
    playerQAnswers.push_back(a);
    log.Info("I am bad boy and want at {0} hell lvl", a);
    // The random answer was pushed first, so the list is never empty here and -1 cannot come back.
    // That answer can decide the result: after 1 and 5, a random 5 wins by two to one.
    const int m = MostFrequent(playerQAnswers);

    // GetInt gives 0 for a missing key, and 0 is a real circle, so only HasKey can tell a retake
    // from a first run.
    bool retake = prefs.HasKey(qCompleteKey);
    const int stored = prefs.GetInt(qCompleteKey, 0);
    if (retake && (stored < 0 || stored >= kCircles)) {
        log.Warning("The stored \"{0}\" = {1} is not a circle; it counts as missing", qCompleteKey,
                    stored);
        retake = false;
    }
    if (retake) {
        if (stored == m) {
            // Taken again with the same outcome: on to the next circle, and past
            // Ninth to Second, never back to First.
            const int next = m + 1 >= kCircles ? 1 : m + 1;
            // Stored 3 with result 3 gives 4; stored 8 with result 8 gives 1.
            log.Info("We go to {0}", next);
            prefs.SetInt(qCompleteKey, next);
        }
        GAManager::Instance().ReQuest();
    } else {
        GAManager::Instance().QuestEnd();
        log.Info("We go to {0}", m);
        prefs.SetInt(qCompleteKey, m);
    }
    // The deletion comes before AddCountCircles, so the old count is gone when that call runs.
    if (prefs.HasKey("GACirclesCount")) prefs.DeleteKey("GACirclesCount");
    GAManager::Instance().AddCountCircles();
    if (nextQ) nextQ->SetActive(true);
    // The state changes only after the circle has been stored, so the game can start from it.
    StateMachine::Instance().ChangeState(std::make_unique<GameState>());
}

}  // namespace ninefold

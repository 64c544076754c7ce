/*
 * Drives the questionnaire that picks the circle a game begins in, from the bare vote count up to
 * clicks through the real screens. Answers gather in the game manager's playerQAnswers. LastAnswer
 * then adds one random answer, takes the most frequent circle, updates "qCompleted" in the store,
 * sends its events and enters the game state. Circles are counted from 0 to 8. A stored circle in
 * that range turns the run into a retake, which follows other rules than a first run.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Random.h"
#include "game/core/BuildScreens.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/MenuView.h"
#include "game/core/QuestionnaireState.h"
#include "game/core/QuestionnaireView.h"
#include "game/core/StateMachine.h"
#include "game/quests/QButtonsScripts.h"
#include "tests/game/services/ServicesScene.h"

namespace ninefold {
namespace {

using Ids = std::vector<std::string>;

// In {5, 3, 3, 5} both circles have two votes and 5 came first, so 5 wins. In {6, 4, 4, 6, 6} the
// count of three decides. With no answers the result is -1, which is no circle.
TEST(QButtonsScripts, TheMostFrequentAnswerWinsAndATieGoesToTheOneSeenFirst) {
    const struct {
        std::vector<int> answers;
        int chosen;
    } cases[] = {
        {{3, 5, 3, 5}, 3},    {{5, 3, 3, 5}, 5}, {{2, 2, 7}, 2},       {{1, 2, 3}, 1},
        {{6, 4, 4, 6, 6}, 6}, {{4}, 4},          {{0, 8, 8, 0, 0}, 0}, {{}, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QButtonsScripts::MostFrequent(c.answers), c.chosen)
            << ::testing::PrintToString(c.answers);
    }
}

// The real screens and services with a game manager, in a fresh store.
class QuestionnaireScene : public test::ServicesScene {
public:
    // The consent key is in the store before the manager and the screens exist, so whatever reads
    // it at start finds it answered. The verdict's script is fetched after one tick has run.
    QuestionnaireScene() {
        AddServices();
        prefs.SetString("GDRP", "exist");  // the consent dialog was answered on an earlier day
        manager = world->CreateObject("GameManager")->AddComponent<GameManager>();
        machine = BuildScreens(*world);
        world.Run(1);
        last = machine->UI()->MenuView()->last;
    }
    // Seeds the shared random source so that the next draw below 9 is `answer`.
    void NextRandomAnswer(int answer) {
        // Tries seeds on a separate generator, so the search takes no draws from the world's own.
        // The answer must lie in 0 to 8, or the loop never ends. Call this directly before
        // LastAnswer, because a draw in between would use up the wanted number.
        for (std::uint64_t seed = 1;; ++seed) {
            nf::Random probe(seed);
            if (probe.Range(0, 9) == answer) {
                world->GetRandom().Seed(seed);
                return;
            }
        }
    }
    // Also true for a class derived from State, and false when there is no current state, since
    // the cast then gives null.
    template <class State>
    bool In() const {
        return dynamic_cast<State*>(machine->CurrentState()) != nullptr;
    }
    // Compares whole lines at Info level, so a longer line that merely contains the text does not
    // count.
    bool Logged(const std::string& text) {
        for (const std::string& line : world.log->Texts(nf::LogLevel::Info)) {
            if (line == text) return true;
        }
        return false;
    }

    nf::Ref<GameManager> manager;
    nf::Ref<StateMachine> machine;
    nf::Ref<QButtonsScripts> last;
};

// The scene is a class apart from the test fixture so that a table test can build a new one for
// each of its cases.
class Questionnaire : public ::testing::Test, protected QuestionnaireScene {};

TEST_F(Questionnaire, ATieOfTwoEachGoesToTheCircleAnsweredFirst) {
    ASSERT_TRUE(last);
    // The draw makes the answers 3, 5, 3, 5: two votes each, and 3 was seen first. The log line
    // names the random draw, 5, while the store gets the winner, 3.
    manager->playerQAnswers = {3, 5, 3};
    NextRandomAnswer(5);
    last->LastAnswer();
    EXPECT_EQ(manager->playerQAnswers, (std::vector<int>{3, 5, 3, 5}));
    EXPECT_TRUE(Logged("I am bad boy and want at 5 hell lvl"));
    EXPECT_EQ(prefs.GetInt("qCompleted", -1), 3);
}

TEST_F(Questionnaire, TheFirstTimeStoresTheChosenCircleAndStartsTheGame) {
    // Two equal votes outweigh the one random vote whatever it is, so no seed is needed here.
    manager->playerQAnswers = {2, 2};
    // A count left from earlier must not show in the event, which is expected to carry 1.
    prefs.SetInt("GACirclesCount", 4);
    last->LastAnswer();
    EXPECT_EQ(prefs.GetInt("qCompleted", -1), 2);
    EXPECT_TRUE(Logged("We go to 2"));
    EXPECT_EQ(Outbox(), (Ids{"Questionary:End", "Circles:CirclePassed_1"}));
    EXPECT_TRUE(In<GameState>());
}

// A retake that chooses the stored circle advances it by one: 3 becomes 4, while 8 wraps to 1 and
// not to 0. Choosing 6 with 4 stored leaves 4 and logs no move. The same two events are sent
// either way.
TEST(QButtonsScripts, ARetakeMovesOnOnlyWhenItChoosesTheStoredCircleAndSkipsFirstPastNinth) {
    const struct {
        int stored;
        int answer;
        int after;
        bool moved;
    } cases[] = {{8, 8, 1, true}, {3, 3, 4, true}, {4, 6, 4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // A new scene for each case keeps the log, the store and the sent events of the previous
        // case out of the exact comparisons below.
        QuestionnaireScene scene;
        scene.prefs.SetInt("qCompleted", c.stored);
        scene.manager->playerQAnswers = {c.answer, c.answer};
        scene.last->LastAnswer();
        EXPECT_EQ(scene.prefs.GetInt("qCompleted", -1), c.after);
        EXPECT_EQ(scene.Logged(fmt::format("We go to {0}", c.after)), c.moved);
        EXPECT_EQ(scene.Outbox(), (Ids{"Questionary:Restart", "Circles:CirclePassed_1"}));
    }
}

TEST_F(Questionnaire, InAFreshRunTheSingleRandomAnswerDecides) {
    NextRandomAnswer(6);
    last->LastAnswer();
    EXPECT_EQ(prefs.GetInt("qCompleted", -1), 6);
}

TEST_F(Questionnaire, AStoredCircleOutsideTheNineCountsAsMissing) {
    // With 42 stored the run takes the first-time path: the two votes for 7 are stored as they are
    // and the End event is sent instead of Restart.
    prefs.SetInt("qCompleted", 42);
    manager->playerQAnswers = {7, 7};
    last->LastAnswer();
    EXPECT_EQ(prefs.GetInt("qCompleted", -1), 7);
    EXPECT_TRUE(world.log->Contains(nf::LogLevel::Warning, "\"qCompleted\" = 42 is not a circle"));
    EXPECT_EQ(Outbox().front(), "Questionary:End");
}

TEST_F(Questionnaire, ANewPlayerAnswersEveryPanelInTurnAndFallsIntoTheChosenCircle) {
    ASSERT_TRUE(ui.Click("NewGameButton"));
    ASSERT_TRUE(In<QuestionnaireState>());
    const QuestionnaireView& view = *machine->UI()->QuestionnaireView();
    ASSERT_GE(view.questions.size(), 6u);  // five questions at least, then the verdict

    std::set<int> circles;
    // Stops before the last panel, which holds the verdict and no answers to choose from.
    for (size_t q = 0; q + 1 < view.questions.size(); ++q) {
        SCOPED_TRACE(view.questions[q]->Name());
        // Exactly one panel may be showing at each step, so a click has to hide its own panel as
        // well as show the next.
        for (size_t other = 0; other < view.questions.size(); ++other) {
            EXPECT_EQ(view.questions[other]->ActiveSelf(), other == q);
        }
        const auto script = view.questions[q]->GetComponent<QButtonsScripts>();
        ASSERT_TRUE(script);
        ASSERT_GE(script->answers.size(), 3u);
        ASSERT_LE(script->answers.size(), 4u);
        for (const QAnswer& answer : script->answers) {
            ASSERT_TRUE(answer.button);
            EXPECT_GE(answer.hellLvl, 0);
            EXPECT_LE(answer.hellLvl, 8);
            circles.insert(answer.hellLvl);
        }
        ASSERT_TRUE(ui.Click(script->answers.front().button->Owner().Name()));
    }
    EXPECT_EQ(circles.size(), 9u);  // every circle can be where a player begins
    EXPECT_EQ(manager->playerQAnswers.size(), view.questions.size() - 1);
    // The count form of the constructor: one Start event for each answered question, and nothing
    // else before the verdict.
    EXPECT_EQ(Outbox(), Ids(view.questions.size() - 1, "Questionary:Start"));

    ASSERT_TRUE(view.questions.back()->ActiveSelf());
    ASSERT_TRUE(ui.Click("FallButton"));
    EXPECT_TRUE(In<GameState>());
    // The final draw is not fixed in this test, so only the presence of a circle is checked, not
    // which one.
    EXPECT_TRUE(prefs.HasKey("qCompleted"));
    // Compares the last two events alone, so the Start events sent before them do not matter.
    const Ids sent = Outbox();
    EXPECT_EQ(Ids(sent.end() - 2, sent.end()), (Ids{"Questionary:End", "Circles:CirclePassed_1"}));

    // Back in the questionnaire later, the chain starts again at its first panel alone.
    machine->ChangeState(std::make_unique<QuestionnaireState>());
    for (size_t q = 0; q < view.questions.size(); ++q) {
        EXPECT_EQ(view.questions[q]->ActiveSelf(), q == 0);
    }
}

TEST_F(Questionnaire, AConfirmedNewGameRetakesThroughTheLastAnswer) {
    // With these two keys stored, New Game needs a second click to confirm and then enters the
    // game without showing a panel to answer.
    prefs.SetInt("qCompleted", 5);
    prefs.SetInt("firstGame111", 1);
    const int soulsBefore = prefs.GetInt("EchoOfSoulQuantity", 0);
    ASSERT_TRUE(ui.Click("NewGameButton"));
    ASSERT_TRUE(ui.Click("NewGameConfirmButton"));
    EXPECT_EQ(prefs.GetInt("EchoOfSoulQuantity", 0), soulsBefore + 250) << "a new game's resources";
    EXPECT_TRUE(In<GameState>());
    EXPECT_EQ(Outbox().front(), "Questionary:Restart");
}

}  // namespace
}  // namespace ninefold

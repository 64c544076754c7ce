/*
 * Builds a circle panel and a completion certificate in a test world and checks what they show.
 * The first fixture wires an opening button, its panel and nine circle buttons by hand; its tests
 * unlock circles in the shared storage, click the opening button and read back which circles can
 * be picked. The second fixture assembles a certificate from bare labels and images, and its tests
 * call Enable and compare texts and sprites. Both fixtures run one frame after the wiring, so the
 * tests begin with started components. Error counts in the log are part of the checks, because a
 * missing piece is logged while the rest goes on working.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Label.h"
#include "game/core/RegisterGameTypes.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/SoundScene.h"
#include "game/safearea/ChangeCircleView.h"
#include "game/safearea/TunnelComplete.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::LogLevel;
using nf::test::TestWorld;

// The panel, the opening and the storage are joined here as a scene would join them: a click on
// interactionButton goes through the opening, which shows the panel and lets the view read the
// storage.
class ChangeCircleViewTest : public ::testing::Test {
protected:
    ChangeCircleViewTest() {
        test::PrepareWorld(*world);
        test::PlaceSoundManager(*world);
        gameData = world->GetAssets().Load<GameDataStorageSO>("GameDataStorageSO");
        opening = world->CreateObject("CirclesSpot")->AddComponent<InteractionOpening>();
        opening->interactionButton =
            world->CreateObject("CirclesButton")->AddComponent<nf::Button>();
        auto panel = world->CreateObject("CirclesPanel");
        opening->interactionsController =
            world->CreateObject("Interactions")->AddComponent<AllSafeAreaInteractionsController>();
        opening->activatedInteraction = panel;
        // The view sits on the very object the opening switches on, so panel and view share one
        // active state.
        view = panel->AddComponent<ChangeCircleView>();
        view->gameData = gameData;
        view->interactionOpening = opening;
        for (int i = 0; i < 9; ++i) {
            view->circleButtons.push_back(world->CreateObject("Circle" + std::to_string(i), panel)
                                              ->AddComponent<nf::Button>());
        }
        // The frame comes last on purpose: a component that reads its references when it starts
        // would find them empty if the world ran before the wiring was done.
        world.Run(1);
    }

    // The circles a click can take the player to; the others are on the panel, locked.
    std::vector<int> Open() const {
        // Indices are collected in ascending order, so a test can compare the whole list at once:
        // with the First and the Second unlocked it is {0, 1}.
        std::vector<int> open;
        for (int i = 0; i < 9; ++i) {
            const nf::Button& button = *view->circleButtons[i];
            EXPECT_TRUE(button.Owner().ActiveSelf())
                << "circle " << i << " is shown, locked or not";
            if (button.interactable) open.push_back(i);
        }
        return open;
    }

    TestWorld world;
    nf::Ref<GameDataStorageSO> gameData;
    nf::Ref<InteractionOpening> opening;
    nf::Ref<ChangeCircleView> view;
};

TEST_F(ChangeCircleViewTest, OpeningThePanelShowsEveryCircleAndLocksThoseNotReached) {
    gameData->UblockCicrcelOfHell(CirclesOfHell::First);
    opening->interactionButton->Clicked().Invoke();
    EXPECT_EQ(Open(), std::vector<int>({0}));

    // A story tunnel opens the next circle while the panel is closed: the next opening shows it.
    gameData->UblockCicrcelOfHell(CirclesOfHell::Second);
    // The unlock alone changes no button. The view takes over the storage's state when the opening
    // is clicked, so the list is still {0} here and becomes {0, 1} after the next click.
    EXPECT_EQ(Open(), std::vector<int>({0}));
    opening->interactionButton->Clicked().Invoke();
    EXPECT_EQ(Open(), std::vector<int>({0, 1}));

    // The Ninth is unlocked while the Third to the Eighth stay locked. The result {0, 1, 8} shows
    // that a button follows its own circle and not the highest one reached.
    gameData->UblockCicrcelOfHell(CirclesOfHell::Ninth);
    opening->interactionButton->Clicked().Invoke();
    EXPECT_EQ(Open(), std::vector<int>({0, 1, 8}));
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

TEST_F(ChangeCircleViewTest, AShortButtonListIsNamedOnceAndTheRestStillWork) {
    // Cutting the list to four and emptying slot 2 leaves buttons at 0, 1 and 3, so six of the
    // nine circles have none.
    view->circleButtons.resize(4);
    view->circleButtons[2] = {};
    gameData->UblockCicrcelOfHell(CirclesOfHell::First);
    gameData->UblockCicrcelOfHell(CirclesOfHell::Fourth);
    opening->interactionButton->Clicked().Invoke();
    // The second opening meets the same gaps again. The error count must stay at one, which it
    // would not if the view reported per circle or per opening.
    opening->interactionButton->Clicked().Invoke();
    EXPECT_TRUE(view->circleButtons[0]->interactable);
    EXPECT_FALSE(view->circleButtons[1]->interactable);
    EXPECT_TRUE(view->circleButtons[3]->interactable);
    EXPECT_EQ(world.log->Count(LogLevel::Error), 1);
}

// Nothing authored is used here, so each reference the certificate needs is set by hand. The two
// picture pools have nine entries, indexed by circle from 0 for the First to 8 for the Ninth.
class TunnelCompleteTest : public ::testing::Test {
protected:
    TunnelCompleteTest() {
        RegisterGameTypes(world->Types());
        localization =
            world->CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
        auto root = world->CreateObject("Certificate");
        certificate = root->AddComponent<TunnelComplete>();
        certificate->m_Description = world->CreateObject("Title", root)->AddComponent<nf::Label>();
        certificate->bgRewardPanel = world->CreateObject("Bg", root)->AddComponent<nf::UiImage>();
        certificate->buttonImage = world->CreateObject("Btn", root)->AddComponent<nf::UiImage>();
        certificate->rewardPanel = world->CreateObject("Amounts", root);
        // The order of these labels is the order of Enable's amounts: souls, demons, materials.
        for (const char* name : {"Souls", "Demons", "Materials"}) {
            certificate->rewardPannelTexts.push_back(
                world->CreateObject(name, certificate->rewardPanel)->AddComponent<nf::Label>());
        }
        auto& sprites = world->Service<nf::SpriteLibrary>();
        for (int i = 0; i < 9; ++i) {
            certificate->poolSerts.push_back(sprites.Load(i % 2 ? "imp" : "soul_wisp"));
            certificate->poolBtns.push_back(sprites.Load(i % 2 ? "platform_first" : "imp"));
        }
        // The loop gave slot 8 the same picture name as slots 0, 2, 4 and 6. A picture of its own
        // lets the test tell the ninth entry from the other even ones.
        certificate->poolSerts[8] = sprites.Load("button_ember");
        world.Run(1);
    }

    std::vector<std::string> Amounts() const {
        std::vector<std::string> texts;
        for (const auto& label : certificate->rewardPannelTexts)
            texts.push_back(label->text);
        return texts;
    }

    TestWorld world;
    nf::Ref<LocalizationManager> localization;
    nf::Ref<TunnelComplete> certificate;
};

TEST_F(TunnelCompleteTest, TheNinthCertificateShowsItsPicturesTitleAndAmounts) {
    certificate->Enable(600, 3, 30, CirclesOfHell::Ninth);
    EXPECT_EQ(certificate->Description()->text, "'Ninth' circle was completed");
    EXPECT_EQ(certificate->bgRewardPanel->sprite, certificate->poolSerts[8]);
    EXPECT_EQ(certificate->buttonImage->sprite, certificate->poolBtns[8]);
    EXPECT_EQ(Amounts(), std::vector<std::string>({"600", "3", "30"}));

    // Nine is one past the Ninth, whose value is 8, so there is no picture for it. The amounts
    // still change to 250, 0 and 15, while the pictures are those the previous call set; this call
    // therefore has to follow the one for the Ninth.
    certificate->Enable(250, 0, 15, static_cast<CirclesOfHell>(9));
    EXPECT_EQ(certificate->bgRewardPanel->sprite, certificate->poolSerts[8])
        << "a value past the circles keeps the pictures";
    EXPECT_EQ(Amounts(), std::vector<std::string>({"250", "0", "15"}));
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

TEST_F(TunnelCompleteTest, InRussianTheTitleNamesTheCircleInRussian) {
    // The language is switched before Enable, which composes the title in the language current at
    // that moment.
    localization->ChangeLanguage(LocalizationManager::ruLang);
    certificate->Enable(250, 0, 15, CirclesOfHell::First);
    EXPECT_EQ(certificate->Description()->text, "Первый круг пройден");
}

TEST_F(TunnelCompleteTest, WithoutAnAuthoredTitleTheFirstLabelIsKept) {
    auto root = world->CreateObject("Bare");
    auto bare = root->AddComponent<TunnelComplete>();
    // The label is added after the component but before the first frame, and m_Description stays
    // unset, so Description() has to find this child by itself.
    auto first = world->CreateObject("Line", root)->AddComponent<nf::Label>();
    world.Run(1);
    EXPECT_EQ(bare->Description(), first);
    bare->Enable(1, 2, 3, CirclesOfHell::Second);
    EXPECT_EQ(first->text, "'Second' circle was completed");
    // One call gives two errors, one for the empty picture pools and one for the missing amount
    // labels. The title is written all the same.
    EXPECT_EQ(world.log->Count(LogLevel::Error), 2) << "no pictures, no amount labels";
    bare->Enable(1, 2, 3, CirclesOfHell::Second);
    EXPECT_EQ(world.log->Count(LogLevel::Error), 2) << "each named once";
}

TEST(CertificateTemplateTest, TheAuthoredCertificateFillsItsLabelsAndPictures) {
    TestWorld world;
    test::PrepareWorld(*world);
    world->CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
    auto certificate = test::Place(*world, "Certificate")->GetComponent<TunnelComplete>();
    ASSERT_TRUE(certificate);
    certificate->Owner().SetActive(true);
    // This call comes before the first frame, so filling must work on a certificate that has not
    // run yet. The later call must then replace its values: 400 becomes 600 and 20 becomes 30.
    certificate->Enable(400, 1, 20, CirclesOfHell::Second);
    world.Run(1);
    certificate->Enable(600, 3, 30, CirclesOfHell::Ninth);
    // The size is asserted, not just expected, because the next lines index the list and would
    // read past its end if it were short.
    ASSERT_EQ(certificate->rewardPannelTexts.size(), 3u);
    EXPECT_EQ(certificate->rewardPannelTexts[0]->text, "600");
    EXPECT_EQ(certificate->rewardPannelTexts[2]->text, "30");
    EXPECT_EQ(certificate->bgRewardPanel->sprite, certificate->poolSerts[8]);
    EXPECT_EQ(certificate->Description()->text, "'Ninth' circle was completed");
    EXPECT_EQ(world.log->Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace ninefold

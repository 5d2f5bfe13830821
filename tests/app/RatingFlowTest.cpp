// The rating prompt in the running game: each answer (five stars to the review, a failed review to the
// store page, fewer stars to the second page, Later, Never), the star fill's timing, and "IS_SHOW_RATE"
// written through to the preferences file at once.
#include <gtest/gtest.h>

#include "GameDriver.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/services/ServiceRecord.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/InAppReview.h"
#include "services/PanelRating.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {

class RatingFlowTest : public GameDriver {
protected:
    void SetUp() override {
        Services::Reset();
        Preferences::Unload(); // this test's own data folder
        ASSERT_NO_FATAL_FAILURE(Launch());
        panel = UIManager::I()->Get<PanelRating>();
        ASSERT_NE(panel, nullptr);
        ServiceRecord::Clear();
    }
    void TearDown() override {
        GameDriver::TearDown();
        Services::Reset();
    }
    bool Shown() const { return panel->gameObject()->activeInHierarchy(); }
    bool Gold(int i) const {
        return panel->_btnArray[static_cast<std::size_t>(i)]->gameObject()->GetComponent<Image>()->sprite ==
               panel->_goldStar;
    }
    int GoldCount() const {
        int n = 0;
        for (int i = 0; i < 5; ++i)
            n += Gold(i);
        return n;
    }
    // A fresh read of the preferences file: what a crash right now would leave.
    static int StoredAnswer() {
        Preferences::Unload();
        return Preferences::GetInt(PanelRating::IS_SHOW_RATE, 0);
    }
    void Open() {
        ASSERT_TRUE(panel->CheckShow());
        engine.RunFrames(2);
        ASSERT_TRUE(Shown());
        engine.RunFrames(18); // the card's entrance
    }
    // The card smaller than its own size: on its way in or out.
    bool CardShrunk() const {
        return panel->gameObject()->FindChild("Card")->transform()->localScale().x < 0.999f;
    }
    void Choose(int star) {
        panel->_btnArray[static_cast<std::size_t>(star)]->Press();
        engine.RunFrames(40);
    }

    PanelRating* panel = nullptr;
};

TEST_F(RatingFlowTest, TheThirdStarFillsAtTenthsOfASecondThenEnablesRate) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(GoldCount(), 0);
    EXPECT_FALSE(panel->_btnRate->interactable());
    EXPECT_TRUE(panel->_step1->activeSelf());
    EXPECT_FALSE(panel->_step2->activeSelf());
    panel->_btnArray[2]->Press();
    EXPECT_EQ(GoldCount(), 1); // the first star at once
    engine.RunFrames(9);       // 0.15 s
    EXPECT_EQ(GoldCount(), 2);
    engine.RunFrames(6); // 0.25 s
    EXPECT_EQ(GoldCount(), 3);
    EXPECT_FALSE(panel->_btnRate->interactable());
    engine.RunFrames(6); // 0.35 s
    EXPECT_TRUE(panel->_btnRate->interactable());
    EXPECT_FALSE(Gold(3));
}

TEST_F(RatingFlowTest, FiveStarsStartTheReviewAndHideThePanelAfterNineTenths) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Choose(4);
    EXPECT_EQ(GoldCount(), 5);
    panel->_btnRate->Press();
    EXPECT_EQ(StoredAnswer(), 1);
    EXPECT_EQ(ServiceRecord::Count("review", "request"), 1);
    engine.RunFrames(48); // 0.8 s
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(CardShrunk());
    engine.RunFrames(12); // 1.0 s: hidden at 0.9 s, the card on its way out
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(CardShrunk());
    engine.RunFrames(15); // and gone once it is out
    EXPECT_FALSE(Shown());
    engine.RunFrames(60);
    EXPECT_EQ(ServiceRecord::Count("review", "launch"), 1);
    EXPECT_TRUE(Services::openedLinks().empty()); // the review flow ran: no store page
    EXPECT_FALSE(InAppReview::I()->holdsReviewInfo());
    EXPECT_FALSE(panel->CheckShow());
}

TEST_F(RatingFlowTest, AFailedReviewOpensTheStorePageOfTheApp) {
    for (const char* outcome : {"request_fails", "launch_fails"}) {
        SCOPED_TRACE(outcome);
        Services::Switches().reviewOutcome = outcome;
        const std::size_t before = Services::openedLinks().size();
        InAppReview::I()->StartRequestReview();
        engine.RunFrames(60);
        ASSERT_EQ(Services::openedLinks().size(), before + 1);
        EXPECT_EQ(Services::openedLinks().back(),
                  "market://details?id=" + ServiceSettings::Current().applicationId);
    }
    EXPECT_EQ(ServiceRecord::Count("review", "launch"), 1); // only the request that succeeded launched
}

TEST_F(RatingFlowTest, FewerStarsTurnToTheSecondPageWhoseAnswersCloseItForGood) {
    for (const char* answer : {"BtnNoThanks", "BtnGiveFeedback"}) {
        SCOPED_TRACE(answer);
        Preferences::SetInt(PanelRating::IS_SHOW_RATE, 0);
        panel->OnChooseStar(0); // a fresh start of the page for each answer
        ASSERT_NO_FATAL_FAILURE(Open());
        panel->_step1->SetActive(true);
        panel->_step2->SetActive(false);
        Choose(2);
        panel->_btnRate->Press();
        engine.RunFrames(2);
        EXPECT_EQ(StoredAnswer(), 1);
        EXPECT_FALSE(panel->_step1->activeSelf());
        EXPECT_TRUE(panel->_step2->activeSelf());
        EXPECT_TRUE(Shown());
        ASSERT_NO_FATAL_FAILURE(Tap(answer));
        EXPECT_FALSE(Shown());
        EXPECT_FALSE(panel->CheckShow()); // answered: never again
        EXPECT_EQ(ServiceRecord::Count("review", "request"), 0);
        EXPECT_TRUE(Services::openedLinks().empty()); // feedback opens nothing
    }
}

TEST_F(RatingFlowTest, LaterComesBackAsItWasLeftAndNeverEndsIt) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Choose(1);
    ASSERT_NO_FATAL_FAILURE(Tap("BtnLater"));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(StoredAnswer(), 0);
    // The next finished drink asks again: the stars and Rate as they were left.
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(GoldCount(), 2);
    EXPECT_TRUE(panel->_btnRate->interactable());
    ASSERT_NO_FATAL_FAILURE(Tap("BtnNever"));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(StoredAnswer(), 1);
    EXPECT_FALSE(panel->CheckShow());
    engine.RunFrames(2);
    EXPECT_FALSE(Shown());
}

} // namespace

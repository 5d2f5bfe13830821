// The visible side of scene loading: the black fade, the loading screen's bar and the spinner.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/DataAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/BoolEventChannelSO.h"
#include "foundation/FadeChannelSO.h"
#include "startup/FadeManager.h"
#include "startup/LoadingScreenManager.h"
#include "startup/SpinningUI.h"

using namespace engine;

namespace {

// Builds one scene holding a fade image, a loading screen and a spinner, then drives them through
// their event channels and by running frames. SetUp only makes the channels and registers the
// builder; the scene objects exist once a test calls Load, which must come before any use of their
// pointers. Tests raise an event, let a set time pass and read the colour, fill amount or angle
// that results.
class FadeAndLoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        fadeChannel = Assets::Create<FadeChannelSO>("Fade");
        toggle = Assets::Create<BoolEventChannelSO>("ToggleLoading");
        SceneManager::SetBuildList({{"Screens"}});
        SceneManager::RegisterBuilder("Screens", [this](Scene& s) {
            SceneObject* fadeObject = s.CreateObject("Fade");
            image = fadeObject->AddComponent<Image>();
            // White is a colour no fade produces, so an image that was never touched can be told
            // from a faded one.
            image->color = Color::white();
            fader = fadeObject->AddComponent<FadeManager>();
            // The flag is read while the scene is being built, so a test has to change it before
            // calling Load.
            fader->_fadeChannelSO = withChannels ? fadeChannel : nullptr;
            fader->_imageComponent = image;

            SceneObject* screen = s.CreateObject("LoadingScreen");
            SceneObject* root = SceneObject::Create("Interface", screen);
            bar = SceneObject::Create("Bar", root)->AddComponent<Image>();
            // The interface starts hidden, so a test that finds it active knows the event showed
            // it.
            root->SetActive(false);
            loading = screen->AddComponent<LoadingScreenManager>();
            loading->_ToggleLoadingScreen = withChannels ? toggle : nullptr;
            loading->loadingInterface = root;
            loading->_progressLoading = bar;
            interface = root;

            SceneObject* spin = s.CreateObject("Spinner");
            spin->AddComponent<RectTransform>();
            spinner = spin->AddComponent<SpinningUI>();
        });
    }
    void Load() { SceneManager::LoadScene("Screens"); }
    // Sixty frames make a second. Rounding matters because a product such as 5.9 * 60 may land
    // just under 354, and cutting it off would lose a frame.
    void Seconds(double s) { engine.RunFrames(static_cast<int>(std::lround(s * 60))); }

    Engine engine;
    bool withChannels = true;
    FadeChannelSO* fadeChannel = nullptr;
    BoolEventChannelSO* toggle = nullptr;
    Image* image = nullptr;
    Image* bar = nullptr;
    FadeManager* fader = nullptr;
    LoadingScreenManager* loading = nullptr;
    SceneObject* interface = nullptr;
    SpinningUI* spinner = nullptr;
};

TEST_F(FadeAndLoadingScreenTest, EveryFadeIsBlackWhateverColourIsAsked) {
    Load();
    fadeChannel->FadeIn(1.0f, Color::red());
    // No frame has run yet, so the event itself must set the starting colour. The red that was
    // asked for leaves no trace; only alpha will change.
    EXPECT_EQ(image->color, (Color{0, 0, 0, 0}));
    Seconds(0.5);
    EXPECT_GT(image->color.a, 0.5f); // the default curve eases out
    EXPECT_LT(image->color.a, 1.0f);
    EXPECT_EQ(image->color.r, 0.0f);
    Seconds(0.5);
    EXPECT_EQ(image->color, (Color{0, 0, 0, 1}));

    fadeChannel->FadeOut(0.5f, Color::blue());
    EXPECT_EQ(image->color, (Color{0, 0, 0, 1}));
    Seconds(0.5);
    EXPECT_EQ(image->color, (Color{0, 0, 0, 0}));
}

// FadeOut begins at full black even though the image was only partway there, and the next FadeIn
// begins again at zero. A fade left running would go on moving the colour and spoil these values.
TEST_F(FadeAndLoadingScreenTest, ANewFadeStopsTheRunningOneAndStartsFromItsOwnStart) {
    Load();
    fadeChannel->FadeIn(1.0f);
    Seconds(0.25);
    const float partway = image->color.a;
    ASSERT_GT(partway, 0.0f);
    ASSERT_LT(partway, 1.0f);
    fadeChannel->FadeOut(1.0f);
    EXPECT_EQ(image->color.a, 1.0f);
    Seconds(0.25);
    EXPECT_LT(image->color.a, 1.0f);
    fadeChannel->FadeIn(1.0f);
    EXPECT_EQ(image->color.a, 0.0f);
    Seconds(1.0);
    // Only the last fade moved the colour to its end.
    EXPECT_EQ(image->color.a, 1.0f);
}

TEST_F(FadeAndLoadingScreenTest, TheBarFillsInSixSecondsAndEachShowStartsItOver) {
    Load();
    toggle->RaiseEvent(true);
    EXPECT_TRUE(interface->activeSelf());
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    Seconds(3.0);
    const float half = bar->fillAmount();
    // Three of the six seconds would give exactly 0.5 on a straight line, so being past it shows
    // that the fill is quicker at the start.
    EXPECT_GT(half, 0.5f);
    EXPECT_LT(half, 1.0f);

    // Showing the screen again without hiding it first must also restart the bar from empty.
    toggle->RaiseEvent(true);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    Seconds(5.9);
    // After 354 of the 360 frames the bar is still short of full, and the last six complete it.
    // This also proves that the fill interrupted at three seconds no longer drives the bar.
    EXPECT_LT(bar->fillAmount(), 1.0f);
    Seconds(0.1);
    EXPECT_EQ(bar->fillAmount(), 1.0f);

    // Hiding leaves a running fill alone.
    toggle->RaiseEvent(true);
    Seconds(1.0);
    toggle->RaiseEvent(false);
    EXPECT_FALSE(interface->activeSelf());
    const float atHide = bar->fillAmount();
    Seconds(1.0);
    EXPECT_GT(bar->fillAmount(), atHide);
}

TEST_F(FadeAndLoadingScreenTest, WithoutChannelsNothingSubscribesOrFails) {
    withChannels = false;
    Load();
    // The channels still exist and are raised here; they were just never given to the managers, so
    // nothing may react.
    fadeChannel->FadeIn(1.0f);
    toggle->RaiseEvent(true);
    Seconds(1.0);
    EXPECT_EQ(image->color, Color::white());
    EXPECT_FALSE(interface->activeSelf());
    EXPECT_FALSE(fadeChannel->OnEventRaised);
    EXPECT_FALSE(toggle->OnEventRaised);
}

TEST_F(FadeAndLoadingScreenTest, DisabledManagersStopListening) {
    Load();
    fader->setEnabled(false);
    loading->setEnabled(false);
    EXPECT_FALSE(fadeChannel->OnEventRaised);
    EXPECT_FALSE(toggle->OnEventRaised);
    fader->setEnabled(true);
    loading->setEnabled(true);
    // Exactly one listener each after enabling again: the old subscription was removed and a new
    // one was not added on top of it.
    EXPECT_EQ(fadeChannel->OnEventRaised.size(), 1u);
    EXPECT_EQ(toggle->OnEventRaised.size(), 1u);
}

// Half a second at 200 degrees a second gives 100. With the time scale at zero the frames still
// run but add nothing, and one more second brings it to 300. The total stays below 360, so the
// angle does not wrap round.
TEST_F(FadeAndLoadingScreenTest, TheSpinnerTurnsTwoHundredDegreesASecondInGameTime) {
    Load();
    Seconds(0.5);
    EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 100.0f, 0.5f);
    Time::setTimeScale(0.0f);
    Seconds(0.5);
    EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 100.0f, 0.5f);
    Time::setTimeScale(1.0f);
    Seconds(1.0);
    EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 300.0f, 0.5f);
}

} // namespace

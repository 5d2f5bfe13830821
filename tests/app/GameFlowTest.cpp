// Whole games as a player plays them, through the scripted pointer and accelerometer: the real game's
// start-up, its home screen, the recipe list, pouring, toppings, tilting until the glass is empty, and
// back again, in each of the three modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GameContent.h"
#include "GameDriver.h"
#include "GameScenes.h"
#include "audio/SoundEmitter.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/LocalAdMediation.h"
#include "engine/services/ServiceRecord.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Static.h"
#include "foundation/VoidEventChannelSO.h"
#include "gameplay/CameraManager.h"
#include "gameplay/CocktailConfig.h"
#include "gameplay/CocktailInfoSO.h"
#include "gameplay/ConveyorController.h"
#include "gameplay/GamePlayController.h"
#include "gameplay/GlassController.h"
#include "gameplay/ToppingBase.h"
#include "gameplay/ToppingController.h"
#include "gameplay/UIWaterContain.h"
#include "gameplay/WaterController.h"
#include "gameplay/WaterSpawner.h"
#include "liquid/Brimflow_Spawner.h"
#include "liquid/MetaballParticleClass.h"
#include "services/AdsManager.h"
#include "services/PanelRating.h"
#include "ui/PanelHome.h"
#include "ui/PanelInGame.h"
#include "ui/PanelSelectCocktail.h"
#include "ui/UIItemCocktail.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {

class GameFlowTest : public GameDriver {
protected:
    void SetUp() override {
        Debug::ClearRecent();
        Static::CountDrinkBobaDone = 0;
        Random::InitState(7);
        ASSERT_NO_FATAL_FAILURE(Launch());
        ASSERT_NE(AdsManager::instance(), nullptr);
        AdsManager::instance()->ClearRequests();
    }

    static GamePlayController* Game() { return GamePlayController::I(); }
    template <class T> static bool Shown() {
        T* panel = UIManager::I() ? UIManager::I()->Get<T>() : nullptr;
        return panel && panel->gameObject()->activeInHierarchy();
    }
    static PanelInGame* InGame() { return UIManager::I()->Get<PanelInGame>(); }

    // Tilts the device until the glass is empty and the game noticed the finished drink.
    void DrinkUp() {
        const int before = Static::CountDrinkBobaDone;
        // Over on its side, then further, as a player turns the phone until the last drops run out.
        bool done = false;
        for (Vector3 tilt :
             {Vector3{0.95f, 0.3f, 0.0f}, Vector3{0.7f, 0.7f, 0.0f}, Vector3{0.0f, 1.0f, 0.0f}}) {
            ScriptedInput::SetAcceleration(tilt);
            done = engine.RunUntil([&] { return Static::CountDrinkBobaDone > before; }, 60 * 6);
            if (done) break;
        }
        EXPECT_TRUE(done) << ActiveDrops() << " drops still in play";
        ScriptedInput::SetAcceleration({0.0f, -1.0f, 0.0f});
        engine.RunFrames(30);
    }
    void WaitArmed() {
        EXPECT_TRUE(engine.RunUntil([] { return Game()->isCanCheckDrinkDone(); }, 60 * 20))
            << ActiveDrops() << " drops in play";
    }
    // Holds the colour button `index` (by the pointer) until the glass is full.
    void PourUntilFull(int index) {
        auto buttons = Buttons();
        ASSERT_GT(static_cast<int>(buttons.size()), index);
        ScriptedInput::MouseDown(0, CentreOf(buttons[static_cast<std::size_t>(index)]->gameObject()));
        WaitArmed();
        ScriptedInput::MouseUp(0);
        engine.RunFrames(30);
    }
};

TEST_F(GameFlowTest, DrinkModeFillsItselfDropsToppingsAndCountsTheDrinkOnce) {
    ASSERT_TRUE(Shown<PanelHome>());
    ASSERT_NO_FATAL_FAILURE(Tap("BtnPlay"));
    EXPECT_EQ(Game()->typeMode(), TypeMode::Drink);
    ASSERT_TRUE(Shown<PanelSelectCocktail>());
    CocktailInfoSO* recipe = CocktailConfig::I()->CocktailInfos()[0];
    ASSERT_NO_FATAL_FAILURE(Tap("Recipe0", 0));
    EXPECT_TRUE(Shown<PanelInGame>());
    EXPECT_TRUE(Game()->isPlay());
    EXPECT_EQ(GlassController::I()->CurGlass(), recipe->Glass);
    EXPECT_EQ(Buttons().size(), recipe->WaterColors.size());
    EXPECT_EQ(AdsManager::instance()->CountInterstitials("select_boba"), 1);
    // The first game of an installation shows the tutorial for 2 s before the glass fills itself.
    EXPECT_EQ(Preferences::GetInt("IS_FIRST_PLAY"), 1);
    EXPECT_TRUE(InGame()->_uiTutorial->activeSelf());
    engine.RunFrames(115);
    EXPECT_FALSE(Shown<PanelSelectCocktail>()); // gone once its exit has played
    EXPECT_TRUE(InGame()->_uiTutorial->activeSelf());
    EXPECT_EQ(ActiveDrops(), 0);
    engine.RunFrames(10);
    EXPECT_FALSE(InGame()->_uiTutorial->activeSelf());
    // Then the pour (after its own 0.5 s) and the toppings, one every half second.
    EXPECT_TRUE(engine.RunUntil([] { return ActiveDrops() > 0; }, 60));
    WaitArmed();
    engine.RunFrames(60 * 6);
    EXPECT_GE(ActiveDrops(), 50);
    const auto toppings = FindObjectsOfType<ToppingBase>();
    const int expected = static_cast<int>(10.0f / static_cast<float>(recipe->Toppings.size())) *
                         static_cast<int>(recipe->Toppings.size());
    EXPECT_EQ(static_cast<int>(toppings.size()), expected);
    // The fruit sinks and the ice floats: on average the ice lies above the fruit (they stack, so
    // single pieces may not keep to a half of the liquid).
    float bottom = 1e9f, surface = -1e9f;
    for (MetaballParticleClass* d : FindObjectsOfType<MetaballParticleClass>())
        if (d->Active()) {
            bottom = std::min(bottom, d->transform()->position().y);
            surface = std::max(surface, d->transform()->position().y);
        }
    float ice = 0, fruit = 0;
    int ices = 0, fruits = 0;
    for (ToppingBase* t : toppings) {
        const float y = t->transform()->position().y;
        if (t->isIce())
            ice += y, ++ices;
        else
            fruit += y, ++fruits;
    }
    ASSERT_GT(ices, 0); // the first recipe has both
    ASSERT_GT(fruits, 0);
    EXPECT_GT(ice / ices - fruit / fruits, 0.1f * (surface - bottom))
        << "ice " << ice / ices << ", fruit " << fruit / fruits << ", liquid " << bottom << " to " << surface;

    DrinkUp();
    EXPECT_EQ(Static::CountDrinkBobaDone, 1);
    EXPECT_EQ(Preferences::GetInt("IS_DRINK_DONE"), 1);
    EXPECT_EQ(AdsManager::instance()->CountInterstitials("drink_done"), 0); // odd drinks ask for none
    engine.RunFrames(120);
    EXPECT_EQ(Static::CountDrinkBobaDone, 1); // once per full glass
    // The finished drink offers the rating; Later puts it away for now.
    EXPECT_TRUE(Shown<PanelRating>());
    ASSERT_NO_FATAL_FAILURE(Tap("BtnLater"));
    EXPECT_FALSE(Shown<PanelRating>());
    EXPECT_EQ(Preferences::GetInt("IS_SHOW_RATE"), 0);

    ASSERT_NO_FATAL_FAILURE(Tap("BtnBack"));
    EXPECT_TRUE(Shown<PanelSelectCocktail>());
    EXPECT_FALSE(Game()->isPlay());
    EXPECT_TRUE(Buttons().empty());
}

TEST_F(GameFlowTest, DiyModePoursByHandAndEveryOtherDrinkAsksForAnAd) {
    ASSERT_NO_FATAL_FAILURE(Tap("BtnDIY"));
    EXPECT_EQ(Game()->typeMode(), TypeMode::DIY);
    ASSERT_NO_FATAL_FAILURE(Tap("Recipe1"));
    engine.RunFrames(150);       // past the first-play tutorial
    EXPECT_EQ(ActiveDrops(), 0); // nothing pours by itself
    ASSERT_NO_FATAL_FAILURE(PourUntilFull(0));
    DrinkUp();
    EXPECT_EQ(Static::CountDrinkBobaDone, 1);
    EXPECT_EQ(AdsManager::instance()->CountInterstitials("drink_done"), 0);
    // The rating comes up after the drink; this player never wants to be asked.
    EXPECT_TRUE(Shown<PanelRating>());
    ASSERT_NO_FATAL_FAILURE(Tap("BtnNever"));
    EXPECT_EQ(Preferences::GetInt("IS_SHOW_RATE"), 1);
    // The game goes on: pour and drink again, and the second drink asks for an interstitial.
    PourUntilFull(Buttons().size() > 1 ? 1 : 0);
    DrinkUp();
    EXPECT_EQ(Static::CountDrinkBobaDone, 2);
    EXPECT_EQ(AdsManager::instance()->CountInterstitials("drink_done"), 1);
    // With the default switches the test interstitial shows, and a headless run closes it after 2 s.
    auto shown = ServiceRecord::Of("ads", "displayed");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Field("format"), "INTER");
    EXPECT_TRUE(Services::LocalAds().shown().has_value());
    engine.RunFrames(2 * 60 + 5);
    EXPECT_FALSE(Services::LocalAds().shown().has_value());
    const auto closed = ServiceRecord::Of("analytics", "inter_ad");
    EXPECT_TRUE(std::any_of(closed.begin(), closed.end(), [](const ServiceEntry& e) {
        return e.Field("placement") == "InterstitialAdClosedEvent_drink_done";
    }));
}

// Settings' Reset empties the glass while the drink-done check is armed: that is no drink. The check
// waits until the glass is full again, and the next drink counts as the first.
TEST_F(GameFlowTest, ResetWhileArmedCountsNoDrinkAndTheCheckWaitsForAFullGlass) {
    // Frames run one by one, counting each start of the drink-done sound.
    int drinkDoneSounds = 0;
    bool sounding = false;
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrames(1);
            bool now = false;
            for (SoundEmitter* e : FindObjectsOfType<SoundEmitter>())
                now = now || (e->IsPlaying() && e->GetClip() && e->GetClip()->name() == "drink_done");
            drinkDoneSounds += now && !sounding;
            sounding = now;
        }
    };
    ASSERT_NO_FATAL_FAILURE(Tap("BtnDIY"));
    ASSERT_NO_FATAL_FAILURE(Tap("Recipe1"));
    engine.RunFrames(150); // past the first-play tutorial
    ASSERT_NO_FATAL_FAILURE(PourUntilFull(0));
    ASSERT_TRUE(Game()->isCanCheckDrinkDone());
    ASSERT_EQ(Preferences::GetInt("IS_DRINK_DONE"), 0);

    ASSERT_NO_FATAL_FAILURE(Tap("BtnSetting", 27));
    ASSERT_NO_FATAL_FAILURE(Tap("BtnReset", 0));
    EXPECT_FALSE(Game()->isCanCheckDrinkDone());
    EXPECT_EQ(ActiveDrops(), 0);
    ASSERT_NO_FATAL_FAILURE(Tap("BtnClose", 27));
    run(120); // four periodic checks over the empty glass
    EXPECT_EQ(Static::CountDrinkBobaDone, 0);
    EXPECT_EQ(drinkDoneSounds, 0);
    EXPECT_FALSE(Shown<PanelRating>());
    EXPECT_EQ(Preferences::GetInt("IS_DRINK_DONE"), 0);
    EXPECT_EQ(AdsManager::instance()->CountInterstitials("drink_done"), 0);
    EXPECT_TRUE(ServiceRecord::Of("ads", "displayed").empty());
    EXPECT_FALSE(Game()->isCanCheckDrinkDone());

    // Filled again, the check arms, and drinking it up is the first drink, with its sound and rating.
    ASSERT_NO_FATAL_FAILURE(PourUntilFull(0));
    EXPECT_TRUE(Game()->isCanCheckDrinkDone());
    const int before = Static::CountDrinkBobaDone;
    ScriptedInput::SetAcceleration({0.0f, 1.0f, 0.0f});
    for (int i = 0; i < 60 * 12 && Static::CountDrinkBobaDone == before; ++i)
        run(1);
    ScriptedInput::SetAcceleration({0.0f, -1.0f, 0.0f});
    EXPECT_EQ(Static::CountDrinkBobaDone, 1);
    run(10);
    EXPECT_EQ(drinkDoneSounds, 1);
    EXPECT_EQ(Preferences::GetInt("IS_DRINK_DONE"), 1);
    EXPECT_TRUE(Shown<PanelRating>());
}

TEST_F(GameFlowTest, BuffetWalksFromPouringOverTheConveyorToDrinking) {
    ASSERT_NO_FATAL_FAILURE(Tap("BtnBuffet", 160));
    EXPECT_EQ(Game()->typeMode(), TypeMode::Buffet);
    EXPECT_TRUE(Shown<PanelInGame>());
    EXPECT_NE(GlassController::I()->CurGlass(), TypeGlass::Glass_0);
    EXPECT_EQ(Buttons().size(), WaterController::I()->_allColors.size());
    SceneObject* next0 = InGame()->_btnNexts[0];
    SceneObject* next1 = InGame()->_btnNexts[1];
    EXPECT_FALSE(next0->activeSelf());
    ASSERT_NO_FATAL_FAILURE(PourUntilFull(1));
    ASSERT_TRUE(engine.RunUntil([&] { return next0->activeSelf(); }, 60));
    ASSERT_NO_FATAL_FAILURE(Tap(next0, 40));
    EXPECT_EQ(Game()->CurStep(), 1);
    EXPECT_NEAR(Camera::main()->orthographicSize, 6.75f, 1e-3f);

    // Hold a finger on the belt line: the next topping that passes under it drops.
    ConveyorController* belt = ConveyorController::I();
    const Vector3 onBelt = belt->_startPos->position() * 0.5f + belt->_endPos->position() * 0.5f;
    const Vector3 screen = Camera::main()->WorldToScreenPoint(onBelt);
    ScriptedInput::MouseDown(0, {screen.x, screen.y});
    ASSERT_TRUE(engine.RunUntil([&] { return next1->activeSelf(); }, 60 * 12));
    ScriptedInput::MouseUp(0);
    engine.RunFrames(5);
    ASSERT_NO_FATAL_FAILURE(Tap(next1, 40));
    EXPECT_EQ(Game()->CurStep(), 2);
    EXPECT_NEAR(Camera::main()->orthographicSize, 5.0f, 1e-3f);
    EXPECT_FALSE(InGame()->_uiWaterContain->gameObject()->activeSelf());
    DrinkUp();
    EXPECT_EQ(Static::CountDrinkBobaDone, 1);
}

TEST_F(GameFlowTest, TheTutorialsFollowUpNeverPoursIntoAGameThatHasEnded) {
    ASSERT_NO_FATAL_FAILURE(Tap("BtnPlay"));
    ASSERT_NO_FATAL_FAILURE(Tap("Recipe0", 0));
    ASSERT_TRUE(InGame()->_uiTutorial->activeSelf());
    Debug::ClearRecent();
    engine.RunFrames(30);
    ASSERT_NO_FATAL_FAILURE(Tap("BtnBack")); // leave during the tutorial
    EXPECT_TRUE(Shown<PanelSelectCocktail>());
    engine.RunFrames(60 * 4);
    EXPECT_EQ(ActiveDrops(), 0);
    EXPECT_FALSE(Debug::Contains(LogLevel::Error, ""));
    EXPECT_FALSE(Debug::Contains(LogLevel::Warning, ""));
}

TEST_F(GameFlowTest, TiltGravityKeepsItsMagnitudeAndAFlatDeviceHasNone) {
    ASSERT_NO_FATAL_FAILURE(Tap("BtnDIY"));
    ASSERT_NO_FATAL_FAILURE(Tap("Recipe0"));
    struct Case {
        Vector3 reading;
        Vector2 gravity;
    };
    const float g = 9.81f;
    for (const Case& c :
         {Case{{0, -1, 0}, {0, -g}}, Case{{0.5f, -0.5f, 0}, {g / std::sqrt(2.0f), -g / std::sqrt(2.0f)}},
          Case{{0.2f, 0, 0}, {g, 0}}, Case{{0, 0, -1}, {0, 0}},
          Case{{1e30f, 1e30f, 0}, {g / std::sqrt(2.0f), g / std::sqrt(2.0f)}}}) {
        ScriptedInput::SetAcceleration(c.reading);
        engine.RunFrames(40); // past the tilt smoothing
        EXPECT_NEAR(Physics2D::gravity().x, c.gravity.x, 0.05f) << c.reading.x << "," << c.reading.y;
        EXPECT_NEAR(Physics2D::gravity().y, c.gravity.y, 0.05f) << c.reading.x << "," << c.reading.y;
    }
    // A reading that is not a number keeps the gravity as it was, and says so once.
    ScriptedInput::SetAcceleration({0.2f, 0, 0});
    engine.RunFrames(5);
    Debug::ClearRecent();
    ScriptedInput::SetAcceleration({std::nanf(""), -1, 0});
    engine.RunFrames(20);
    EXPECT_NEAR(Physics2D::gravity().x, g, 0.05f);
    EXPECT_EQ(Debug::Count(LogLevel::Warning, "tilt reading"), 1u);
}

// Pointers that land nowhere, lift without a press, or press two buttons at once do no harm.
TEST_F(GameFlowTest, StrayPointersDoNoHarm) {
    ASSERT_NO_FATAL_FAILURE(Tap("BtnDIY"));
    ASSERT_NO_FATAL_FAILURE(Tap("Recipe1"));
    engine.RunFrames(150);
    ScriptedInput::MouseUp(0); // a release without a press
    ScriptedInput::Tap({-300, -300}, 2);
    ScriptedInput::Tap({5000, 9000}, 2, 4);
    engine.RunFrames(12);
    EXPECT_TRUE(Game()->isPlay());
    EXPECT_EQ(ActiveDrops(), 0);
    // Two fingers on two colour buttons pour both colours; lifting them stops both.
    auto buttons = Buttons();
    ASSERT_GE(buttons.size(), 2u);
    ScriptedInput::TouchDown(1, CentreOf(buttons[0]->gameObject()));
    ScriptedInput::TouchDown(2, CentreOf(buttons[1]->gameObject()));
    engine.RunFrames(30);
    const int poured = ActiveDrops();
    EXPECT_GT(poured, 30);
    ScriptedInput::TouchUp(1);
    ScriptedInput::TouchUp(2);
    engine.RunFrames(2);
    const int after = ActiveDrops();
    engine.RunFrames(30);
    EXPECT_EQ(ActiveDrops(), after);
}

TEST_F(GameFlowTest, StepsPastTheLastOnlyCountAndTheBuffetNeverDrawsTheCup) {
    for (int i = 0; i < 60; ++i) {
        Game()->SelectMode(TypeMode::Buffet);
        Game()->Init();
        EXPECT_NE(GlassController::I()->CurGlass(), TypeGlass::Glass_0);
        Game()->BackToSelect();
    }
    engine.RunFrames(2);
    Game()->SelectMode(TypeMode::Buffet);
    Game()->Init();
    engine.RunFrames(5);
    Game()->NextStep();
    Game()->NextStep();
    engine.RunFrames(40);
    const float size = Camera::main()->orthographicSize;
    Game()->NextStep();
    Game()->NextStep();
    engine.RunFrames(40);
    EXPECT_EQ(Game()->CurStep(), 4);
    EXPECT_EQ(Camera::main()->orthographicSize, size);
    EXPECT_FALSE(InGame()->_btnNexts[0]->activeSelf());
    EXPECT_FALSE(InGame()->_btnNexts[1]->activeSelf());
}

TEST_F(GameFlowTest, WithTheCupNoStepZoomsTheCamera) {
    CocktailInfoSO cup;
    cup.WaterColors = {Color(1, 0, 0, 1)};
    cup.Glass = TypeGlass::Glass_0;
    Game()->SelectMode(TypeMode::DIY);
    Game()->SelectCocktail(&cup);
    engine.RunFrames(5);
    for (int step = 0; step < 3; ++step) {
        Game()->NextStep();
        engine.RunFrames(40);
        EXPECT_EQ(Camera::main()->orthographicSize, 5.0f);
    }
    Game()->ResetGame();
    engine.RunFrames(40);
    EXPECT_EQ(Camera::main()->orthographicSize, 5.0f);
    Game()->BackToSelect();
}

TEST_F(GameFlowTest, ARecipeWithElevenToppingsDropsNone) {
    Preferences::SetInt("IS_FIRST_PLAY", 1); // no tutorial
    CocktailInfoSO many;
    many.WaterColors = {Color(1, 0, 0, 1), Color(0, 1, 0, 1)};
    many.Toppings.assign(11, TypeTopping::cherry);
    many.Glass = TypeGlass::Glass_1;
    Game()->SelectMode(TypeMode::Drink);
    Game()->SelectCocktail(&many);
    engine.RunFrames(60 * 4);
    EXPECT_GT(ActiveDrops(), 0);
    EXPECT_TRUE(FindObjectsOfType<ToppingBase>().empty());
    Game()->BackToSelect();
    engine.RunFrames(2);
}

} // namespace

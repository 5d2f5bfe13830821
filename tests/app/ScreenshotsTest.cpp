// Pictures of every screen as a player reaches it, written to <build>/screens/ for a person to look at:
//   ctest -R Screenshots    (then open build/release/screens/*.png)
// Each picture must at least show something: not one flat colour; it is taken at rest: no screen, page
// or picker still on its way in or out; and its strips and buttons must not cover each other where the
// layout keeps them apart (ScreenLayout.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "GameContent.h"
#include "GameDriver.h"
#include "ScreenLayout.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Preferences.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/VoidEventChannelSO.h"
#include "gameplay/GamePlayController.h"
#include "gameplay/WaterSpawner.h"
#include "services/PanelRating.h"
#include "ui/PanelInGame.h"
#include "ui/UIElementAnim.h"
#include "ui/UIManager.h"
#include "ui/UIToast.h"

using namespace engine;

namespace {

class ScreenshotsTest : public GameDriver {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Launch());
        std::filesystem::create_directories(pictures);
    }
    void Picture(const std::string& name) {
        Renderer& renderer = engine.Module<Renderer>();
        const std::string path = pictures + "/" + name + ".png";
        for (UIElementAnim* e : FindObjectsOfType<UIElementAnim>())
            EXPECT_FALSE(e->Tweener().IsPlaying())
                << name << ": " << e->gameObject()->name() << " still moving";
        ASSERT_TRUE(renderer.SaveScreenshot(path)) << path;
        PixelImage screen;
        ASSERT_TRUE(renderer.ReadScreen(screen));
        std::set<uint32_t> colours;
        for (int y = 0; y < screen.height(); y += 16)
            for (int x = 0; x < screen.width(); x += 16) {
                Color32 c = screen.at(x, y);
                colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
            }
        EXPECT_GT(colours.size(), 20u) << name << " looks flat";
        for (const std::string& fault : screenlayout::Overlaps())
            ADD_FAILURE() << name << ": " << fault;
    }

    std::string pictures = std::string(BRIMFUL_TEST_BINARY_DIR) + "/screens";
};

TEST_F(ScreenshotsTest, EveryScreen) {
    Picture("home");
    ASSERT_NO_FATAL_FAILURE(Tap("BtnPlay"));
    Picture("recipe_list");
    ASSERT_NO_FATAL_FAILURE(Tap("BtnNext"));
    Picture("recipe_list_page_2");
    ASSERT_NO_FATAL_FAILURE(Tap("BtnPrevious"));
    ASSERT_NO_FATAL_FAILURE(Tap("Recipe0", 37));
    Picture("tutorial");
    engine.RunFrames(60 * 6);
    Picture("drink_in_play");
    ASSERT_NO_FATAL_FAILURE(Tap("BtnCamera", 17));
    Picture("camera_popup");
    ASSERT_NO_FATAL_FAILURE(Tap("BtnUseCam", 17));
    Picture("camera_popup_background_on");
    ASSERT_NO_FATAL_FAILURE(Tap("BtnUseCam", 17));
    ASSERT_NO_FATAL_FAILURE(Tap("BtnSetting", 27));
    Picture("settings");
    // The three toggles switched off, then on again.
    ASSERT_NO_FATAL_FAILURE(Tap("ToggleSound", 3));
    ASSERT_NO_FATAL_FAILURE(Tap("ToggleMusic", 3));
    ASSERT_NO_FATAL_FAILURE(Tap("ToggleHaptic", 3));
    Picture("settings_toggles_off");
    ASSERT_NO_FATAL_FAILURE(Tap("ToggleSound", 3));
    ASSERT_NO_FATAL_FAILURE(Tap("ToggleMusic", 3));
    ASSERT_NO_FATAL_FAILURE(Tap("ToggleHaptic", 3));
    ASSERT_NO_FATAL_FAILURE(Tap("BtnClose", 27));
    UIManager::I()->Get<PanelInGame>()->UIToast()->Show("Tilt to drink!");
    engine.RunFrames(10);
    Picture("toast");
    ASSERT_NO_FATAL_FAILURE(Tap("BtnBack"));
    ASSERT_NO_FATAL_FAILURE(Tap("BtnBack"));
    ASSERT_NO_FATAL_FAILURE(Tap("BtnDIY"));
    ASSERT_NO_FATAL_FAILURE(Tap("Recipe2"));
    ASSERT_NO_FATAL_FAILURE(Hold(0, 90));
    ASSERT_NO_FATAL_FAILURE(Hold(1, 90));
    engine.RunFrames(60);
    Picture("diy_in_play");
    // The pickers over the game: the glass board (then scrolled on to the locked glasses, the glass
    // tinted with the slider), a straw
    // chosen from the straws board, then the topping board with a topping falling.
    ASSERT_NO_FATAL_FAILURE(Tap("BtnGlass", 30));
    Picture("picker_glass");
    SceneObject::Find("GlassBoard")
        ->GetComponentInChildren<ScrollRect>()
        ->setHorizontalNormalizedPosition(0.6f);
    {
        Rect track = SceneObject::Find("TintSlider")->GetComponent<RectTransform>()->screenRect();
        ScriptedInput::Tap({track.x + track.width * 0.8f, track.y + track.height * 0.5f}, 2);
        engine.RunFrames(5);
    }
    Picture("picker_glass_locked_tinted");
    ASSERT_NO_FATAL_FAILURE(Tap("BtnGlass", 30)); // closed again
    ASSERT_NO_FATAL_FAILURE(Tap("BtnStraws2", 30));
    ASSERT_NO_FATAL_FAILURE(Tap("Straws2", 30));
    Picture("picker_straws");
    ASSERT_NO_FATAL_FAILURE(Tap("BtnTopping", 30));
    ASSERT_NO_FATAL_FAILURE(Tap("Topping2", 12));
    Picture("picker_topping");
    engine.RunFrames(60 * 6); // they close by themselves
    ASSERT_NO_FATAL_FAILURE(Tap("BtnBack"));
    ASSERT_NO_FATAL_FAILURE(Tap("BtnBack"));
    ASSERT_NO_FATAL_FAILURE(Tap("BtnBuffet"));
    ASSERT_NO_FATAL_FAILURE(Hold(0, 100));
    ASSERT_NO_FATAL_FAILURE(Hold(1, 100));
    engine.RunFrames(60);
    Picture("buffet_pouring");
    GamePlayController::I()->NextStep();
    engine.RunFrames(60 * 5);
    Picture("buffet_conveyor");
}

TEST_F(ScreenshotsTest, RatingPanelAndOfflineBlocker) {
    PanelRating* rating = UIManager::I()->Get<PanelRating>();
    ASSERT_NE(rating, nullptr);
    ASSERT_TRUE(rating->CheckShow());
    engine.RunFrames(20);
    rating->_btnArray[3]->Press();
    engine.RunFrames(40);
    Picture("rating_stars");
    rating->_btnRate->Press();
    engine.RunFrames(20);
    Picture("rating_feedback");
    ASSERT_NO_FATAL_FAILURE(Tap("BtnNoThanks"));
    Services::Switches().networkReachable = false;
    engine.RunFrames(20);
    Picture("offline_blocker");
    Services::Switches().networkReachable = true;
    engine.RunFrames(2);
}

} // namespace

// The screens as the game builds them: the home screen's day and coin boards read the save, the camera
// pop-up's background button shows the state it switches, the toast is drawn over everything on the
// in-game screen, and the layout check of the picture tests sees what covers what.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameDriver.h"
#include "ScreenLayout.h"
#include "UiBuild.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Sprite.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/BGController.h"
#include "startup/GamePlayManager.h"
#include "startup/SaveData.h"
#include "ui/PanelInGame.h"
#include "ui/UICameraPopUp.h"
#include "ui/UIManager.h"
#include "ui/UIToast.h"

using namespace engine;

namespace {

class ScreensContentTest : public GameDriver {
protected:
    // Each case starts as a new player in its own data folder and leaves no preferences behind.
    void SetUp() override {
        Services::Reset();
        Preferences::Unload();
    }
    void TearDown() override {
        GameDriver::TearDown();
        Services::Reset();
        Preferences::Unload();
    }
    static std::string LabelOf(const char* board) {
        SceneObject* o = SceneObject::Find(board);
        if (!o) return "<no " + std::string(board) + ">";
        Transform* label = o->transform()->Find("Text");
        return label ? label->gameObject()->GetComponent<Text>()->text() : "<no label>";
    }
    static std::string PictureOf(const char* button) {
        SceneObject* o = SceneObject::Find(button);
        if (!o) return "<no " + std::string(button) + ">";
        Image* icon = o->transform()->Find("Icon")->gameObject()->GetComponent<Image>();
        return icon && icon->sprite ? icon->sprite->name() : "<no picture>";
    }
    void StartDrink() {
        ASSERT_NO_FATAL_FAILURE(Launch());
        ASSERT_NO_FATAL_FAILURE(Tap("BtnPlay"));
        ASSERT_NO_FATAL_FAILURE(Tap("Recipe0", 37));
    }
};

TEST_F(ScreensContentTest, TheHomeBoardsShowTheSavedDayAndCoinsAndCountUpOnAChange) {
    SaveData saved;
    saved.Level = 6;
    saved.Coin = 98765;
    folder.Plant("save.mygame", saved.ToJson());
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_TRUE(SceneObject::Find("CoinBoard") && SceneObject::Find("CoinBoard")->activeInHierarchy());
    EXPECT_EQ(LabelOf("LevelBoard"), "DAY 7");
    EXPECT_EQ(LabelOf("CoinBoard"), "98765");

    // A change on the coin channel: the badge pulses and the count runs up to the new value in 1 s.
    Transform* badge = SceneObject::Find("CoinBoard")->transform()->Find("Coin");
    ASSERT_NE(badge, nullptr);
    GamePlayManager::I()->setCOIN(100000);
    engine.RunFrames(9);
    EXPECT_NEAR(badge->localScale().x, 1.15f, 1e-3f);
    engine.RunFrames(21);
    const int halfway = std::stoi(LabelOf("CoinBoard"));
    EXPECT_GT(halfway, 98765);
    EXPECT_LT(halfway, 100000);
    EXPECT_NEAR(badge->localScale().x, 1.0f, 1e-3f);
    engine.RunFrames(32);
    EXPECT_EQ(LabelOf("CoinBoard"), "100000");
    EXPECT_EQ(LabelOf("LevelBoard"), "DAY 7"); // read once, when it starts
}

TEST_F(ScreensContentTest, TheBackgroundButtonShowsTheBackgroundsStateNeverTheCamera) {
    ASSERT_NO_FATAL_FAILURE(StartDrink());
    ASSERT_NO_FATAL_FAILURE(Tap("BtnCamera"));
    auto* pop = UIManager::I()->Get<PanelInGame>()->_uICameraPopUp.get();
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(pop->isShow());
    const std::string on = pop->_spBtnCameraOnOff[0]->name();
    const std::string off = pop->_spBtnCameraOnOff[1]->name();
    const std::string camera = PictureOf("BtnCamera");
    EXPECT_NE(on, off);
    EXPECT_NE(on, camera);
    EXPECT_NE(off, camera);
    ASSERT_FALSE(BGController::I()->IsUseBGByCam());
    EXPECT_EQ(PictureOf("BtnUseCam"), off) << "before the first press";
    for (bool state : {true, false, true}) {
        ASSERT_NO_FATAL_FAILURE(Tap("BtnUseCam"));
        ASSERT_EQ(BGController::I()->IsUseBGByCam(), state);
        EXPECT_EQ(PictureOf("BtnUseCam"), state ? on : off);
        EXPECT_NE(PictureOf("BtnUseCam"), PictureOf("BtnCamera"));
    }
}

TEST_F(ScreensContentTest, TheToastIsDrawnOverTheCameraButtonAndItsPopUp) {
    ASSERT_NO_FATAL_FAILURE(StartDrink());
    ASSERT_NO_FATAL_FAILURE(Tap("BtnCamera"));
    UIManager::I()->Get<PanelInGame>()->UIToast()->Show("Tilt to drink!");
    engine.RunFrames(10);
    // They share the top right corner: the check below has something to judge.
    const auto pieces = screenlayout::Pieces();
    auto box = [&](const char* name) {
        auto it = std::find_if(pieces.begin(), pieces.end(),
                               [&](const screenlayout::Piece& p) { return p.object->name() == name; });
        return it == pieces.end() ? screenlayout::Box{} : it->box;
    };
    for (const char* name : {"BtnCamera", "CameraPopUp", "BtnUseCam", "BtnShowHideUI"})
        EXPECT_FALSE(box("Toast").Cut(box(name)).Empty()) << name;
    for (const std::string& fault : screenlayout::Overlaps())
        ADD_FAILURE() << fault;
}

TEST_F(ScreensContentTest, TheLayoutCheckSeesOverlappingButtonsButNotNestedOnesOrOnesUnderAModal) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    SceneObject* home = SceneObject::Find("PanelHome");
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(screenlayout::Overlaps().empty());
    // Two buttons side by side that overlap by half, and a small one inside the first.
    Button* a = app::UiButton(home, "ProbeA", {-100.0f, 560.0f}, {200.0f, 200.0f},
                              "sprites/ui/button_round.svg", nullptr);
    app::UiButton(home, "ProbeB", {0.0f, 560.0f}, {200.0f, 200.0f}, "sprites/ui/button_round.svg", nullptr);
    app::UiButton(a->gameObject(), "ProbeInside", {-50.0f, 0.0f}, {60.0f, 60.0f},
                  "sprites/ui/button_round.svg", nullptr);
    auto faults = screenlayout::Overlaps();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("ProbeA"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("ProbeB"), std::string::npos) << faults[0];
    EXPECT_TRUE(screenlayout::Overlaps({"ProbeA|ProbeB"}).empty());
    // A dim layer over the whole screen takes everything below it out of play.
    SceneObject* dim = SceneObject::Create("ProbeDim", home);
    app::StretchedRect(dim);
    app::UiImage(dim, nullptr, Color(0, 0, 0, 0.5f))->raycastTarget = true;
    EXPECT_TRUE(screenlayout::Overlaps().empty());
}

} // namespace

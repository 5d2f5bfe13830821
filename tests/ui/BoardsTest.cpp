// The level and coin boards, the settings drop-down, the cycling text and the icon that follows its text.
#include "WidgetFixture.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "ui/AlignIconByText.h"
#include "ui/TextAnim.h"
#include "ui/UILevelBoard.h"
#include "ui/UIMoneyBoard.h"
#include "ui/UISettingBoard.h"

using namespace engine;
using namespace uitest;

namespace {

// Fixture for the board widgets. A test that needs a saved value plants it before Launch(), then
// adds the widget and counts frames; 60 frames make one second.
class BoardsTest : public WidgetTest {
protected:
    // Each caller runs Launch() first and keeps the returned board; the picture's transform is
    // left in `coin` so that the pulse can be measured.
    UIMoneyBoard* MoneyBoard() {
        // Wired while asleep, as a scene builder does.
        SceneObject* o = UiObject("Coins");
        o->SetActive(false);
        auto* board = o->AddComponent<UIMoneyBoard>();
        board->_tmp = UiObject("Count", o)->AddComponent<Text>();
        coin = UiObject("Coin", o)->transform();
        board->_coinObject = coin;
        board->_onChangeCoin = coinChannel;
        // Switched on last, so whatever the board does on becoming active finds its text, picture
        // and channel set.
        o->SetActive(true);
        return board;
    }
    // The label's text can lag behind oldCoin(), which takes the new count at once while the label
    // is still counting.
    const std::string& Shown(UIMoneyBoard* b) const { return b->_tmp->text(); }
    Transform* coin = nullptr;
};

TEST_F(BoardsTest, TheLevelBoardShowsTheDayAfterTheSavedLevel) {
    // A save at the very start and a later one: level 0 reads "DAY 1", level 41 reads "DAY 42".
    for (int level : {0, 41}) {
        SaveData saved;
        saved.Level = level;
        PlantSave(saved);
        Launch();
        auto* board = UiObject("Level")->AddComponent<UILevelBoard>();
        board->_tmpLevel = board->gameObject()->AddComponent<Text>();
        Frames(1);
        EXPECT_EQ(board->_tmpLevel->text(), "DAY " + std::to_string(level + 1));
    }
}

TEST_F(BoardsTest, AFreshCoinBoardShowsTheCountWithoutAnimation) {
    SaveData saved;
    saved.Coin = 5'000'000'000; // beyond 32 bits: shown in full
    PlantSave(saved);
    Launch();
    UIMoneyBoard* board = MoneyBoard();
    Frames(1);
    EXPECT_EQ(Shown(board), "5000000000");
    // oldCoin() holds only the low 32 bits: 5,000,000,000 - 4,294,967,296 = 705,032,704. The label
    // is not cut this way.
    EXPECT_EQ(board->oldCoin(), static_cast<int32_t>(5'000'000'000));
    EXPECT_EQ(coin->localScale(), Vector3::one());
}

TEST_F(BoardsTest, ACoinChangePulsesThePictureAndCountsUpInOneSecond) {
    SaveData saved;
    saved.Coin = 250;
    PlantSave(saved);
    Launch();
    UIMoneyBoard* board = MoneyBoard();
    Frames(1);
    board->CheatCoin();
    // The cheat adds 10,000 to the saved 250. Record and oldCoin() have it before any frame runs;
    // only the label takes time.
    EXPECT_EQ(Record().Coin, 10250);
    EXPECT_EQ(board->oldCoin(), 10250);
    Frames(9); // 0.15 s: the top of the pulse
    EXPECT_NEAR(coin->localScale().x, 1.15f, 1e-4f);
    const int halfway = std::stoi(Shown(board));
    EXPECT_GT(halfway, 250);
    EXPECT_LT(halfway, 10250);
    Frames(9); // 0.3 s: back to its size
    EXPECT_NEAR(coin->localScale().x, 1.0f, 1e-4f);
    // 9 + 9 + 41 = 59 frames, one short of the full second, so the final number must not be there
    // yet.
    Frames(41);
    EXPECT_NE(Shown(board), "10250");
    Frames(1); // 1 s
    EXPECT_EQ(Shown(board), "10250");
}

TEST_F(BoardsTest, ADisabledCoinBoardDoesNotFollow) {
    Launch();
    UIMoneyBoard* board = MoneyBoard();
    Frames(1);
    board->setEnabled(false);
    game->setCOIN(77);
    // Longer than the 60 frames a count takes, so a label still at 0 means the change was ignored,
    // not that it is unfinished.
    Frames(70);
    EXPECT_EQ(Shown(board), "0");
    board->setEnabled(true);
    game->setCOIN(78);
    Frames(60);
    EXPECT_EQ(Shown(board), "78");
}

TEST_F(BoardsTest, TheSettingsDropDownUnrollsAndRollsItsBottomInsetOnly) {
    Launch();
    SceneObject* o = UiObject("DropDown");
    o->GetComponent<RectTransform>()->sizeDelta = {300, 420};
    auto* mask = o->AddComponent<RectMask>();
    // Four different insets, so a tween that touched any but the bottom one (y) would show in the
    // comparisons below.
    mask->padding = {5, 420, 6, 7}; // rolled up
    // Added after the size and the mask, because its height and mask reference are checked
    // straight away, before a frame has run.
    auto* board = o->AddComponent<UISettingBoard>();
    EXPECT_FLOAT_EQ(board->_height, 420.0f);
    EXPECT_EQ(board->_rectMask2D.get(), mask);
    Frames(1);

    board->Setting_OnClick(); // open: 420 -> 0 in 0.1 s
    EXPECT_TRUE(board->isShow());
    EXPECT_EQ(ClicksPlaying(), 1);
    EXPECT_EQ(Haptics(), 1);
    Frames(3);
    EXPECT_GT(mask->padding.y, 0.0f);
    EXPECT_LT(mask->padding.y, 420.0f);
    Frames(3);
    EXPECT_EQ(mask->padding, (Vector4{5, 0, 6, 7}));

    mask->padding.y = 100; // wherever it stands, closing starts from 0
    board->Setting_OnClick();
    EXPECT_FALSE(board->isShow());
    Frames(1);
    // One of six frames: OutQuad(1/6) = 1 - (5/6)^2 = 11/36, so about 128.3. Starting from the 100
    // set above would give about 197.8.
    EXPECT_NEAR(mask->padding.y, 420.0f * Easing::Evaluate(Ease::OutQuad, 1.0f / 6.0f), 1e-3f);
    Frames(5);
    EXPECT_EQ(mask->padding, (Vector4{5, 420, 6, 7}));
}

TEST_F(BoardsTest, TextAnimCyclesOneTextPerInterval) {
    Launch();
    SceneObject* o = UiObject("Hint");
    Text* label = o->AddComponent<Text>();
    auto* anim = o->AddComponent<TextAnim>();
    anim->_contents = {"zero", "one", "two"};
    anim->_timeInterval = 1.0f;
    std::vector<std::string> seen;
    Frames(1);
    seen.push_back(label->text());
    // Four changes over three texts take the cycle past its end and back to "zero".
    for (int i = 0; i < 4; ++i) {
        Frames(59);
        EXPECT_EQ(label->text(), seen.back()); // not a frame early
        Frames(1);
        seen.push_back(label->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"zero", "one", "two", "zero", "one"}));
}

TEST_F(BoardsTest, TextAnimWithoutTextsWarnsAndShowsNothing) {
    Launch();
    SceneObject* o = UiObject("Hint");
    Text* label = o->AddComponent<Text>();
    // Text set beforehand tells a label left alone from one that was cleared.
    label->setText("as authored");
    o->AddComponent<TextAnim>();
    Frames(5);
    EXPECT_EQ(label->text(), "as authored");
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "TextAnim on 'Hint' has no texts to show"));
}

TEST(AlignIconByTextTest, TheIconSitsOneSpacePerCharacterAfterTheStart) {
    // A bare engine is enough: SetText() and Test() place the icon at once, with no frame stepped.
    Engine engine;
    SceneObject* o = SceneObject::Create("Label");
    auto* align = o->AddComponent<AlignIconByText>();
    align->_tmp = o->AddComponent<Text>();
    Transform* icon = SceneObject::Create("Icon", o)->transform();
    icon->setLocalPosition({0, 3, 4});
    align->_icon = icon;
    align->_offsetStart = 10;
    align->_spaceOneText = 5;
    align->SetText("abc");
    EXPECT_EQ(align->_tmp->text(), "abc");
    // 10 + 5 * 3 = 25; y and z keep their values.
    EXPECT_EQ(icon->localPosition(), (Vector3{25, 3, 4}));
    // Characters count in 16-bit units: an accented letter once, one beyond the basic plane twice.
    align->SetText("\xC3\xA9\xF0\x9F\x8D\xB9");
    // Six bytes, two characters, three 16-bit units: counting bytes would give 40, counting
    // characters 20.
    EXPECT_FLOAT_EQ(icon->localPosition().x, 10 + 5 * 3);
    align->_tmp->setText("abcd");
    // The label was changed directly, so Test() has to read its present text: 10 + 5 * 4 = 30.
    align->Test();
    EXPECT_FLOAT_EQ(icon->localPosition().x, 30);
    // Without an icon only the label changes.
    align->_icon = Ref<Transform>();
    align->SetText("x");
    EXPECT_EQ(align->_tmp->text(), "x");
    // One character would have put the icon at 15; it stays where the last placement left it.
    EXPECT_FLOAT_EQ(icon->localPosition().x, 30);
}

} // namespace

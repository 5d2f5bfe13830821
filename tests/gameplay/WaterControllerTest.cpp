// The colour buttons: pouring while held, stopping on any pointer release, the pouring sound and haptic
// pulses, the drop budget split between the colours, the emitters' place in the world, the empty test,
// and the pager's layout and paging.
#include "GameplaySceneFixture.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/haptics/Haptics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "gameplay/UIWaterContain.h"

using namespace engine;
using gameplay_test::GameplaySceneTest;

namespace {

class ColourButtonsTest : public GameplaySceneTest {
protected:
    void SetUp() override {
        GameplaySceneTest::SetUp();
        // A held button pours one drop a frame. (With no delay at all the emitter takes its instant
        // path, whose drops keep the emitter's life time of 0 and expire on their first frame.)
        water->_waterSpawmerTemplate->_spawner->DelayBetweenParticles = 0.0005f;
    }
    std::vector<WaterSpawner*> Init(int colours) {
        water->Init(Colours(colours));
        Frames(1);
        return water->waterSpawners();
    }
};

TEST_F(ColourButtonsTest, HoldingAButtonPoursItsOwnColourWithThePouringSound) {
    std::vector<WaterSpawner*> buttons = Init(3);
    ASSERT_EQ(buttons.size(), 3u);
    ScriptedInput::MouseDown(0, ScreenOf(buttons[1]));
    Frames(3);

    EXPECT_TRUE(buttons[1]->isPress());
    EXPECT_GT(ActiveDrops(buttons[1]), 0);
    EXPECT_EQ(ActiveDrops(buttons[0]), 0);
    EXPECT_EQ(ActiveDrops(buttons[2]), 0);
    EXPECT_FALSE(buttons[0]->isPress());
    // The template itself never pours.
    EXPECT_TRUE(water->_waterSpawmerTemplate->_spawner->WaterDropsObjects.empty());
    for (const auto& d : buttons[1]->_spawner->WaterDropsObjects)
        if (d && d->Active()) {
            EXPECT_EQ(d->GetComponent<SpriteRenderer>()->color, Colours(3)[1]);
        }

    SoundEmitter* pour = Playing(buttons[1]->audioCueKey());
    ASSERT_NE(pour, nullptr);
    EXPECT_EQ(pour->GetClip()->name(), "pour_in");
    EXPECT_TRUE(pour->IsLooping());

    ScriptedInput::MouseUp(0);
    Frames(2);
    EXPECT_FALSE(buttons[1]->isPress());
    EXPECT_EQ(Playing(buttons[1]->audioCueKey()), nullptr);
    EXPECT_FALSE(buttons[1]->_spawner->IsSpawning());
}

TEST_F(ColourButtonsTest, ReleasingAnyPointerButtonStopsEveryPour) {
    for (int released : {0, 1, 2}) {
        SCOPED_TRACE("released button " + std::to_string(released));
        water->RemoveWater();
        std::vector<WaterSpawner*> buttons = Init(3);
        // One colour held through the UI, the others pouring by themselves (as the automatic fill does).
        ScriptedInput::MouseDown(0, ScreenOf(buttons[0]));
        Frames(2);
        water->AutoSpawn();
        Frames(5);
        for (WaterSpawner* b : buttons)
            EXPECT_GT(ActiveDrops(b), 0);
        ASSERT_TRUE(buttons[0]->isPress());

        // A different button is pressed elsewhere and released (the primary one is the held one).
        if (released != 0) ScriptedInput::MouseDown(released, {10, 10});
        ScriptedInput::MouseUp(released, 1);
        Frames(3);
        std::vector<int> after;
        for (WaterSpawner* b : buttons) {
            EXPECT_FALSE(b->isPress());
            EXPECT_FALSE(b->_spawner->HasLiveRoutine());
            after.push_back(ActiveDrops(b));
        }
        EXPECT_EQ(Playing(buttons[0]->audioCueKey()), nullptr);
        Frames(10);
        for (std::size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(ActiveDrops(buttons[i]), after[i]) << "colour " << i << " still pours";
        if (released != 0) {
            ScriptedInput::MouseUp(0);
            Frames(2);
        }
    }
}

TEST_F(ColourButtonsTest, APressWhileEveryDropIsInPlayDoesNothing) {
    std::vector<WaterSpawner*> buttons = Init(10);
    PutEveryDropInPlay(buttons[1]);
    ASSERT_TRUE(buttons[1]->IsFull());
    const std::size_t soundsBefore = audio->soundEmitterVault().Count();
    Haptics::ClearRecorded();

    ScriptedInput::MouseDown(0, ScreenOf(buttons[1]));
    Frames(6);
    EXPECT_FALSE(buttons[1]->isPress());
    EXPECT_FALSE(buttons[1]->_spawner->IsSpawning());
    EXPECT_FALSE(buttons[1]->_spawner->HasLiveRoutine());
    EXPECT_EQ(audio->soundEmitterVault().Count(), soundsBefore);
    EXPECT_TRUE(Haptics::Recorded().empty());
    ScriptedInput::MouseUp(0);
    Frames(2);
}

TEST_F(ColourButtonsTest, AHeldButtonWhosePoolRunsOutStaysHeldAndPulsesEveryOtherFrame) {
    std::vector<WaterSpawner*> buttons = Init(10);
    ScriptedInput::MouseDown(0, ScreenOf(buttons[2]));
    Frames(2);
    ASSERT_TRUE(buttons[2]->isPress());
    PutEveryDropInPlay(buttons[2]);
    ASSERT_TRUE(buttons[2]->IsFull());

    Haptics::ClearRecorded();
    const int64_t from = Time::frameCount() + 1;
    Frames(20);
    EXPECT_TRUE(buttons[2]->isPress());
    EXPECT_NE(Playing(buttons[2]->audioCueKey()), nullptr);
    std::vector<HapticPlay> pulses = Haptics::Recorded();
    EXPECT_EQ(pulses.size(), 10u);
    for (const HapticPlay& p : pulses) {
        EXPECT_EQ(p.preset, HapticPreset::LightImpact);
        EXPECT_EQ(p.frame % 2, 0);
        EXPECT_GE(p.frame, from);
    }

    ScriptedInput::MouseUp(0);
    Frames(2);
    Haptics::ClearRecorded();
    Frames(6);
    EXPECT_TRUE(Haptics::Recorded().empty());
}

TEST_F(ColourButtonsTest, EachColourGetsItsShareOfTheDropBudgetAndPoursFromAboveTheGlass) {
    struct Case {
        int colours, drops;
    };
    for (Case c : {Case{1, 1000}, Case{2, 500}, Case{3, 333}, Case{7, 142}, Case{10, 100}}) {
        SCOPED_TRACE(std::to_string(c.colours) + " colours");
        // The last game's emitters are gone by the next frame, so the new ones keep their own colours
        // (the liquid changes a colour too close to one still registered).
        water->RemoveWater();
        Frames(1);
        std::vector<WaterSpawner*> buttons = Init(c.colours);
        ASSERT_EQ(static_cast<int>(buttons.size()), c.colours);
        EXPECT_EQ(water->GetWaterCount(), c.colours);
        float previousX = -1e9f;
        for (int i = 0; i < c.colours; ++i) {
            WaterSpawner* b = buttons[static_cast<std::size_t>(i)];
            Brimflow::Brimflow_Spawner* e = b->_spawner;
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->DropCount, c.drops);
            EXPECT_EQ(static_cast<int>(e->WaterDropsObjects.size()), c.drops);
            EXPECT_EQ(e->FillColor, Colours(c.colours)[static_cast<std::size_t>(i)]);
            EXPECT_EQ(b->_imgColor->color, e->FillColor);
            EXPECT_TRUE(e->ParticlesTag == "Water");
            // The emitter is a world object above the glass mouth, upright, colours left to right
            // around the glass's axis.
            Vector3 p = e->transform()->position();
            EXPECT_FALSE(e->gameObject()->IsChildOf(b->gameObject()));
            EXPECT_FLOAT_EQ(p.y, app::kEmitterY);
            EXPECT_LE(std::fabs(p.x), app::kSpoutHalfWidth + 1e-5f);
            EXPECT_GT(p.x, previousX);
            previousX = p.x;
            EXPECT_NEAR(e->transform()->up().y, 1.0f, 1e-5f);
        }
        EXPECT_NEAR(buttons.front()->_spawner->transform()->position().x,
                    -buttons.back()->_spawner->transform()->position().x, 1e-5f);
    }
}

// The automatic fill starts every colour at once; each colour's spout stands so much higher than the one
// before that its first drop reaches the glass after the other's last, so they land in turn. Afterwards
// the spouts are back above the glass for pouring by hand.
TEST_F(ColourButtonsTest, TheAutomaticFillStacksTheSpoutsSoTheColoursLandInTurn) {
    for (int colours : {1, 2, 3, 4}) {
        SCOPED_TRACE(std::to_string(colours) + " colours");
        water->RemoveWater();
        Frames(1);
        std::vector<WaterSpawner*> buttons = Init(colours);
        const float pour = static_cast<float>(WaterController::AutoFillMs(colours)) / 1000.0f;
        water->AutoSpawn();
        float previous = -1e9f;
        for (WaterSpawner* b : buttons) {
            const Vector3 p = b->_spawner->transform()->position();
            // The drops leave at the speed limit and keep it: 12 units a second.
            if (previous > -1e8f) {
                EXPECT_GE(p.y - previous, 12.0f * pour);
            }
            previous = p.y;
            EXPECT_LE(std::fabs(p.x), 0.1f); // every stream enters the narrowest mouth
            EXPECT_LT(p.y, app::kGroundZoneTopY - 1.0f);
        }
        EXPECT_FLOAT_EQ(buttons.front()->_spawner->transform()->position().y, app::kEmitterY);
        Frames(3);
        for (WaterSpawner* b : buttons)
            EXPECT_GT(ActiveDrops(b), 0) << "every colour pours from the start";
        water->StopSpawn();
        for (WaterSpawner* b : buttons)
            EXPECT_FLOAT_EQ(b->_spawner->transform()->position().y, app::kEmitterY);
    }
}

TEST_F(ColourButtonsTest, TheEmptyTestFollowsTheDropsAndIsFalseBeforeTheFirstGame) {
    EXPECT_FALSE(water->IsClearAll());
    EXPECT_EQ(water->GetWaterCount(), 0);
    water->AutoSpawn(); // nothing to pour yet
    water->ClearWater();
    EXPECT_FALSE(water->IsClearAll());

    std::vector<WaterSpawner*> buttons = Init(2);
    EXPECT_TRUE(water->IsClearAll());
    water->AutoSpawn();
    Frames(3);
    EXPECT_FALSE(water->IsClearAll());
    EXPECT_FALSE(buttons[0]->IsClear());

    // Emptying returns the drops and keeps the buttons; their pools pour again.
    water->ClearWater();
    EXPECT_TRUE(water->IsClearAll());
    EXPECT_EQ(water->GetWaterCount(), 2);
    EXPECT_EQ(buttons[0]->_spawner->WaterDropsObjects.size(), 500u);

    // The liquid goes along with the glass it is parented under.
    SceneObject* glass = SceneObject::Create("Glass");
    water->SetParentWater(glass->transform());
    for (WaterSpawner* b : buttons)
        EXPECT_EQ(b->_spawner->Parent()->parent(), glass);

    // Removing the buttons takes their emitters and drops along.
    Ref<SceneObject> emitter = buttons[0]->_spawner->gameObject();
    Ref<SceneObject> drops = buttons[0]->_spawner->Parent();
    Ref<SceneObject> button = buttons[0]->gameObject();
    water->RemoveWater();
    EXPECT_EQ(water->GetWaterCount(), 0);
    EXPECT_TRUE(water->IsClearAll());
    Frames(2);
    EXPECT_FALSE(button);
    EXPECT_FALSE(emitter);
    EXPECT_FALSE(drops);
}

// The pager: the buttons' x in the three slots, and the arrows' state.
class PagerTest : public ColourButtonsTest {
protected:
    UIWaterContain* pager() const { return water->_waterContain; }
    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (const auto& rt : pager()->allWaters()) {
            xs.push_back(rt->anchoredPosition().x);
            EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -125.0f);
        }
        return xs;
    }
    void ExpectArrows(bool shown, bool next, bool previous) const {
        Button* n = pager()->_btnNext;
        Button* p = pager()->_btnPrevious;
        EXPECT_EQ(n->gameObject()->activeSelf(), shown);
        EXPECT_EQ(p->gameObject()->activeSelf(), shown);
        if (!shown) return;
        EXPECT_EQ(n->interactable(), next);
        EXPECT_EQ(p->interactable(), previous);
    }
    // A tap on an arrow, then the page's 0.25 s.
    void Tap(Button* arrow) {
        ScriptedInput::Tap(arrow->GetComponent<RectTransform>()->screenRect().center());
        Frames(20);
    }
};

TEST_F(PagerTest, OneToThreeButtonsFillTheSlotsWithoutArrows) {
    const std::vector<std::vector<float>> expected = {{0}, {-150, 150}, {-300, 0, 300}};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(std::to_string(n) + " buttons");
        water->RemoveWater();
        Init(n);
        EXPECT_EQ(Xs(), expected[static_cast<std::size_t>(n - 1)]);
        ExpectArrows(false, false, false);
        EXPECT_EQ(pager()->idCenter(), 1);
    }
}

TEST_F(PagerTest, FourButtonsPageOneSlotAtATimeAndTheNextGameStartsOver) {
    Init(4);
    EXPECT_EQ(Xs(), (std::vector<float>{-300, 0, 300, 600}));
    ExpectArrows(true, true, false);

    Tap(pager()->_btnNext);
    EXPECT_EQ(pager()->idCenter(), 2);
    EXPECT_EQ(Xs(), (std::vector<float>{-600, -300, 0, 300}));
    ExpectArrows(true, false, true);
    Tap(pager()->_btnNext); // not interactable: nothing moves
    EXPECT_EQ(pager()->idCenter(), 2);

    Tap(pager()->_btnPrevious);
    EXPECT_EQ(Xs(), (std::vector<float>{-300, 0, 300, 600}));
    ExpectArrows(true, true, false);

    // Paged to the end, then a new game with four colours: the layout starts again.
    Tap(pager()->_btnNext);
    water->RemoveWater();
    Init(4);
    EXPECT_EQ(pager()->idCenter(), 1);
    EXPECT_EQ(Xs(), (std::vector<float>{-300, 0, 300, 600}));
    ExpectArrows(true, true, false);
    EXPECT_EQ(pager()->allWaters().size(), 4u);
}

TEST_F(PagerTest, APageTakesAQuarterSecondOnTheDefaultEaseAndFiveButtonsNeedTwoPages) {
    Init(5);
    pager()->Next_OnClick();
    Frames(8); // a tween made between frames has 8/60 s of its 0.25 s behind it after 8 frames
    const float t = (8.0f / 60.0f) / 0.25f;
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    EXPECT_NEAR(Xs()[0], -300.0f - 300.0f * eased, 0.5f);
    Frames(10);
    EXPECT_EQ(Xs(), (std::vector<float>{-600, -300, 0, 300, 600}));
    ExpectArrows(true, true, true);
    pager()->Next_OnClick();
    Frames(16);
    EXPECT_EQ(Xs(), (std::vector<float>{-900, -600, -300, 0, 300}));
    ExpectArrows(true, false, true);
}

} // namespace

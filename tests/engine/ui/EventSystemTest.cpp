// Which element receives a press, and the press/release/click/drag events it gets.
#include "UITestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class EventSystemTest : public uit::UITest {};

// Records the pointer callbacks its object receives.
struct Recorder : Behaviour {
    ENGINE_COMPONENT(Recorder)
public:
    std::string log;
    void OnPointerDown(const PointerEventData&) override { log += "down "; }
    void OnPointerUp(const PointerEventData&) override { log += "up "; }
    void OnPointerClick(const PointerEventData&) override { log += "click "; }
};

TEST_F(EventSystemTest, TheTopMostRaycastTargetReceivesThePress) {
    auto* back = ImageElement("Back", {0, 0}, {600, 600}, Color::white());
    auto* front = ImageElement("Front", {100, 0}, {200, 200}, Color::red());
    auto* rb = back->gameObject()->AddComponent<Recorder>();
    auto* rf = front->gameObject()->AddComponent<Recorder>();
    Tap({100, 0});
    EXPECT_EQ(rf->log, "down up click ");
    EXPECT_EQ(rb->log, "");
    // Not a raycast target: the press passes through to what is behind.
    front->raycastTarget = false;
    Tap({100, 0});
    EXPECT_EQ(rb->log, "down up click ");
    // Outside both: nobody.
    rb->log.clear();
    Tap({500, 500});
    EXPECT_EQ(rb->log, "");
}

TEST_F(EventSystemTest, CanvasOrderAndGroupsDecideToo) {
    auto* low = ImageElement("Low", {0, 0}, {400, 400}, Color::white());
    auto* co = SceneObject::Create("Overlay");
    auto* overlay = co->AddComponent<Canvas>();
    overlay->sortingOrder = 10;
    auto* high = ImageElement("High", {0, 0}, {400, 400}, Color::white(), co);
    auto* rl = low->gameObject()->AddComponent<Recorder>();
    auto* rh = high->gameObject()->AddComponent<Recorder>();
    Tap({0, 0});
    EXPECT_EQ(rh->log, "down up click ");
    EXPECT_EQ(rl->log, "");
    auto* group = co->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Tap({0, 0});
    EXPECT_EQ(rl->log, "down up click ");
    EXPECT_EQ(events->RaycastTop(Screen({0, 0})), low->gameObject());
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhenReleasedOverItAndInteractable) {
    auto* img = ImageElement("Button", {0, 0}, {300, 120}, Color::white());
    auto* button = img->gameObject()->AddComponent<Button>();
    // An icon inside the button takes the raycast; the press goes up to the button.
    ImageElement("Icon", {0, 0}, {80, 80}, Color::blue(), img->gameObject());
    int clicks = 0, presses = 0, releases = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->onPress.AddListener([&] { ++presses; });
    button->onRelease.AddListener([&] { ++releases; });
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    // Pressed, tinted while held, released elsewhere: no click.
    pointer->Press(Screen({0, 0}));
    engine->Step();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(img->tint(), button->colors.pressedColor);
    pointer->MoveTo(Screen({400, 400}));
    pointer->Release();
    engine->Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(img->tint(), Color::white());
    // Not interactable: no click, disabled tint; a group can do the same.
    button->setInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(img->tint(), button->colors.disabledColor);
    button->setInteractable(true);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    Tap({0, 0});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, EveryReleaseReachesThePressedObjectAndTriggersListen) {
    auto* img = ImageElement("Pour", {0, 0}, {200, 200}, Color::white());
    auto* trigger = img->gameObject()->AddComponent<EventTrigger>();
    auto* rec = img->gameObject()->AddComponent<Recorder>();
    std::string log;
    trigger->onPointerDown.AddListener([&](const PointerEventData& e) {
        log += "down ";
        EXPECT_EQ(e.pointerPress, img->gameObject());
    });
    trigger->onPointerUp.AddListener([&](const PointerEventData&) { log += "up "; });
    pointer->Press(Screen({0, 0}));
    engine->RunFrames(5); // held
    EXPECT_EQ(log, "down ");
    pointer->MoveTo(Screen({-500, -900}));
    pointer->Release();
    engine->Step();
    EXPECT_EQ(log, "down up ");
    EXPECT_EQ(rec->log, "down up ");
}

TEST_F(EventSystemTest, PointerOverUiAndDestroyedTargets) {
    auto* img = ImageElement("Panel", {0, 0}, {200, 200}, Color::white());
    EXPECT_FALSE(events->IsPointerOverGameObject());
    pointer->Press(Screen({0, 0}));
    engine->Step();
    EXPECT_TRUE(events->IsPointerOverGameObject());
    // The pressed object goes away while held: the release is quietly dropped.
    Object::Destroy(img->gameObject());
    engine->Step();
    pointer->Release();
    engine->Step();
    EXPECT_FALSE(events->IsPointerOverGameObject());
    // Inactive objects take no presses.
    auto* other = ImageElement("Other", {0, 0}, {200, 200}, Color::white());
    other->gameObject()->SetActive(false);
    EXPECT_EQ(events->RaycastTop(Screen({0, 0})), nullptr);
    // Without an event system nothing is handled.
    other->gameObject()->SetActive(true);
    auto* rec = other->gameObject()->AddComponent<Recorder>();
    events->setEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(rec->log, "");
}

TEST_F(EventSystemTest, RotatedAndScaledElementsHitWhereTheyAreDrawn) {
    auto* img = ImageElement("Bar", {0, 0}, {400, 40}, Color::white());
    auto* rec = img->gameObject()->AddComponent<Recorder>();
    img->transform()->setLocalEulerAngles({0, 0, 90}); // now 40 wide, 400 tall
    Tap({0, 150});
    EXPECT_EQ(rec->log, "down up click ");
    rec->log.clear();
    Tap({150, 0});
    EXPECT_EQ(rec->log, "");
    img->transform()->setLocalEulerAngles({0, 0, 0});
    img->transform()->setLocalScale({0.25f, 1, 1}); // 100 wide, 40 tall
    Tap({80, 0});
    EXPECT_EQ(rec->log, "");
    Tap({40, 0});
    EXPECT_EQ(rec->log, "down up click ");
}

// An element shrunk to nothing (a button popping in from no size, or gone out to none) has no area:
// nothing lands on it, also away from where it stands, and the press reaches what is behind.
TEST_F(EventSystemTest, AnElementScaledToNothingTakesNoPress) {
    auto* back = ImageElement("Back", {0, 0}, {1000, 1000}, Color::white());
    auto* img = ImageElement("Button", {300, 300}, {400, 200}, Color::red());
    auto* rb = back->gameObject()->AddComponent<Recorder>();
    auto* rec = img->gameObject()->AddComponent<Recorder>();
    for (Vector3 scale : {Vector3{0, 0, 1}, Vector3{0, 1, 1}, Vector3{1, 0, 1}}) {
        img->transform()->setLocalScale(scale);
        rec->log.clear();
        rb->log.clear();
        for (Vector2 at : {Vector2{300, 300}, Vector2{0, 0}, Vector2{100, 50}}) {
            Tap(at);
            EXPECT_EQ(rec->log, "") << scale.x << " " << scale.y << " at " << at.x << "," << at.y;
        }
        EXPECT_EQ(rb->log, "down up click down up click down up click ");
    }
    img->transform()->setLocalScale({1, 1, 1});
    Tap({300, 300});
    EXPECT_EQ(rec->log, "down up click ");
}

TEST_F(EventSystemTest, AFlickAcrossAScrollRowIsADragWhateverFramesItsEventsShare) {
    // A row of three tile buttons in a horizontal scroll view. A finger pressed on the middle tile and
    // moved past the drag threshold scrolls the row and clicks nothing, even when the move and the
    // lift reach the UI together, or the press and the move do.
    auto* view = Element("Row", {0, 0}, {1000, 300});
    view->gameObject()->AddComponent<RectMask>();
    ImageElement("RowBack", {0, 0}, {1000, 300}, Color::gray(), view->gameObject())->raycastTarget = true;
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    auto* content = Element("Content", {0, 0}, {3000, 300}, view->gameObject());
    scroll->content = content;
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;
    int clicks[3] = {};
    Recorder* recs[3] = {};
    for (int i = 0; i < 3; ++i) {
        auto* tile = ImageElement("Tile" + std::to_string(i), {-330.0f + 330.0f * static_cast<float>(i), 0},
                                  {300, 240}, Color::white(), content->gameObject());
        tile->gameObject()->AddComponent<Button>()->onClick.AddListener([&clicks, i] { ++clicks[i]; });
        recs[i] = tile->gameObject()->AddComponent<Recorder>();
    }
    struct Case {
        const char* name;
        Vector2 to; // canvas point where the finger lifts
        int split;  // 0: press | move + lift; 1: press + move | lift; 2: press + move + lift, one frame
    };
    const Case cases[] = {
        {"within the tile, moved with the lift", {120, 0}, 0},
        {"onto the next tile, moved with the lift", {330, 0}, 0},
        {"off the row, moved with the lift", {0, 700}, 0},
        {"within the tile, moved with the press", {120, 0}, 1},
        {"onto the next tile, moved with the press", {330, 0}, 1},
        {"onto the next tile, all in one frame", {330, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content->setAnchoredPosition({0, 0});
        engine->Step();
        for (Recorder* r : recs)
            r->log.clear();
        pointer->Press(Screen({0, 0}));
        if (c.split == 0) engine->Step();
        pointer->MoveTo(Screen(c.to));
        if (c.split == 1) engine->Step();
        pointer->Release();
        engine->RunFrames(3);
        EXPECT_EQ(recs[1]->log, "down up "); // pressed where the finger went down, and no click
        EXPECT_EQ(recs[0]->log + recs[2]->log, "");
        EXPECT_EQ(clicks[0] + clicks[1] + clicks[2], 0);
        EXPECT_NEAR(content->anchoredPosition().x, c.to.x, 1.0f); // the row followed the finger
    }
    // A tap that does not move still clicks the tile under it.
    content->setAnchoredPosition({0, 0});
    Tap({330, 0});
    EXPECT_EQ(clicks[2], 1);
}

} // namespace

// Masks, scroll views, sliders and filled images.
#include "UITestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

class WidgetTest : public uit::UITest {};

const Color32 Red{255, 0, 0, 255};
const Color32 Black{0, 0, 0, 255};
const Color32 White{255, 255, 255, 255};

TEST_F(WidgetTest, MaskClipsDrawingAndPressesToItsInsetRect) {
    InitDevice();
    auto* view = Element("View", {0, 0}, {400, 400});
    auto* mask = view->gameObject()->AddComponent<RectMask>();
    mask->padding = {50, 0, 0, 100}; // left, bottom, right, top
    // A child larger than the view.
    auto* child = ImageElement("Child", {0, 0}, {800, 800}, Color::red(), view->gameObject());
    auto* button = child->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    PixelImage img = Frame();
    EXPECT_TRUE(uit::Near(At(img, {0, 0}), Red));
    EXPECT_TRUE(uit::Near(At(img, {-160, 0}), Black)); // inside the view, but in the left inset
    EXPECT_TRUE(uit::Near(At(img, {-140, 0}), Red));
    EXPECT_TRUE(uit::Near(At(img, {0, 120}), Black)); // top inset
    EXPECT_TRUE(uit::Near(At(img, {0, 80}), Red));
    EXPECT_TRUE(uit::Near(At(img, {300, 0}), Black)); // outside the view
    Tap({300, 0});
    EXPECT_EQ(clicks, 0);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    // Insets can close the whole area.
    mask->padding = {0, 400, 0, 0};
    img = Frame();
    EXPECT_TRUE(uit::Near(At(img, {0, 0}), Black));
}

TEST_F(WidgetTest, ScrollViewDragsItsContentWithinLimits) {
    auto* view = Element("Scroll", {0, 0}, {400, 400});
    view->gameObject()->AddComponent<RectMask>();
    ImageElement("ViewBack", {0, 0}, {400, 400}, Color::gray(), view->gameObject())->raycastTarget = true;
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    auto* content = Element("Content", {0, 0}, {400, 1200}, view->gameObject());
    content->anchorMin = content->anchorMax = {0.5f, 1};
    content->pivot = {0.5f, 1};
    content->setAnchoredPosition({0, 0});
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    // An item button inside the content.
    auto* item = ImageElement("Item", {0, -100}, {300, 150}, Color::white(), content->gameObject());
    item->rectTransform()->anchorMin = item->rectTransform()->anchorMax = {0.5f, 1};
    auto* button = item->gameObject()->AddComponent<Button>();
    int clicks = 0, changes = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Vector2 last;
    scroll->onValueChanged.AddListener([&](Vector2 v) {
        ++changes;
        last = v;
    });
    engine->Step();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    // Drag up by 300 units from over the item: the content follows, the item gets no click.
    pointer->Press(Screen({0, 100}));
    engine->Step();
    for (int i = 1; i <= 6; ++i) {
        pointer->MoveTo(Screen({0, 100.0f + 50 * i}));
        engine->Step();
    }
    pointer->Release();
    engine->Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3f);
    EXPECT_GT(changes, 0);
    EXPECT_NEAR(last.y, 1.0f - 300.0f / 800.0f, 1e-3f);
    // Dragging far past the end stops at the limit (800 units of travel).
    pointer->Press(Screen({0, -150}));
    engine->Step();
    pointer->MoveTo(Screen({0, 150}));
    engine->Step();
    pointer->MoveTo(Screen({0, 900}));
    engine->Step();
    pointer->Release();
    engine->Step();
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-3f);
    // A tap without moving still clicks an item.
    scroll->setVerticalNormalizedPosition(1.0f);
    Tap({0, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ElasticScrollSpringsBack) {
    auto* view = Element("Scroll", {0, 0}, {400, 400});
    ImageElement("Back", {0, 0}, {400, 400}, Color::gray(), view->gameObject());
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    auto* content = Element("Content", {0, 0}, {400, 800}, view->gameObject());
    content->anchorMin = content->anchorMax = {0.5f, 1};
    content->pivot = {0.5f, 1};
    content->setAnchoredPosition({0, 0});
    scroll->content = content;
    scroll->horizontal = false;
    pointer->Press(Screen({0, 0}));
    engine->Step();
    pointer->MoveTo(Screen({0, -50}));
    engine->Step();
    pointer->MoveTo(Screen({0, -150}));
    engine->Step();
    float stretched = content->anchoredPosition().y;
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -150.0f); // rubber band: less than the finger moved
    pointer->Release();
    engine->RunFrames(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(WidgetTest, SliderFollowsThePointerAndReportsChanges) {
    auto* root = ImageElement("Slider", {0, 0}, {600, 60}, Color::gray());
    auto* slider = root->gameObject()->AddComponent<Slider>();
    auto* fillArea = Element("Fill Area", {0, 0}, {0, 0}, root->gameObject());
    fillArea->Stretch();
    auto* fill = ImageElement("Fill", {0, 0}, {0, 0}, Color::green(), fillArea->gameObject());
    fill->rectTransform()->sizeDelta = {0, 0};
    slider->fillRect = fill->rectTransform();
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    pointer->Press(Screen({150, 0})); // three quarters along
    engine->Step();
    EXPECT_NEAR(slider->value(), 7.5f, 1e-3f);
    pointer->MoveTo(Screen({-150, 0})); // a drag
    engine->Step();
    pointer->MoveTo(Screen({-1000, 0}));
    engine->Step();
    pointer->Release();
    engine->Step();
    EXPECT_NEAR(slider->value(), 0.0f, 1e-3f);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[1], 2.5f, 1e-3f);
    slider->wholeNumbers = true;
    slider->setValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    engine->Step();
    EXPECT_NEAR(fill->rectTransform()->rect().width, 600 * 0.3f, 1e-3f);
    slider->SetValueWithoutNotify(5);
    EXPECT_EQ(values.size(), 4u);
}

TEST_F(WidgetTest, FillAmountShowsPartOfTheImage) {
    InitDevice();
    // Both drawing paths: direct into the headless image, and through SDL (what windows use).
    for (bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "direct" : "through SDL");
        renderer->setDirectDrawing(direct);
        auto* bar = ImageElement("Bar", {0, 0}, {400, 400}, Color::white());
        bar->type = Image::Type::Filled;
        struct Probe {
            Vector2 at;
            bool filled;
        };
        struct Case {
            Image::FillMethod method;
            int origin;
            float amount;
            std::vector<Probe> probes;
        } cases[] = {
            {Image::FillMethod::Horizontal,
             0,
             0.25f,
             {{{-180, 0}, true}, {{-80, 0}, false}, {{150, 0}, false}}},
            {Image::FillMethod::Horizontal, 1, 0.25f, {{{180, 0}, true}, {{80, 0}, false}}},
            {Image::FillMethod::Vertical, 0, 0.5f, {{{0, -100}, true}, {{0, 100}, false}}},
            // From the bottom, clockwise: a quarter covers the lower-left quadrant.
            {Image::FillMethod::Radial360,
             0,
             0.25f,
             {{{-100, -100}, true}, {{100, -100}, false}, {{-100, 100}, false}}},
            {Image::FillMethod::Radial360,
             0,
             0.75f,
             {{{-100, 100}, true}, {{100, 100}, true}, {{100, -100}, false}}},
        };
        for (const auto& c : cases) {
            bar->fillMethod = c.method;
            bar->fillOrigin = c.origin;
            bar->setFillAmount(c.amount);
            PixelImage img = Frame();
            for (const auto& p : c.probes)
                EXPECT_EQ(uit::Near(At(img, p.at), White), p.filled)
                    << static_cast<int>(c.method) << " " << c.amount << " at " << p.at.x << "," << p.at.y;
        }
        bar->setFillAmount(2.0f);
        EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
        Object::DestroyImmediate(bar->gameObject());
    }
}

} // namespace

// Layout rectangles: anchors, pivot, size and position against the parent, under two window sizes, and
// kept in step with the Transform.
#include "UITestSupport.h"

#include "engine/render/Screen.h"

using namespace engine;

namespace {

class RectTransformTest : public uit::UITest {};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(RectTransformTest, CanvasFitsTheReferenceToTheScreen) {
    struct Case {
        int w, h;
        bool letterbox;
        float scale, cw, ch;
    } cases[] = {
        {540, 960, true, 0.5f, 1080, 1920},
        {1080, 1920, true, 1.0f, 1080, 1920},
        {800, 960, true, 0.5f, 1080, 1920}, // letterboxed to 540 x 960
        {800, 960, false, 0.5f, 1600, 1920},
        {1080, 1000, false, 1000.0f / 1920.0f, 1080 * 1920.0f / 1000.0f, 1920},
    };
    for (const auto& c : cases) {
        renderer->setLetterbox(c.letterbox);
        renderer->Resize(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->size().x, c.cw, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->size().y, c.ch, 0.01f) << c.w << "x" << c.h;
    }
}

TEST_F(RectTransformTest, AnchorsFollowTheCanvasUnderTwoWindowSizes) {
    renderer->setLetterbox(false);
    // Stretched along the top with 20 units of margin, 200 tall.
    auto* bar = Element("Bar", {}, {});
    bar->anchorMin = {0, 1};
    bar->anchorMax = {1, 1};
    bar->pivot = {0.5f, 1};
    bar->sizeDelta = {-40, 200};
    bar->setAnchoredPosition({0, -20});
    // Pinned to the bottom-right corner.
    auto* corner = Element("Corner", {}, {100, 50});
    corner->anchorMin = corner->anchorMax = {1, 0};
    corner->pivot = {1, 0};
    corner->setAnchoredPosition({-10, 10});
    // A child stretched over the bar's right half.
    auto* half = Element("Half", {}, {}, bar->gameObject());
    half->anchorMin = {0.5f, 0};
    half->anchorMax = {1, 1};
    half->sizeDelta = {0, 0};

    struct Case {
        int w, h;
        float canvasW, canvasH; // canvas size in units
    } cases[] = {{540, 960, 1080, 1920}, {800, 960, 1600, 1920}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        renderer->Resize(c.w, c.h);
        engine->Step();
        ExpectRect(bar->rect(), -(c.canvasW - 40) / 2, -200, c.canvasW - 40, 200);
        Vector2 barPivot = bar->localPivotPosition();
        EXPECT_NEAR(barPivot.x, 0, 1e-3f);
        EXPECT_NEAR(barPivot.y, c.canvasH / 2 - 20, 1e-3f);
        // On screen (pixels, origin bottom left): 0.5 px per unit in both cases.
        Rect s = bar->screenRect();
        ExpectRect(s, 10, c.h - 10 - 100, c.w - 20, 100);
        ExpectRect(corner->screenRect(), c.w - 5 - 50, 5, 50, 25);
        ExpectRect(half->screenRect(), c.w / 2.0f, c.h - 110, (c.w - 20) / 2.0f, 100);
        EXPECT_TRUE(corner->ContainsScreenPoint({c.w - 30.0f, 20}));
        EXPECT_FALSE(corner->ContainsScreenPoint({c.w - 60.0f, 20}));
    }
}

TEST_F(RectTransformTest, TransformAndAnchoredPositionStayInStep) {
    auto* parent = Element("Parent", {100, 0}, {400, 400});
    parent->pivot = {0, 0};
    auto* rt = Element("Child", {10, 20}, {50, 50}, parent->gameObject());
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    engine->Step();
    // The pivot sits at the parent's centre (200, 200 from its lower-left pivot) plus (10, 20).
    EXPECT_FLOAT_EQ(rt->transform()->localPosition().x, 210);
    EXPECT_FLOAT_EQ(rt->transform()->localPosition().y, 220);
    // Moving the Transform moves the anchored position.
    rt->transform()->setLocalPosition({25, 220, 3});
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -175);
    EXPECT_FLOAT_EQ(rt->anchoredPosition3D().z, 3);
    // And an anchored move reaches the Transform at once.
    rt->setAnchoredPosition({0, 0});
    EXPECT_FLOAT_EQ(rt->transform()->localPosition().x, 200);
    // Scale and rotation come from the Transform.
    rt->transform()->setLocalScale({2, 2, 1});
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x - corners[0].x, 100, 1e-3f);
}

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchors) {
    auto* rt = Element("Box", {0, 0}, {0, 0});
    rt->anchorMin = {0.25f, 0.25f};
    rt->anchorMax = {0.75f, 0.75f};
    rt->setOffsetMin({10, 20});
    rt->setOffsetMax({-30, -40});
    ExpectRect(rt->rect(), -(540 - 40) / 2.0f, -(960 - 60) / 2.0f, 540 - 40, 960 - 60);
    EXPECT_NEAR(rt->offsetMin().x, 10, 1e-3f);
    EXPECT_NEAR(rt->offsetMax().y, -40, 1e-3f);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 300);
    EXPECT_NEAR(rt->rect().height, 300, 1e-3f);
    rt->Stretch();
    ExpectRect(rt->rect(), -540, -960, 1080, 1920);
}

} // namespace

// The frame's layout pass walks the tree once and hands each element its parent's rect; what it draws
// and where it puts the Transforms must match what each element works out on its own, through a plain
// object without a rect, a nested canvas and a rotated, scaled parent.
TEST_F(RectTransformTest, TheLayoutPassAgreesWithEachElementsOwnRect) {
    auto* panel = Element("Panel", {30, -40}, {600, 800});
    panel->anchorMin = {0.1f, 0.2f};
    panel->anchorMax = {0.9f, 0.7f};
    panel->transform()->setLocalScale({1.5f, 0.5f, 1});
    panel->transform()->setLocalRotation(Quaternion::Euler(0, 0, 30));
    auto* plain = SceneObject::Create("Plain", panel->gameObject());
    plain->transform()->setLocalPosition({15, 5, 0});
    auto* inPlain = Element("InPlain", {5, 5}, {120, 80}, plain);
    inPlain->anchorMin = {0, 0};
    inPlain->anchorMax = {0.5f, 1};
    auto* nested = Element("Nested", {-50, 60}, {300, 200}, panel->gameObject());
    nested->gameObject()->AddComponent<Canvas>();
    auto* inNested = Element("InNested", {10, -10}, {40, 40}, nested->gameObject());
    inNested->anchorMin = {0.25f, 0};
    inNested->anchorMax = {0.75f, 0.5f};
    for (RectTransform* rt : {panel, inPlain, nested, inNested})
        rt->gameObject()->AddComponent<Image>();
    for (RectTransform* rt : {panel, inPlain, inNested}) // moved behind the layout's back
        rt->transform()->setLocalPosition(rt->transform()->localPosition() + Vector3{7, -3, 0});

    ui->Layout();
    int checked = 0;
    for (const UISystem::Element& e : ui->elements()) {
        auto* rt = e.graphic->GetComponent<RectTransform>();
        SCOPED_TRACE(e.graphic->gameObject()->name());
        Vector2 pivot = rt->localPivotPosition();
        EXPECT_NEAR(rt->transform()->localPosition().x, pivot.x, 1e-3f);
        EXPECT_NEAR(rt->transform()->localPosition().y, pivot.y, 1e-3f);
        ++checked;
        // A nested canvas is drawn in the rect its anchors give it, but its children lay out against the
        // canvas's own rect: only the Transforms are compared there.
        if (rt == nested || rt == inNested) continue;
        Rect own = rt->rect();
        ExpectRect(e.rect, own.x, own.y, own.width, own.height);
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        Vector2 first = e.toCanvas.Apply({e.rect.x, e.rect.y});
        EXPECT_NEAR(first.x, corners[0].x, 1e-2f);
        EXPECT_NEAR(first.y, corners[0].y, 1e-2f);
    }
    EXPECT_EQ(checked, 4);
    // The moves made behind the layout's back went into the anchored positions.
    EXPECT_NEAR(panel->anchoredPosition().x, 37, 1e-3f);
    EXPECT_NEAR(inNested->anchoredPosition().y, -13, 1e-3f);
}

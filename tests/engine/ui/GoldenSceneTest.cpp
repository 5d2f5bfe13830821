// The test scene (sprites, a trail, a masked scroll view with labels, a filled timer) against its golden
// screenshot, with a tolerance, plus pinned pixels that must hold whatever the golden says.
//
// BRIMFUL_UPDATE_GOLDEN=1 rewrites the golden image from this run.
#include "UITestSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Renders one fixed scene of world sprites, a moving trail and canvas elements, then judges the
// image twice: at a few chosen pixels and as a whole against a stored picture. Build places the
// objects and leaves the trail's object in trailObj_, which the test moves before each frame step.
// The order is device, Build, frames, readback, because the trail takes its shape from the
// movement between steps. Positions are constants or follow from a loop index, so each run lays
// out the same scene.
class GoldenSceneTest : public uit::UITest {
protected:
    void Build() {
        auto* camObj = SceneObject::Create("Main Camera");
        camObj->setTag("MainCamera");
        camObj->transform()->setPosition({0, 0, -10});
        auto* cam = camObj->AddComponent<Camera>();
        cam->orthographicSize = 5;
        cam->backgroundColor = Color::FromBytes(0x8e, 0xd6, 0xf0);

        // Returns the renderer so that a call can go on to set sortingOrder, as the lemon and the
        // drops do.
        auto sprite = [&](const char* path, Vector3 pos, float ppu, Color c = Color::white(), float rot = 0) {
            auto* o = SceneObject::Create(path);
            o->transform()->setPosition(pos);
            o->transform()->setEulerAngles({0, 0, rot});
            auto* sr = o->AddComponent<SpriteRenderer>();
            sr->sprite = Sprite::Load(path, ppu);
            sr->color = c;
            return sr;
        };
        sprite("sprites/glass.svg", {0, 0.5f, 0}, 60);
        sprite("sprites/lemon.svg", {-1.6f, 2.6f, 0}, 80, Color::white(), 20)->sortingOrder = 2;
        sprite("sprites/star.svg", {1.7f, 2.8f, 0}, 90);
        const Color drops[] = {Color::FromBytes(255, 90, 122), Color::FromBytes(255, 170, 60),
                               Color::FromBytes(120, 90, 255)};
        // A 3 by 3 grid by integer division: i % 3 picks the column and the colour, i / 3 the row.
        // For i = 5 that is column 2, row 1: x = -0.3, y = -0.1, third colour.
        for (int i = 0; i < 9; ++i)
            sprite("sprites/circle.svg", {-1.0f + (i % 3) * 0.35f, -0.4f + (i / 3) * 0.3f, -1}, 200,
                   drops[i % 3])
                ->sortingOrder = 1;
        auto* trailObj = SceneObject::Create("Trail");
        auto* trail = trailObj->AddComponent<TrailRenderer>();
        trail->startWidth = 0.3f;
        trail->endWidth = 0.05f;
        trail->startColor = Color::white();
        trail->endColor = {1, 1, 1, 0};
        trail->time = 1.0f;
        trailObj_ = trailObj;

        // UI: a title, a masked scroll list of recipes, a timer ring.
        auto* title = Element("Title", {0, 0}, {900, 160});
        // Anchored to the canvas's top edge, so the -120 below counts down from there and not from
        // the centre.
        title->anchorMin = title->anchorMax = {0.5f, 1};
        title->setAnchoredPosition({0, -120});
        auto* tt = title->gameObject()->AddComponent<Text>();
        tt->setText("Brimful");
        tt->fontSize = 120;
        tt->alignment = TextAnchor::MiddleCenter;
        tt->color = Color::FromBytes(40, 60, 120);

        auto* panel = ImageElement("Panel", {0, -560}, {860, 640}, {1, 1, 1, 0.85f});
        panel->sprite = Sprite::Load("sprites/rounded_panel.svg");
        auto* view = Element("Viewport", {0, 0}, {780, 540}, panel->gameObject());
        view->gameObject()->AddComponent<RectMask>()->padding = {0, 10, 0, 10};
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        auto* content = Element("Content", {0, 0}, {780, 6 * 170.0f}, view->gameObject());
        // With both anchors and pivot at the top, position 0 puts the content's top edge on the
        // viewport's top edge.
        content->anchorMin = content->anchorMax = {0.5f, 1};
        content->pivot = {0.5f, 1};
        content->setAnchoredPosition({0, 0});
        scroll->content = content;
        const char* names[] = {"Mojito", "Lemonade", "Sunrise", "Berry Fizz", "Blue Lagoon", "Mango"};
        for (int i = 0; i < 6; ++i) {
            auto* item =
                ImageElement(names[i], {0, -85.0f - i * 170}, {740, 150},
                             i % 2 ? Color::FromBytes(255, 214, 102) : Color::FromBytes(255, 140, 160),
                             content->gameObject());
            // Moving the anchors makes the y given above count from the content's top. Row i then
            // spans 10 + 170 * i to 160 + 170 * i, so the last one ends at 1010 of the 1020 units.
            item->rectTransform()->anchorMin = item->rectTransform()->anchorMax = {0.5f, 1};
            item->gameObject()->AddComponent<Button>();
            auto* label =
                Element("Label", {0, 0}, {680, 150}, item->gameObject())->gameObject()->AddComponent<Text>();
            label->setText(names[i]);
            label->fontSize = 64;
            label->alignment = TextAnchor::MiddleLeft;
            label->color = Color::FromBytes(60, 40, 70);
        }
        // The content is 1020 tall in a 540 viewport, which leaves 480 to scroll; 0.75 stops 120
        // units short of the end at 1, so rows are cut by the mask.
        scroll->setVerticalNormalizedPosition(0.75f);

        auto* ring = ImageElement("Timer", {380, 700}, {160, 160}, Color::FromBytes(90, 200, 120));
        ring->sprite = Sprite::Load("sprites/circle.svg");
        ring->type = Image::Type::Filled;
        ring->fillMethod = Image::FillMethod::Radial360;
        // 0.7 of the full circle fills 252 degrees and leaves a gap of 108.
        ring->setFillAmount(0.7f);
    }

    // Null until Build runs; the test dereferences it, so Build has to come first.
    SceneObject* trailObj_ = nullptr;
};

TEST_F(GoldenSceneTest, MatchesTheGoldenScreenshot) {
    InitDevice();
    Build();
    // The trail sweeps across the screen above the glass over 30 frames.
    for (int i = 0; i < 30; ++i) {
        // x runs from -2.4 to 2.24 while y swings 0.4 around 3.4. The position is set before the
        // step so that the frame sees it.
        trailObj_->transform()->setPosition({-2.4f + i * 0.16f, 3.4f + std::sin(i * 0.3f) * 0.4f, 0});
        engine->Step();
    }
    PixelImage img;
    ASSERT_TRUE(renderer->ReadScreen(img));
    // Saved ahead of the checks, so the picture is there to look at when one of them fails.
    std::string shot = test_support::OutputPath("golden_scene_actual.png");
    ASSERT_TRUE(renderer->SaveScreenshot(shot));

    // Pinned pixels.
    auto at = [&](int x, int yFromTop) { return img.at(x, yFromTop); };
    EXPECT_TRUE(uit::Near(at(5, 5), {0x8e, 0xd6, 0xf0, 255}));         // sky
    EXPECT_TRUE(uit::Near(at(300, 560), {0xff, 0x5a, 0x7a, 255}, 12)); // the drink in the glass
    Vector2 item = Screen({-300, -560});                               // a list row inside the mask
    // Screen counts y from the bottom and the image from the top, hence the subtraction from the
    // height.
    Color32 row = at(static_cast<int>(item.x), img.height() - static_cast<int>(item.y));
    EXPECT_TRUE(uit::Near(row, {255, 214, 102, 255}, 12) || uit::Near(row, {255, 140, 160, 255}, 12));
    // The viewport ends at -830 and the panel at -880, so this point is on the panel just below
    // the view. A row would cover it if the mask did not clip.
    Vector2 below = Screen({0, -870}); // under the mask's bottom inset: the panel, not a row
    Color32 under = at(static_cast<int>(below.x), img.height() - static_cast<int>(below.y));
    EXPECT_FALSE(uit::Near(under, {255, 214, 102, 255}, 12) || uit::Near(under, {255, 140, 160, 255}, 12));
    // The window is 240 by 40, or 9600 pixels, so the limit asks for about 3 percent of it in the
    // title's colour.
    int ink = 0; // title text drawn in its colour
    for (int y = 40; y < 80; ++y)
        for (int x = 150; x < 390; ++x)
            ink += uit::Near(at(x, y), {40, 60, 120, 255}, 30);
    EXPECT_GT(ink, 300);

    std::string golden = test_support::SourcePath("tests/engine/render/golden/test_scene.png");
    if (test_support::GoldenUpdateRequested()) {
        ASSERT_TRUE(renderer->SaveScreenshot(golden));
        // The skip leaves the test here, so a rewriting run does not compare the image with
        // itself.
        GTEST_SKIP() << "golden rewritten: " << golden;
    }
    PixelImage expected;
    ASSERT_TRUE(test_support::LoadPng(golden, expected))
        << "missing golden " << golden << " (BRIMFUL_UPDATE_GOLDEN=1 makes it)";
    ASSERT_EQ(expected.width(), img.width());
    ASSERT_EQ(expected.height(), img.height());
    // Two limits, because a mean hides a strong change in a small spot, while a share of differing
    // pixels misses a faint shift over the whole picture.
    const test_support::ImageDifference d = test_support::Compare(img, expected, 24);
    EXPECT_LT(d.mean, 1.5) << "see " << shot;
    EXPECT_LT(d.shareOver, 0.005) << "see " << shot;
}

} // namespace

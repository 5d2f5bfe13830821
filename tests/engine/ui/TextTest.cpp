// Text labels: the font is found, text lands where its alignment puts it, and renders are cached.
#include "UITestSupport.h"

#include "engine/render/Font.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class TextTest : public uit::UITest {};

// Horizontal extent (in screen pixels) of the non-black pixels in a row band.
std::pair<int, int> InkSpan(const PixelImage& img, int y0, int y1) {
    int lo = img.width(), hi = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.at(x, y).r > 60) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return {lo, hi};
}

TEST_F(TextTest, FontIsFoundAtStart) {
    EXPECT_TRUE(Font::available()) << "no font: install fonts-quicksand or fonts-dejavu-core";
    EXPECT_GT(Font::Measure("Brimful", 40).x, 40);
}

TEST_F(TextTest, AlignmentPlacesTheTextInItsRect) {
    InitDevice();
    auto* label = Element("Label", {0, 0}, {800, 200})->gameObject()->AddComponent<Text>();
    label->setText("Mojito");
    label->fontSize = 80;
    label->color = Color::white();
    // The rect spans screen x 70..470, y (from the top) 430..530.
    label->alignment = TextAnchor::MiddleLeft;
    auto [l0, l1] = InkSpan(Frame(), 430, 530);
    EXPECT_GE(l0, 70);
    EXPECT_LT(l0, 80);
    label->alignment = TextAnchor::MiddleRight;
    auto [r0, r1] = InkSpan(Frame(), 430, 530);
    EXPECT_LE(r1, 470);
    EXPECT_GT(r1, 460);
    EXPECT_NEAR(r1 - r0, l1 - l0, 2);
    label->alignment = TextAnchor::MiddleCenter;
    auto [c0, c1] = InkSpan(Frame(), 430, 530);
    EXPECT_NEAR((c0 + c1) / 2.0, 270, 3);
    // Nothing drawn outside the rect's rows.
    auto [o0, o1] = InkSpan(Frame(), 0, 420);
    EXPECT_EQ(o1, -1);
    EXPECT_GT(label->preferredSize().x, 150);
}

TEST_F(TextTest, RendersAreKeptUntilTheTextChanges) {
    InitDevice();
    auto* label = Element("Label", {0, 0}, {800, 200})->gameObject()->AddComponent<Text>();
    label->setText("DAY 1");
    engine->RunFrames(3);
    EXPECT_EQ(label->renderCount(), 1);
    label->color = Color::red();
    engine->RunFrames(2);
    EXPECT_EQ(label->renderCount(), 1);
    label->setText("DAY 2");
    engine->RunFrames(2);
    EXPECT_EQ(label->renderCount(), 2);
    label->setText("");
    engine->Step(); // empty text draws nothing and does not fail
}

} // namespace

// Tween shortcuts on UI elements move them frame by frame and stop by their targets.
#include "UITestSupport.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"

using namespace engine;

namespace {

class UITweenTest : public uit::UITest {};

TEST_F(UITweenTest, AnchorPositionColourAndFillReachTheirEnds) {
    auto* img = ImageElement("Panel", {0, 0}, {100, 100}, Color::white());
    img->type = Image::Type::Filled;
    img->setFillAmount(0);
    UITweens::AnchorPos(img->rectTransform(), {200, -100}, 0.5f).SetEase(Ease::Linear);
    UITweens::FillAmount(img, 1.0f, 1.0f).SetEase(Ease::Linear);
    UITweens::Fade(img, 0.0f, 0.5f);
    engine->RunFrames(15); // a quarter second
    EXPECT_NEAR(img->rectTransform()->anchoredPosition().x, 100, 1);
    EXPECT_NEAR(img->fillAmount(), 0.25f, 0.02f);
    engine->RunFrames(60);
    EXPECT_FLOAT_EQ(img->rectTransform()->anchoredPosition().x, 200);
    EXPECT_FLOAT_EQ(img->rectTransform()->anchoredPosition().y, -100);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(img->color.a, 0.0f);
    // The layout reaches the Transform too.
    EXPECT_FLOAT_EQ(img->transform()->localPosition().x, 200);
}

TEST_F(UITweenTest, KillingByTargetStopsThem) {
    auto* img = ImageElement("Panel", {0, 0}, {100, 100}, Color::white());
    UITweens::AnchorPosX(img->rectTransform(), 300, 1.0f);
    UITweens::Color(img, Color::red(), 1.0f);
    engine->RunFrames(10);
    EXPECT_EQ(Tweens::Kill(img->transform()), 1);
    EXPECT_EQ(Tweens::Kill(img), 1);
    float x = img->rectTransform()->anchoredPosition().x;
    Color c = img->color;
    engine->RunFrames(30);
    EXPECT_FLOAT_EQ(img->rectTransform()->anchoredPosition().x, x);
    EXPECT_EQ(img->color, c);
}

} // namespace

// What sprites keep in memory: rasters and sized or tinted copies past their budgets are freed and
// made again when next drawn, and the picture drawn is the same as before they were freed.
#include "RenderTestSupport.h"

using namespace engine;

namespace {

// Shapes, a gradient and a thin stroke, so a raster made at another size would show.
const char* const DetailedSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">"
                                "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#f80\"/>"
                                "<stop offset=\"1\" stop-color=\"#08f\"/></linearGradient></defs>"
                                "<rect width=\"40\" height=\"30\" rx=\"6\" fill=\"url(#g)\"/>"
                                "<circle cx=\"14\" cy=\"15\" r=\"9\" fill=\"#fff\" fill-opacity=\"0.6\"/>"
                                "<path d=\"M2 28 L38 3\" stroke=\"#102\" stroke-width=\"0.7\"/></svg>";

class SpriteBudgetTest : public rt::RenderTest {
protected:
    void SetUp() override {
        rt::RenderTest::SetUp();
        // Sprites another case loaded and left in the load cache go with it.
        Sprite::ClearCache();
        ASSERT_EQ(Sprite::RasterBytes(), 0u);
        ASSERT_EQ(Sprite::CopyBytes(), 0u);
        InitDevice(360, 640);
        camera = MakeCamera();
    }
    void TearDown() override {
        // The budgets are the process's: the next case starts from the defaults.
        Sprite::SetRasterBudget(0);
        Sprite::SetCopyBudget(0);
        rt::RenderTest::TearDown();
    }
    SpriteRenderer* Show(const std::shared_ptr<Sprite>& sprite, Vector3 pos, Color color) {
        auto* o = SceneObject::Create(sprite->name());
        o->transform()->setPosition(pos);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        sr->color = color;
        return sr;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            engine->Step();
    }
    static void ExpectSamePicture(const PixelImage& a, const PixelImage& b) {
        ASSERT_EQ(a.width(), b.width());
        ASSERT_EQ(a.height(), b.height());
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                differing += a.at(x, y) != b.at(x, y);
        EXPECT_EQ(differing, 0);
    }

    Camera* camera = nullptr;
};

// A raster freed for the budget comes back at the size it had (here larger than the size drawn now,
// since the sprite was once drawn larger), so the picture is the same to the pixel.
TEST_F(SpriteBudgetTest, AFreedRasterIsMadeAgainAtItsSizeAndDrawsTheSame) {
    for (Color tint : {Color::white(), Color(1.0f, 0.6f, 0.3f, 0.7f)}) {
        SCOPED_TRACE(tint == Color::white() ? "untinted" : "tinted");
        auto sprite = Sprite::FromSvg(DetailedSvg, "detailed", 20.0f);
        SpriteRenderer* sr = Show(sprite, {0.3f, 0.2f, 0}, tint);
        sr->transform()->setLocalScale({2.6f, 2.6f, 1});
        engine->Step();
        sr->transform()->setLocalScale({1.3f, 1.3f, 1});
        const PixelImage before = Frame();
        const int width = sprite->rasterWidth();
        ASSERT_GT(width, 0);
        EXPECT_GT(Sprite::RasterBytes(), 0u);

        // Off screen for longer than a raster is kept whatever the budget, then over budget.
        sr->gameObject()->SetActive(false);
        Steps(150);
        Sprite::SetRasterBudget(1);
        EXPECT_EQ(sprite->rasterWidth(), 0);
        EXPECT_EQ(sprite->copyCount(), 0);
        EXPECT_EQ(Sprite::RasterBytes(), 0u);
        EXPECT_EQ(Sprite::CopyBytes(), 0u);

        sr->gameObject()->SetActive(true);
        const PixelImage after = Frame();
        EXPECT_EQ(sprite->rasterWidth(), width);
        ExpectSamePicture(before, after);
        // Drawn much larger than the freed raster, it is made larger, as one never freed would be.
        sr->transform()->setLocalScale({5.0f, 5.0f, 1});
        engine->Step();
        EXPECT_GT(sprite->rasterWidth(), width);

        Sprite::SetRasterBudget(0);
        Object::DestroyImmediate(sr->gameObject());
    }
}

// Unless set, a budget is a number of screens' worth of pixels (at 8 bytes: the surface and its texture).
TEST_F(SpriteBudgetTest, TheDefaultBudgetsFollowTheScreenSize) {
    const std::size_t screens = static_cast<std::size_t>(Sprite::DefaultBudgetScreens) * 360 * 640 * 8;
    EXPECT_EQ(Sprite::RasterBudget(), screens);
    EXPECT_EQ(Sprite::CopyBudget(), screens);
    Sprite::SetRasterBudget(1000);
    EXPECT_EQ(Sprite::RasterBudget(), 1000u);
    EXPECT_EQ(Sprite::CopyBudget(), screens);
    Sprite::SetRasterBudget(0);
    EXPECT_EQ(Sprite::RasterBudget(), screens);
}

// Rasters drawn a moment ago stay over budget (they would be made again every frame), and the ones
// freed are those drawn longest ago.
TEST_F(SpriteBudgetTest, RastersDrawnLongestAgoGoFirstAndRecentOnesStay) {
    auto a = Sprite::FromSvg(DetailedSvg, "a", 20.0f);
    auto b = Sprite::FromSvg(DetailedSvg, "b", 20.0f);
    auto c = Sprite::FromSvg(DetailedSvg, "c", 20.0f);
    SpriteRenderer* ra = Show(a, {-2, 0, 0}, Color::white());
    SpriteRenderer* rb = Show(b, {2, 0, 0}, Color::white());
    engine->Step();
    ra->gameObject()->SetActive(false);
    Steps(10);
    rb->gameObject()->SetActive(false);
    Steps(150);
    const std::size_t one = Sprite::RasterBytes() / 2;
    // Room for two and a bit: c's raster pushes the total over, and freeing a, drawn longest ago, is
    // enough to leave a quarter of the budget free.
    Sprite::SetRasterBudget(2 * one + one * 3 / 4);
    Show(c, {0, 2, 0}, Color::white());
    engine->Step();
    EXPECT_EQ(a->rasterWidth(), 0);
    EXPECT_GT(b->rasterWidth(), 0);
    EXPECT_GT(c->rasterWidth(), 0);
    EXPECT_EQ(Sprite::RasterBytes(), 2 * one);

    // Nothing left to free but what is on screen: it stays, and is not made again frame after frame.
    Sprite::SetRasterBudget(1);
    EXPECT_EQ(b->rasterWidth(), 0);
    draw::DrawImage first = c->Image(c->rasterWidth(), c->rasterHeight(), Color32(255, 255, 255, 255));
    Steps(200);
    EXPECT_GT(c->rasterWidth(), 0);
    draw::DrawImage later = c->Image(c->rasterWidth(), c->rasterHeight(), Color32(255, 255, 255, 255));
    EXPECT_EQ(first.surface, later.surface);
    EXPECT_EQ(Sprite::RasterBytes(), one);
}

// Tinted copies past their budget go, oldest first, never one drawn in this frame; brought back on
// screen, the sprite draws as it did.
TEST_F(SpriteBudgetTest, TintedCopiesPastTheBudgetGoAndComeBackTheSame) {
    auto sprite = Sprite::FromSvg(DetailedSvg, "detailed", 20.0f);
    SpriteRenderer* sr = Show(sprite, {0, 0, 0}, {0.4f, 0.9f, 0.5f, 0.8f});
    const PixelImage before = Frame();
    ASSERT_EQ(sprite->copyCount(), 1);
    const std::size_t one = Sprite::CopyBytes();

    // Four colours at once with room for one: all four are drawn this frame, so all four stay.
    Sprite::SetCopyBudget(one);
    std::vector<SpriteRenderer*> others;
    for (int i = 0; i < 4; ++i)
        others.push_back(Show(sprite, {-3.0f + 2.0f * i, 3, 0}, {0.2f * i, 0.5f, 1.0f, 0.9f}));
    engine->Step();
    EXPECT_EQ(sprite->copyCount(), 5);
    // The next frame makes a new copy (another colour): the ones not drawn in it go.
    sr->color = {0.9f, 0.1f, 0.1f, 1.0f};
    for (auto* o : others)
        o->gameObject()->SetActive(false);
    engine->Step();
    EXPECT_EQ(sprite->copyCount(), 1);
    EXPECT_LE(Sprite::CopyBytes(), Sprite::CopyBudget());

    sr->color = {0.4f, 0.9f, 0.5f, 0.8f};
    ExpectSamePicture(before, Frame());
}

} // namespace

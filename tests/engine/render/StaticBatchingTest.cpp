// Static batching marks every renderer below the object, inactive ones too, once each, and forgets
// destroyed ones; drawing is unchanged.
#include "RenderTestSupport.h"

#include "engine/render/StaticBatching.h"

using namespace engine;

namespace {

class StaticBatchingTest : public rt::RenderTest {};

TEST_F(StaticBatchingTest, MarksTheRenderersBelowTheRootOnly) {
    auto* root = SceneObject::Create("Decor");
    SpriteRenderer* a = MakeSquare({0, 0, 0}, Color::white(), 1.0f, "A");
    SpriteRenderer* b = MakeSquare({1, 0, 0}, Color::white(), 1.0f, "B");
    SpriteRenderer* outside = MakeSquare({2, 0, 0}, Color::white(), 1.0f, "Outside");
    a->gameObject()->SetParent(root);
    b->gameObject()->SetParent(a->gameObject());
    b->gameObject()->SetActive(false);

    EXPECT_EQ(StaticBatchingUtility::Combine(root), 2);
    EXPECT_TRUE(StaticBatchingUtility::IsPartOfStaticBatch(a));
    EXPECT_TRUE(StaticBatchingUtility::IsPartOfStaticBatch(b));
    EXPECT_FALSE(StaticBatchingUtility::IsPartOfStaticBatch(outside));
    EXPECT_EQ(StaticBatchingUtility::Combine(root), 0); // already marked

    Object::DestroyImmediate(b->gameObject());
    engine->Step();
    EXPECT_EQ(StaticBatchingUtility::StaticRendererCount(), 1);

    Debug::ClearRecent();
    EXPECT_EQ(StaticBatchingUtility::Combine(nullptr), 0);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "no object to combine"));
}

TEST_F(StaticBatchingTest, DrawingIsTheSameAfterCombining) {
    InitDevice(270, 480);
    MakeCamera();
    auto* root = SceneObject::Create("Decor");
    MakeSquare({0, 0, 0}, Color::red(), 2.0f)->gameObject()->SetParent(root);
    PixelImage before = Frame();
    StaticBatchingUtility::Combine(root);
    PixelImage after = Frame();
    ASSERT_EQ(before.width(), after.width());
    EXPECT_TRUE(rt::Near(before.at(135, 240), after.at(135, 240), 0));
    EXPECT_TRUE(rt::Near(before.at(135, 240), Color32{255, 0, 0, 255}));
}

} // namespace

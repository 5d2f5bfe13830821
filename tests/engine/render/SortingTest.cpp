// Drawing order: cameras by depth; within a camera sorting layer, then order, then distance (farther
// first). Two overlapping squares; the colour at their shared pixel tells which one was drawn last.
#include "RenderTestSupport.h"

#include "engine/render/SortingLayer.h"

using namespace engine;

namespace {

class SortingTest : public rt::RenderTest {};

const Color32 Red{255, 0, 0, 255};
const Color32 Blue{0, 0, 255, 255};

TEST_F(SortingTest, LayerThenOrderThenDistanceDecideWhatIsOnTop) {
    SortingLayer::SetLayers({"Background", "Default", "Foreground"});
    InitDevice();
    MakeCamera();
    struct Side {
        const char* layer;
        int order;
        float z;
    };
    struct Case {
        Side red, blue;
        Color32 top;
    } cases[] = {
        {{"Foreground", 0, 0}, {"Default", 50, 0}, Red},  // layer beats order
        {{"Background", 0, -5}, {"Default", 0, 5}, Blue}, // layer beats distance
        {{"Default", 2, 5}, {"Default", 1, -5}, Red},     // order beats distance
        {{"Default", 0, -1}, {"Default", 0, 1}, Red},     // nearer is drawn later
        {{"Default", -3, 0}, {"Default", -2, 0}, Blue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.red.layer << "/" << c.red.order << " vs " << c.blue.layer << "/" << c.blue.order);
        auto* red = MakeSquare({0, 0, c.red.z}, Color::red(), 2.0f);
        auto* blue = MakeSquare({0.5f, 0, c.blue.z}, Color::blue(), 2.0f);
        red->setSortingLayerName(c.red.layer);
        red->sortingOrder = c.red.order;
        blue->setSortingLayerName(c.blue.layer);
        blue->sortingOrder = c.blue.order;
        PixelImage img = Frame();
        Color32 got = rt::PixelAt(img, 280, 480);
        EXPECT_TRUE(rt::Near(got, c.top)) << rt::Describe(got);
        // Each square alone where they do not overlap.
        EXPECT_TRUE(rt::Near(rt::PixelAt(img, 190, 480), Red));
        EXPECT_TRUE(rt::Near(rt::PixelAt(img, 400, 480), Blue));
        Object::DestroyImmediate(red->gameObject());
        Object::DestroyImmediate(blue->gameObject());
    }
}

TEST_F(SortingTest, EqualKeysKeepTheOrderRenderersWereEnabled) {
    InitDevice();
    MakeCamera();
    auto* first = MakeSquare({0, 0, 0}, Color::red(), 2.0f);
    MakeSquare({0.5f, 0, 0}, Color::blue(), 2.0f);
    EXPECT_TRUE(rt::Near(rt::PixelAt(Frame(), 280, 480), Blue));
    first->setEnabled(false);
    first->setEnabled(true); // enabled again: now the newest
    EXPECT_TRUE(rt::Near(rt::PixelAt(Frame(), 280, 480), Red));
}

TEST_F(SortingTest, CamerasDrawInDepthOrderAndClearByTheirFlags) {
    InitDevice();
    Camera* back = MakeCamera("Back");
    back->backgroundColor = Color::green();
    back->depth = -1;
    back->cullingMask = 1u << 0;
    Camera* front = MakeCamera("Front");
    front->depth = 1;
    front->clearFlags = CameraClearFlags::Depth;
    front->cullingMask = 1u << 5;
    auto* a = MakeSquare({0, 0, 0}, Color::red(), 2.0f);
    auto* b = MakeSquare({0.5f, 0, 0}, Color::blue(), 2.0f);
    a->gameObject()->setLayer(5); // only the front camera sees the red one
    b->sortingOrder = 100;        // higher order, but drawn by the earlier camera
    PixelImage img = Frame();
    EXPECT_TRUE(rt::Near(rt::PixelAt(img, 280, 480), Red));
    EXPECT_TRUE(rt::Near(rt::PixelAt(img, 400, 480), Blue));
    EXPECT_TRUE(rt::Near(rt::PixelAt(img, 20, 20), Color32(0, 255, 0)));
    // Swapping depths puts the blue square on top, and the front camera's green clear hides nothing
    // of the red one only when it does not clear.
    back->depth = 2;
    back->clearFlags = CameraClearFlags::Nothing;
    EXPECT_TRUE(rt::Near(rt::PixelAt(Frame(), 280, 480), Blue));
}

TEST_F(SortingTest, UnknownSortingLayerNameKeepsTheLayerAndWarns) {
    MakeCamera();
    auto* s = MakeSquare({0, 0, 0}, Color::red());
    Debug::ClearRecent();
    s->setSortingLayerName("NoSuchLayer");
    EXPECT_EQ(s->sortingLayerName(), "Default");
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "NoSuchLayer"));
}

} // namespace

// isVisible: a renderer counts as visible when some enabled camera whose culling mask has its layer saw
// its bounds in the last render pass, with or without a device.
#include "RenderTestSupport.h"

#include "engine/render/RendererComponent.h"

using namespace engine;

namespace {

class VisibilityTest : public rt::RenderTest {};

struct Listener : Behaviour, VisibilityListener {
    ENGINE_COMPONENT(Listener)
public:
    int visible = 0, invisible = 0;
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
};

TEST_F(VisibilityTest, BoundsAgainstTheCameraView) {
    Camera* cam = MakeCamera(); // sees x in [-2.8125, 2.8125], y in [-5, 5]
    auto* s = MakeSquare({0, 0, 0}, Color::white(), 1.0f);
    struct Case {
        Vector3 pos;
        bool visible;
    } cases[] = {
        {{0, 0, 0}, true},      {{3.2f, 0, 0}, true}, // half a unit wide: edge overlaps at 2.8125
        {{3.4f, 0, 0}, false},  {{0, 5.4f, 0}, true},
        {{0, -5.6f, 0}, false}, {{0, 0, -9.8f}, false}, // nearer than the near plane
        {{0, 0, 995}, false},                           // beyond the far plane (1000 from the camera at -10)
    };
    for (const auto& c : cases) {
        s->transform()->setPosition(c.pos);
        engine->Step();
        EXPECT_EQ(s->isVisible(), c.visible) << c.pos.x << "," << c.pos.y << "," << c.pos.z;
    }
    s->transform()->setPosition({0, 0, 0});
    cam->cullingMask = ~(1u << 3);
    s->gameObject()->setLayer(3);
    engine->Step();
    EXPECT_FALSE(s->isVisible());
    s->gameObject()->setLayer(0);
    cam->setEnabled(false);
    engine->Step();
    EXPECT_FALSE(s->isVisible());
}

TEST_F(VisibilityTest, AnyCameraCountsAndSizeMatters) {
    Camera* a = MakeCamera("A");
    Camera* b = MakeCamera("B");
    b->transform()->setPosition({100, 0, -10});
    auto* s = MakeSquare({100, 0, 0}, Color::white());
    engine->Step();
    EXPECT_TRUE(s->isVisible());
    b->setEnabled(false);
    engine->Step();
    EXPECT_FALSE(s->isVisible());
    // A camera zoomed out far enough sees it.
    a->orthographicSize = 200;
    engine->Step();
    EXPECT_TRUE(s->isVisible());
    s->setEnabled(false);
    EXPECT_FALSE(s->isVisible());
}

TEST_F(VisibilityTest, ListenersHearChangesOnce) {
    MakeCamera();
    auto* s = MakeSquare({0, 0, 0}, Color::white());
    auto* l = s->gameObject()->AddComponent<Listener>();
    engine->RunFrames(3);
    EXPECT_EQ(l->visible, 1);
    EXPECT_EQ(l->invisible, 0);
    s->transform()->setPosition({50, 0, 0});
    engine->RunFrames(2);
    EXPECT_EQ(l->invisible, 1);
    s->transform()->setPosition({0, 0, 0});
    engine->Step();
    EXPECT_EQ(l->visible, 2);
}

TEST_F(VisibilityTest, WorksTheSameWithADevice) {
    InitDevice();
    MakeCamera();
    auto* in = MakeSquare({0, 0, 0}, Color::white());
    auto* out = MakeSquare({10, 0, 0}, Color::white());
    engine->Step();
    EXPECT_TRUE(in->isVisible());
    EXPECT_FALSE(out->isVisible());
    EXPECT_EQ(renderer->drawnRenderers(), 1);
}

} // namespace

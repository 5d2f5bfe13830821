// Camera geometry: world, viewport and screen conversions, pixel sizes, rays, main camera.
#include "RenderTestSupport.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

class CameraTest : public rt::RenderTest {};

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, WorldToScreenMapsTheViewBoxOntoThePixelRect) {
    Camera* cam = MakeCamera();
    // Moving the camera off the origin shows that its position is subtracted. Screen z is the
    // distance from the camera, so world z 0 gives 10 and world z 5 gives 15.
    cam->transform()->setPosition({2, 3, -10});
    // 540x960: aspect 0.5625, half height 5 -> half width 2.8125.
    struct Case {
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {{2, 3, 0}, {270, 480, 10}},
        {{2 - 2.8125f, 3 - 5, 0}, {0, 0, 10}},
        {{2 + 2.8125f, 3 + 5, 0}, {540, 960, 10}},
        {{2, 4, 5}, {270, 576, 15}},
    };
    // The view is 10 units high over 960 pixels, or 96 pixels per unit. World y 4 is one unit
    // above the centre, so it lands at 480 + 96 = 576.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
    }
}

TEST_F(CameraTest, RoundTripsHoldForViewportsRotationAndTargets) {
    Camera* cam = MakeCamera();
    struct Case {
        Rect rect;
        float zRotation;
        int targetW, targetH;
        float size;
    } cases[] = {
        {{0, 0, 1, 1}, 0, 0, 0, 5},
        {{0.25f, 0.5f, 0.5f, 0.5f}, 0, 0, 0, 3},
        {{0, 0, 1, 1}, 30, 0, 0, 6.75f},
        {{0, 0, 1, 1}, 0, 256, 455, 5},
    };
    for (const auto& c : cases) {
        cam->rect = c.rect;
        cam->orthographicSize = c.size;
        cam->transform()->setRotation(Quaternion::Euler(0, 0, c.zRotation));
        // A width of 0 stands for no target, which puts the camera back on the screen after a case
        // that used a texture.
        cam->targetTexture = c.targetW ? std::make_shared<RenderTexture>(c.targetW, c.targetH) : nullptr;
        for (Vector3 w : {Vector3{0.5f, -1.25f, 0}, Vector3{-3, 2, 4}, Vector3{1, 1, 1}}) {
            ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w)), w);
            ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(w)), w);
        }
        // The trip is also made starting from a pixel. Its z of 10 is the depth at which the world
        // point is taken.
        Vector3 s{100, 200, 10};
        ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s);
    }
}

TEST_F(CameraTest, PixelSizeFollowsViewportAndTarget) {
    Camera* cam = MakeCamera();
    EXPECT_EQ(cam->pixelWidth(), 540);
    EXPECT_EQ(cam->pixelHeight(), 960);
    cam->rect = {0.5f, 0, 0.5f, 0.5f};
    EXPECT_EQ(cam->pixelWidth(), 270);
    EXPECT_EQ(cam->pixelHeight(), 480);
    // The rect is in fractions of the target, so an x of 0.5 on a 540-pixel screen starts at pixel
    // 270.
    EXPECT_FLOAT_EQ(cam->pixelRect().x, 270);
    cam->rect = {0, 0, 1, 1};
    cam->targetTexture = std::make_shared<RenderTexture>(256, 455);
    EXPECT_EQ(cam->pixelWidth(), 256);
    EXPECT_EQ(cam->pixelHeight(), 455);
    EXPECT_NEAR(cam->aspect(), 256.0f / 455.0f, 1e-6f);
    // An aspect set by hand replaces the one derived from the 256 x 455 target.
    cam->setAspect(2.0f);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    // Screen size follows the window (letterboxed to the portrait reference).
    renderer->Resize(1080, 1920);
    cam->targetTexture = nullptr;
    cam->ResetAspect();
    EXPECT_EQ(cam->pixelWidth(), 1080);
    // This window is too wide for the portrait shape, so its height decides: 960 x 0.5625 = 540
    // pixels of width, with the rest left unused.
    renderer->Resize(800, 960);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
}

TEST_F(CameraTest, ScreenPointToRayStartsAtTheNearPlaneAndLooksForward) {
    Camera* cam = MakeCamera();
    Ray r = cam->ScreenPointToRay({270, 480, 0});
    // The camera sits at z -10, so the ray starts nearClipPlane in front of it and not at the
    // camera itself.
    ExpectNear(r.origin, {0, 0, -10 + cam->nearClipPlane});
    ExpectNear(r.direction, {0, 0, 1});
    Ray corner = cam->ScreenPointToRay({0, 0, 0});
    EXPECT_NEAR(corner.origin.x, -2.8125f, 1e-3f);
    EXPECT_NEAR(corner.origin.y, -5.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    Camera* effect = MakeCamera("Effect");
    // MakeCamera hands out the main camera tag, so it is taken away here to leave no candidate.
    effect->gameObject()->setTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* main = MakeCamera("Main");
    EXPECT_EQ(Camera::main(), main);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    main->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    main->setEnabled(true);
    // The object is gone as soon as this call returns, with no frame step needed, and the main
    // pointer must not be used after it.
    Object::DestroyImmediate(main->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{effect});
}

} // namespace

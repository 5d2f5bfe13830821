// The camera, background and tilt utilities: both cameras zoom and rise together (a zoom starts from
// where the last one got to), the background picture switches, the tilt reads the accelerometer, and
// the random-sprite and screen-point helpers.
#include "GameplaySceneFixture.h"

#include <set>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/AccelerationController.h"
#include "gameplay/BGController.h"
#include "gameplay/CameraManager.h"
#include "gameplay/RandomSpriteAtStart.h"
#include "gameplay/SetWorldPointByViewPort.h"

using namespace engine;
using gameplay_test::GameplaySceneTest;

namespace {

class CameraUtilitiesTest : public GameplaySceneTest {
protected:
    float MainSize() const { return rig.mainCamera->orthographicSize; }
    float EffectSize() const { return rig.effectCamera->orthographicSize; }
    // The easing curve the tests expect, fast at first and slowing to the end: half the time
    // covers 1 - 0.5 * 0.5 = 0.75 of the way.
    static float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
};

TEST_F(CameraUtilitiesTest, AZoomStartsFromTheSizeReachedSoFarWithBothCamerasInStep) {
    CameraManager* cameras = CameraManager::I();
    ASSERT_NE(cameras, nullptr);
    ASSERT_FLOAT_EQ(MainSize(), 5.0f);
    // From 5 to 6.75 in half a second, which is 30 frames. After 15 of them the size should be 5 +
    // 1.75 * 0.75 = 6.3125.
    cameras->DoZoom(6.75f, 0.5f);
    Frames(15); // a quarter second
    const float reached = MainSize();
    EXPECT_NEAR(reached, 5.0f + 1.75f * OutQuad(0.5f), 1e-3f);
    EXPECT_FLOAT_EQ(EffectSize(), reached);

    // Back to 5 from half way: it never goes past where it was, and ends at 5.
    cameras->DoZoom(5.0f, 0.5f);
    // Each frame is held against the one before, starting from the size reached. A first zoom
    // still pulling towards 6.75, or a second one starting from there, would show as a rise.
    float last = reached;
    // One frame more than the 30 the zoom takes, so that it has ended when the final sizes are
    // checked.
    for (int i = 1; i <= 31; ++i) {
        Frames(1);
        EXPECT_LE(MainSize(), last + 1e-5f) << "frame " << i;
        EXPECT_FLOAT_EQ(EffectSize(), MainSize());
        last = MainSize();
        if (i == 15) {
            // The way back is 1.3125 long and a quarter of it is left at half time: 5 + 1.3125 *
            // 0.25 = 5.328.
            EXPECT_NEAR(MainSize(), 5.0f + (reached - 5.0f) * (1.0f - OutQuad(0.5f)), 1e-3f)
                << "half way back";
        }
    }
    EXPECT_FLOAT_EQ(MainSize(), 5.0f);
    EXPECT_FLOAT_EQ(EffectSize(), 5.0f);
}

TEST_F(CameraUtilitiesTest, BothCamerasRiseToTheSameHeightAndKeepTheirDepth) {
    CameraManager* cameras = CameraManager::I();
    Transform* mainT = rig.mainCamera->transform();
    Transform* fxT = rig.effectCamera->transform();
    // Half way in time the height should be 0.5 * 0.75 = 0.375, for both cameras alike.
    cameras->DoMoveY(0.5f, 0.5f);
    Frames(15);
    EXPECT_NEAR(mainT->localPosition().y, 0.5f * OutQuad(0.5f), 1e-3f);
    EXPECT_FLOAT_EQ(fxT->localPosition().y, mainT->localPosition().y);
    // With the 15 before, this makes 31 frames, one past the end of the move.
    Frames(16);
    EXPECT_FLOAT_EQ(mainT->localPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(fxT->localPosition().y, 0.5f);
    // Only y may change: the main camera keeps its depth of -10 and the effect camera its x of 0.
    EXPECT_FLOAT_EQ(mainT->localPosition().z, -10.0f);
    EXPECT_FLOAT_EQ(fxT->localPosition().x, 0.0f);
    cameras->DoMoveY(0.0f, 0.5f);
    Frames(31);
    EXPECT_FLOAT_EQ(mainT->localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(fxT->localPosition().y, 0.0f);
}

TEST_F(CameraUtilitiesTest, ChangeBGShowsThePictureExactlyWhileOnAndTwiceReturns) {
    BGController* bg = BGController::I();
    ASSERT_NE(bg, nullptr);
    SceneObject* picture = bg->_rawImage;
    ASSERT_NE(picture, nullptr);
    // The picture starts hidden, and the flag and the object's active state have to agree at each
    // step.
    EXPECT_FALSE(bg->IsUseBGByCam());
    EXPECT_FALSE(picture->activeSelf());
    bg->ChangeBG();
    EXPECT_TRUE(bg->IsUseBGByCam());
    // Checked through the hierarchy, because an inactive parent would keep the picture hidden even
    // with its own flag on.
    EXPECT_TRUE(picture->activeInHierarchy());
    // A world picture behind the glass (the canvas would cover the drink), covering the zoomed-out view.
    EXPECT_EQ(picture->GetComponent<SpriteRenderer>()->sortingOrder, app::kBackgroundPictureOrder);
    EXPECT_EQ(picture->layer(), app::kBackdropLayer);
    bg->ChangeBG();
    EXPECT_FALSE(bg->IsUseBGByCam());
    EXPECT_FALSE(picture->activeSelf());
}

TEST_F(CameraUtilitiesTest, TheTiltIsTheAccelerometersXAndYInG) {
    AccelerationController* tilt = AccelerationController::I();
    ASSERT_NE(tilt, nullptr);
    // The z part is given a value too, so the check shows that it is dropped and that x and y pass
    // through unscaled.
    ScriptedInput::SetAcceleration({0.5f, -0.87f, 0.3f});
    // The new reading is picked up by a frame, so one has to run before the tilt is read.
    Frames(1);
    EXPECT_EQ(tilt->GetAccleration(), (Vector2{0.5f, -0.87f}));
    ScriptedInput::SetAcceleration({0.0f, 0.0f, -1.0f});
    Frames(1);
    EXPECT_EQ(tilt->GetAccleration(), (Vector2{0.0f, 0.0f}));
    ScriptedInput::ClearAcceleration();
    Frames(1);
}

TEST_F(CameraUtilitiesTest, RandomSpriteAtStartPicksFromItsListUniformly) {
    // A fixed seed makes the picks repeatable, so the bounds below cannot fail by chance from run
    // to run.
    RandomSpriteAtStart::SeedRandom(7);
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const char* svg : {"a", "b", "c"})
        sprites.push_back(Sprite::FromSvg(
            "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'><rect width='4' height='4'/></svg>",
            svg));
    // One counter for each sprite. The three drawings are identical, so a pick is recognised by
    // comparing the sprite pointers, not the pictures.
    std::vector<int> picked(3, 0);
    std::vector<SpriteRenderer*> renderers;
    for (int i = 0; i < 300; ++i) {
        SceneObject* o = SceneObject::Create("Fruit");
        renderers.push_back(o->AddComponent<SpriteRenderer>());
        // The list is filled in after the component is added, so the pick has to happen later, in
        // the frame that follows the loop.
        o->AddComponent<RandomSpriteAtStart>()->_sprites = sprites;
    }
    Frames(1);
    for (SpriteRenderer* r : renderers)
        for (int k = 0; k < 3; ++k)
            picked[static_cast<std::size_t>(k)] += r->sprite == sprites[static_cast<std::size_t>(k)];
    // A total of 300 means every renderer ended up with a sprite from the list.
    EXPECT_EQ(picked[0] + picked[1] + picked[2], 300);
    for (int n : picked) {
        // Even picking gives about 100 each with a standard deviation of about 8, so the bounds
        // leave more than three of them on either side.
        EXPECT_GT(n, 70);
        EXPECT_LT(n, 130);
    }

    // Nothing to pick from, or nothing to draw with: a warning, and the object is left as it was.
    Debug::ClearRecent();
    SceneObject* empty = SceneObject::Create("Empty");
    auto* kept = empty->AddComponent<SpriteRenderer>();
    // Given a sprite beforehand, so that "left as it was" can be told from being cleared.
    kept->sprite = sprites[0];
    empty->AddComponent<RandomSpriteAtStart>();
    SceneObject::Create("NoRenderer")->AddComponent<RandomSpriteAtStart>()->_sprites = sprites;
    Frames(1);
    EXPECT_EQ(kept->sprite, sprites[0]);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "'Empty' has no sprites"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "'NoRenderer' has no sprite renderer"));
}

// Expected positions follow from the offset to the centre (0.5, 0.5) times the view size: for
// (0.25, 0.75) that is -0.25 * 5.625 = -1.40625 and 0.25 * 10 = 2.5.
TEST_F(CameraUtilitiesTest, SetWorldPointByViewPortPinsToTheMainCamerasScreenPoint) {
    struct Case {
        Vector2 viewport;
        Vector3 world;
    };
    // Size 5 on a 9:16 screen: the view is 5.625 x 10 units around the camera.
    for (Case c : {Case{{0.5f, 0.5f}, {0, 0, 0}}, Case{{1, 1}, {2.8125f, 5, 0}}, Case{{0.5f, 0}, {0, -5, 0}},
                   Case{{0.25f, 0.75f}, {-1.40625f, 2.5f, 0}}}) {
        SceneObject* o = SceneObject::Create("Pinned");
        // Starts well away from every expected point on all three axes, so an object that was
        // never moved fails, z included.
        o->transform()->setPosition({9, 9, 9});
        o->AddComponent<SetWorldPointByViewPort>()->_viewPos = c.viewport;
        Frames(1);
        Vector3 p = o->transform()->position();
        EXPECT_NEAR(p.x, c.world.x, 1e-4f);
        EXPECT_NEAR(p.y, c.world.y, 1e-4f);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
    }
}

} // namespace

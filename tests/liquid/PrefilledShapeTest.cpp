// The development scene's shape pre-filled by a collider filler: its drops start on the grid inside the
// outline, enough of them for the shape, and stay in use while they settle into the glass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "LiquidDevScene.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "liquid/ColliderFiller.h"
#include "liquid/MetaballParticleClass.h"

using namespace engine;
using Brimflow::Brimflow_Spawner;
using Brimflow::ColliderFiller;

namespace {

int Active(const Brimflow_Spawner* e) {
    int n = 0;
    for (const auto& d : e->WaterDropsObjects)
        n += d && d->Active();
    return n;
}

TEST(PrefilledShapeTest, TheFillerLaysTheShapeFullAndTheDropsSettle) {
    Engine engine;
    Debug::SetEchoToStderr(false);
    Renderer& renderer = engine.Module<Renderer>();
    ASSERT_TRUE(renderer.Init(nullptr, 540, 960));
    app::LiquidDevOptions o;
    o.colours = 2;
    o.totalDrops = 300;
    o.prefilledShape = true;
    SceneManager::SetBuildList({{app::kLiquidDevSceneName}});
    SceneManager::RegisterBuilder(app::kLiquidDevSceneName,
                                  [o](Scene& s) { app::BuildLiquidDevScene(s, o); });
    ASSERT_NE(SceneManager::LoadScene(app::kLiquidDevSceneName), nullptr);
    engine.RunFrames(2);

    SceneObject* shape = SceneObject::Find("PrefilledShape");
    ASSERT_NE(shape, nullptr);
    auto* e = shape->GetComponent<Brimflow_Spawner>();
    auto* f = shape->GetComponent<ColliderFiller>();
    ASSERT_NE(f, nullptr);
    const int points = f->InsidePointsCount();
    EXPECT_GT(points, 250);
    EXPECT_LE(points, e->DropCount);
    EXPECT_EQ(Active(e), points);
    EXPECT_EQ(e->DropsUsed, points);
    EXPECT_FALSE(Debug::Contains(LogLevel::Warning, "Points in the shape exceed"));
    const auto outline = app::PrefilledShapeOutline();
    for (const auto& d : e->WaterDropsObjects) {
        if (!d || !d->Active()) continue;
        const Vector3 p = d->transform()->position();
        EXPECT_TRUE(ColliderFiller::IsPointInPolygon({p.x, p.y}, outline, false)) << p.x << "," << p.y;
    }
    if (const char* dir = std::getenv("BRIMFUL_SHOT_DIR"))
        renderer.SaveScreenshot(std::string(dir) + "/prefilled-start.png");

    // The emitter's start-up lays them again at 0.25 s; then they fall and settle, and never age out.
    engine.RunFrames(7 * 60);
    EXPECT_EQ(Active(e), points);
    for (const auto& d : e->WaterDropsObjects) {
        if (!d || !d->Active()) continue;
        const Vector3 p = d->transform()->position();
        EXPECT_GT(p.y, -3.4f);
        EXPECT_LT(std::abs(p.x), 1.4f);
    }
    if (const char* dir = std::getenv("BRIMFUL_SHOT_DIR"))
        renderer.SaveScreenshot(std::string(dir) + "/prefilled-settled.png");
}

} // namespace

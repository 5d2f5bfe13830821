// The pool testers' counts and timings on the particle-effect pools, and the cheats, which end a game
// only while it is being played.
#include <gtest/gtest.h>

#include "debug/GameCheat.h"
#include "debug/LocalPoolTester.h"
#include "debug/PoolTester.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/FoundationAssetTypes.h"
#include "startup/GamePlayManager.h"

using namespace engine;

namespace {

class PoolTestersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.setFrameDelta(0.05);
        RegisterFoundationAssetTypes();
    }
    static int ActiveUnder(SceneObject* root) {
        int n = 0;
        for (const auto& c : root->children())
            n += c->activeSelf();
        return n;
    }
    Engine engine;
};

TEST_F(PoolTestersTest, LocalTesterPrewarmsFiveLendsTwoAndMovesItsRootForTwoSeconds) {
    auto* o = SceneObject::Create("Tester");
    auto* t = o->AddComponent<LocalPoolTester>();
    engine.Step();
    ASSERT_NE(t->_pool, nullptr);
    EXPECT_EQ(t->_pool->name(), "Tester");
    EXPECT_EQ(t->_pool->Factory(), t->_factory);
    SceneObject* root = o->FindChild("Tester");
    ASSERT_NE(root, nullptr);
    // Five made inactive under the root; two of them lent out, active within 5 units of the origin.
    EXPECT_EQ(root->childCount(), 5);
    EXPECT_EQ(ActiveUnder(root), 2);
    EXPECT_EQ(t->_pool->AvailableCount(), 3u);
    for (const auto& c : root->children())
        if (c->activeSelf()) {
            EXPECT_LE(c->transform()->position().magnitude(), 5.0f);
        }

    // Frames of 0.05 s: the routine began at 0.05 s.
    engine.RunFrames(38); // 1.95 s
    EXPECT_EQ(root->transform()->parent(), o->transform());
    engine.RunFrames(2); // 2.05 s
    EXPECT_EQ(root->transform()->parent(), nullptr);
    engine.RunFrames(38); // 3.95 s
    EXPECT_EQ(root->transform()->parent(), nullptr);
    engine.RunFrames(2); // 4.05 s
    EXPECT_EQ(root->transform()->parent(), o->transform());

    // Each effect plays its 5 s, then its last particles live up to 5 s more; then it is back.
    EXPECT_EQ(t->_pool->AvailableCount(), 3u);
    engine.RunFrames(40); // 6.05 s
    EXPECT_EQ(t->_pool->AvailableCount(), 3u);
    engine.RunUntil([&] { return t->_pool->AvailableCount() == 5u; }, 200);
    EXPECT_EQ(t->_pool->AvailableCount(), 5u);
    EXPECT_GE(Time::time(), 9.9f);
    EXPECT_LE(Time::time(), 10.6f);
    EXPECT_EQ(root->childCount(), 5);
    EXPECT_EQ(ActiveUnder(root), 0);
}

TEST_F(PoolTestersTest, PoolTesterWithAnEmptyPoolMakesTenOnTheSpot) {
    auto* pool = Assets::Create<ParticlePoolSO>("Sparks");
    pool->SetFactory(Assets::Create<ParticleFactorySO>("SparkFactory"));
    auto* t = SceneObject::Create("Tester")->AddComponent<PoolTester>();
    t->_pool = pool;
    engine.Step();
    int made = 0;
    SceneManager::VisitAllObjects(true, [&](SceneObject* s) {
        if (s->name() == "ParticleSystem" && s->activeSelf()) ++made;
        return true;
    });
    EXPECT_EQ(made, 10);
    EXPECT_EQ(pool->AvailableCount(), 0u);
    engine.RunUntil([&] { return pool->AvailableCount() == 10u; }, 400);
    EXPECT_EQ(pool->AvailableCount(), 10u);

    // Without a pool it says so and does nothing.
    auto* lone = SceneObject::Create("Lone")->AddComponent<PoolTester>();
    (void)lone;
    engine.Step();
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "PoolTester: no pool set on Lone"));
}

TEST_F(PoolTestersTest, CheatsEndOnlyAGameBeingPlayed) {
    auto* cheat = SceneObject::Create("Cheat")->AddComponent<GameCheat>();
    cheat->OnCheatWin(); // no manager: a warning, nothing else
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "GameCheat: no GamePlayManager"));
    auto* game = SceneObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
    game->StateGame = TypeStateGame::Lobby;
    cheat->OnCheatWin();
    cheat->OnCheatLose();
    EXPECT_EQ(game->StateGame, TypeStateGame::Lobby);
    game->StateGame = TypeStateGame::Playing;
    cheat->OnCheatLose();
    EXPECT_EQ(game->StateGame, TypeStateGame::GameOver);
    game->StateGame = TypeStateGame::Playing;
    cheat->OnCheatWin();
    EXPECT_EQ(game->StateGame, TypeStateGame::GameWin);
}

} // namespace

// Process-wide flags and the tag names the contact handlers compare against.
#include <gtest/gtest.h>

#include <string>

#include "../startup/SaveFolderFixture.h"
#include "GameContent.h"
#include "GameScenes.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "foundation/Static.h"
#include "foundation/Tag.h"
#include "foundation/VoidEventChannelSO.h"
#include "startup/GamePlayManager.h"

using namespace engine;

TEST(StaticTest, ALaunchStartsFreshAndSceneReloadsKeepTheCounter) {
    // Each test runs in a process of its own, so this is what a fresh launch sees.
    EXPECT_FALSE(Static::IsColdStartup);
    EXPECT_TRUE(Static::IsFirstLoad);
    EXPECT_EQ(Static::CountDrinkBobaDone, 0);

    // The real game: its start-up to the gameplay scene, then a gameplay reload as the game asks for
    // one after a finished drink. Nothing on the way may touch the counter.
    SaveFolder folder;
    Engine engine;
    app::RegisterGameContent();
    auto* ready = Assets::Get<VoidEventChannelSO>("SceneReadyChannel");
    ASSERT_NE(ready, nullptr);
    int readies = 0;
    ready->OnEventRaised.Add([&] { ++readies; });
    ASSERT_NE(SceneManager::LoadScene(app::FirstScene(), LoadSceneMode::Single), nullptr);
    engine.RunUntil([&] { return readies > 0; }, 600);
    ASSERT_EQ(readies, 1);
    EXPECT_EQ(Static::CountDrinkBobaDone, 0);

    Static::CountDrinkBobaDone = 3; // three drinks finished in this launch
    ASSERT_NE(GamePlayManager::I(), nullptr);
    GamePlayManager::I()->ReloadGame();
    engine.RunUntil([&] { return readies > 1; }, 600);
    ASSERT_EQ(readies, 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), app::GameplaySceneName);
    EXPECT_EQ(Static::CountDrinkBobaDone, 3);
    // The launch flags are left as a launch leaves them.
    EXPECT_FALSE(Static::IsColdStartup);
    EXPECT_TRUE(Static::IsFirstLoad);
}

TEST(TagTest, NamesAreExactAndCompareCaseSensitively) {
    EXPECT_EQ(std::string(Tag::Player), "Player");
    EXPECT_EQ(std::string(Tag::Ground), "Ground");
    EXPECT_EQ(std::string(Tag::Glass), "Glass");
    EXPECT_EQ(std::string(Tag::Water), "Water");

    Engine engine;
    SceneObject* drop = SceneObject::Create("Drop");
    drop->setTag(Tag::Water);
    EXPECT_TRUE(drop->CompareTag(Tag::Water));
    SceneObject* lookalike = SceneObject::Create("Lookalike");
    lookalike->setTag("water");
    EXPECT_FALSE(lookalike->CompareTag(Tag::Water));
    EXPECT_FALSE(drop->CompareTag(Tag::Ground));
}

// Process-wide flags and the tag names the contact handlers compare against.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "foundation/Static.h"
#include "foundation/Tag.h"

using namespace engine;

TEST(StaticTest, ALaunchStartsFreshAndSceneReloadsKeepTheCounter) {
    // Each test runs in a process of its own, so this is what a fresh launch sees.
    EXPECT_FALSE(Static::IsColdStartup);
    EXPECT_TRUE(Static::IsFirstLoad);
    EXPECT_EQ(Static::CountDrinkBobaDone, 0);

    Engine engine;
    SceneManager::SetBuildList({{"Gameplay"}});
    SceneManager::LoadScene("Gameplay");
    Static::CountDrinkBobaDone += 1;
    SceneManager::LoadScene("Gameplay"); // a reload replaces the scene
    engine.Step();
    Static::CountDrinkBobaDone += 1;
    EXPECT_EQ(Static::CountDrinkBobaDone, 2);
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

// Scene descriptors: their data, loading from JSON, and the scene reference's load.
#include <gtest/gtest.h>

#include "audio/AudioCueSO.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "startup/GameSceneSO.h"
#include "startup/GameplaySO.h"
#include "startup/LocationSO.h"
#include "startup/MenuSO.h"
#include "startup/PersistentManagersSO.h"

using namespace engine;
using Type = GameSceneSO::GameSceneType;

namespace {

// Fixes what scene descriptors promise: type values that stay put, fields filled from JSON, and a
// scene reference that loads its scene by name. Each test starts from the same registered asset
// types and four-entry build list, which the references are checked against. Loads are requested
// first and take effect when the engine steps, so the load tests call Step before looking for
// scenes.
class SceneDescriptorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterSoundCueAssetTypes();
        RegisterSceneDescriptorTypes();
        // Order matters: a scene's build index is its position counted from zero, so Gameplay is
        // 2. Art is listed but disabled, which gives the tests a scene that is known yet refuses
        // to load.
        SceneManager::SetBuildList(
            {{"Initialization"}, {"PersistentManagers"}, {"Gameplay"}, {"Art", false}});
    }
    Engine engine;
};

} // namespace

// Descriptor JSON may give sceneType as a plain number, so renumbering the enum would silently
// change what existing data means.
TEST_F(SceneDescriptorTest, TypesKeepTheirStoredValues) {
    struct Case {
        Type type;
        int value;
    } cases[] = {{Type::Game, 0},           {Type::Menu, 1},
                 {Type::Initialisation, 2}, {Type::PersistentManagers, 3},
                 {Type::GameCommon, 4},     {Type::Art, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(c.type), c.value);
}

TEST_F(SceneDescriptorTest, DescriptorsLoadFromJson) {
    // The entries mix the accepted spellings: sceneType as a name or as 3, sceneReference as a
    // string or as an object with sceneName. Menu leaves its reference out and still counts
    // towards the five loaded.
    int n = Assets::LoadText(R"([
        {"type": "AudioCueSO", "name": "Theme"},
        {"type": "GameplaySO", "name": "GameplayScene", "sceneType": "Game", "sceneReference": "Gameplay",
         "musicTrack": "Theme", "description": "the glass", "_guid": "1f2e"},
        {"type": "PersistentManagersSO", "name": "Managers", "sceneType": 3,
         "sceneReference": {"sceneName": "PersistentManagers"}},
        {"type": "MenuSO", "name": "Menu", "sceneType": "Menu"},
        {"type": "LocationSO", "name": "Bar", "sceneType": "Art", "sceneReference": "Art", "Name": "Beach bar"}
    ])",
                             "scenes.json");
    EXPECT_EQ(n, 5);
    auto* gameplay = Assets::Get<GameplaySO>("GameplayScene");
    ASSERT_NE(gameplay, nullptr);
    EXPECT_EQ(gameplay->sceneType, Type::Game);
    EXPECT_EQ(gameplay->sceneReference.sceneName(), "Gameplay");
    EXPECT_EQ(gameplay->sceneReference.buildIndex(), 2);
    EXPECT_TRUE(gameplay->sceneReference.enabledInBuild());
    // Compares pointers: the name "Theme" must resolve to the very asset loaded beside it, not to
    // a copy.
    EXPECT_EQ(gameplay->musicTrack, Assets::Get<AudioCueSO>("Theme"));
    EXPECT_EQ(gameplay->description, "the glass");
    EXPECT_EQ(gameplay->Guid(), "1f2e");

    auto* managers = Assets::Get<PersistentManagersSO>("Managers");
    ASSERT_NE(managers, nullptr);
    EXPECT_EQ(managers->sceneType, Type::PersistentManagers);
    EXPECT_EQ(managers->sceneReference.sceneName(), "PersistentManagers");
    // Every kind is a GameSceneSO, as the load channel carries it.
    EXPECT_NE(Assets::Get<GameSceneSO>("Menu"), nullptr);
    auto* bar = Assets::Get<LocationSO>("Bar");
    ASSERT_NE(bar, nullptr);
    // Keys are case-sensitive: "name" is the asset's lookup key, "Bar", while "Name" fills the
    // location's own field.
    EXPECT_EQ(bar->Name, "Beach bar");
    EXPECT_FALSE(bar->sceneReference.enabledInBuild());
}

TEST_F(SceneDescriptorTest, ReferenceLoadsItsSceneAdditively) {
    SceneManager::RegisterBuilder("Gameplay", [](Scene& s) { s.CreateObject("Glass"); });
    SceneManager::LoadScene("PersistentManagers");
    auto* gameplay = Assets::Create<GameplaySO>("GameplayScene");
    gameplay->sceneReference.setSceneName("Gameplay");
    AsyncOperationPtr op = gameplay->sceneReference.LoadSceneAsync();
    ASSERT_TRUE(op);
    bool done = false;
    // Attached before the step, so the flag shows that a single frame is enough to finish the load
    // and report it.
    op->OnCompleted([&](AsyncOperation&) { done = true; });
    engine.Step();
    EXPECT_TRUE(done);
    EXPECT_NE(SceneManager::GetSceneByName("Gameplay"), nullptr);
    EXPECT_NE(SceneManager::GetSceneByName("PersistentManagers"), nullptr); // additive: both loaded
}

TEST_F(SceneDescriptorTest, ReferenceRefusesEmptyUnknownAndDisabledScenes) {
    struct Case {
        const char* scene;
        const char* log;
    } cases[] = {{"", "empty name"}, {"Nowhere", "not in the build list"}, {"Art", "disabled"}};
    for (const Case& c : cases) {
        SceneReference ref(c.scene);
        // Cleared for each case, so an error logged by an earlier one cannot satisfy this check.
        Debug::ClearRecent();
        EXPECT_EQ(ref.LoadSceneAsync(), nullptr) << c.scene;
        EXPECT_TRUE(Debug::Contains(LogLevel::Error, c.log)) << c.scene;
    }
    // An empty name and an unlisted one both give -1, so the index alone cannot tell them apart;
    // the logged errors do.
    EXPECT_EQ(SceneReference("").buildIndex(), -1);
    EXPECT_EQ(SceneReference("Nowhere").buildIndex(), -1);
    // Gives a load queued despite the refusal a frame to appear, otherwise the check for Art would
    // prove nothing.
    engine.Step();
    EXPECT_EQ(SceneManager::GetSceneByName("Art"), nullptr);
}

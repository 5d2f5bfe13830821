// The services object: made from its template before the first scene, awake before any scene object,
// and kept across every scene change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "startup/Bootstrapper.h"

using namespace engine;

namespace {

// Collects a label for each Awake in the order they run, so one comparison covers the whole wake
// order. It outlives a single test and must be cleared before use.
std::vector<std::string> woken;

class WakeRecorder : public Behaviour {
    ENGINE_COMPONENT(WakeRecorder)
public:
    std::string label;
    void Awake() override { woken.push_back(label); }
};

TEST(BootstrapperTest, ServicesWakeBeforeTheFirstSceneAndOutliveSceneChanges) {
    Engine engine;
    woken.clear();
    // The label is set after AddComponent returns, so the expected names depend on Awake running
    // later than that. The scene builders below do the same.
    Resources::RegisterTemplate(
        "Services", [](SceneObject& root) { root.AddComponent<WakeRecorder>()->label = "services"; });
    SceneManager::SetBuildList({{"First"}, {"Second"}});
    for (const char* name : {"First", "Second"})
        SceneManager::RegisterBuilder(name, [name](Scene& s) {
            s.CreateObject("Content")->AddComponent<WakeRecorder>()->label = name;
        });

    SceneObject* services = Bootstrapper::Execute();
    ASSERT_NE(services, nullptr);
    Ref<SceneObject> kept = services;
    SceneManager::LoadScene("First", LoadSceneMode::Single);
    engine.Step();
    SceneManager::LoadScene("Second", LoadSceneMode::Single);
    engine.Step();

    // "services" appears once and first, so the object woke before any scene content and did not
    // wake again when the scene changed.
    EXPECT_EQ(woken, (std::vector<std::string>{"services", "First", "Second"}));
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->persistent());
    EXPECT_TRUE(kept->activeInHierarchy());
}

// No template is registered under this engine, so the result is null and a warning names what was
// looked for.
TEST(BootstrapperTest, WithoutATemplateNothingIsMade) {
    Engine engine;
    Debug::ClearRecent();
    EXPECT_EQ(Bootstrapper::Execute(), nullptr);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "Services"));
}

} // namespace

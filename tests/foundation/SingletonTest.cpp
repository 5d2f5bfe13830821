// Scene singletons: registration, duplicates, persistence across scene loads, and I()'s search.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "foundation/PoolManager.h"
#include "foundation/Singleton.h"

using namespace engine;

namespace {

class Service : public Singleton<Service> {
    ENGINE_COMPONENT(Service)
public:
    static inline int hooks = 0;
    int ownHooks = 0;
    bool persistentAtHook = false;

protected:
    void OnRegisterInstance() override {
        Singleton::OnRegisterInstance();
        ++hooks;
        ++ownHooks;
        persistentAtHook = gameObject()->persistent();
    }
};

class OtherService : public Singleton<OtherService> {
    ENGINE_COMPONENT(OtherService)
};

// Reads Service::I() while it wakes, as a careless caller might.
class EarlyReader : public Behaviour {
    ENGINE_COMPONENT(EarlyReader)
public:
    Service* seen = nullptr;
    void Awake() override { seen = Service::I(); }
};

// Builds objects asleep, then wakes them together, the way a scene load does.
SceneObject* MakeService(Scene& scene, const std::string& name, bool persistent) {
    SceneObject* o = scene.CreateObject(name);
    o->AddComponent<Service>()->setPersistent(persistent);
    return o;
}

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Service::hooks = 0;
        SceneManager::SetBuildList({{"Managers"}, {"Gameplay"}, {"Plain"}});
        SceneManager::RegisterBuilder("Managers", [](Scene& s) {
            MakeService(s, "ServiceA", true);
            s.CreateObject("AfterService");
            MakeService(s, "ServiceB", true);
        });
        SceneManager::RegisterBuilder("Gameplay", [](Scene& s) {
            MakeService(s, "GameplayCopy", true);
            s.CreateObject("GameplayContent");
        });
        SceneManager::RegisterBuilder("Plain", [](Scene& s) { MakeService(s, "PlainService", false); });
    }
    Engine engine;
};

} // namespace

TEST_F(SingletonTest, FirstToWakeRegistersAndPersistsTheDuplicateDestroysItsObject) {
    SceneManager::LoadScene("Managers");
    SceneObject* a = SceneObject::Find("ServiceA");
    SceneObject* b = SceneObject::Find("ServiceB");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    Ref<SceneObject> bRef = b;

    EXPECT_EQ(Service::I(), a->GetComponent<Service>());
    EXPECT_TRUE(a->persistent());
    EXPECT_TRUE(a->GetComponent<Service>()->persistentAtHook);
    EXPECT_FALSE(b->persistent());

    engine.Step(); // the duplicate's destroy lands at the end of the frame
    EXPECT_FALSE(bRef);
    EXPECT_EQ(Service::hooks, 1);
    EXPECT_EQ(Service::I(), a->GetComponent<Service>());
}

// The engine wakes a loaded scene's roots by index, so the root after one that moves itself to the
// persistent scene while waking is skipped and never wakes. Enable once the scene wake walks a snapshot.
TEST_F(SingletonTest, SceneKeepsWakingAfterAPersistentInstanceLeavesIt) {
    SceneManager::LoadScene("Managers");
    ASSERT_NE(Service::I(), nullptr);
    EXPECT_TRUE(Service::I()->gameObject()->persistent());
    Scene* managers = SceneManager::GetSceneByName("Managers");
    ASSERT_NE(managers, nullptr);
    for (SceneObject* root : managers->GetRootGameObjects())
        EXPECT_TRUE(root->activeInHierarchy()) << root->name();
}

TEST_F(SingletonTest, PersistentInstanceSurvivesASceneSwapAndTheNewcomerRemovesItself) {
    SceneManager::LoadScene("Managers");
    Service* first = Service::I();
    ASSERT_NE(first, nullptr);

    ASSERT_TRUE(SceneManager::LoadSceneAsync("Gameplay"));
    ASSERT_TRUE(SceneManager::UnloadSceneAsync("Managers"));
    engine.RunFrames(3);

    ASSERT_NE(SceneManager::GetSceneByName("Gameplay"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Managers"), nullptr);
    EXPECT_EQ(Service::I(), first);
    EXPECT_TRUE(first->gameObject()->persistent());
    EXPECT_EQ(SceneObject::Find("GameplayCopy"), nullptr);
    EXPECT_NE(SceneObject::Find("GameplayContent"), nullptr);
    EXPECT_EQ(Service::hooks, 1);
}

TEST_F(SingletonTest, NonPersistentInstanceGoesWithItsSceneAndINextFindsTheNewOne) {
    SceneManager::LoadScene("Plain");
    Service* first = Service::I();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->gameObject()->persistent());

    ASSERT_TRUE(SceneManager::LoadSceneAsync("Gameplay"));
    ASSERT_TRUE(SceneManager::UnloadSceneAsync("Plain"));
    engine.RunFrames(2);

    // The gameplay copy woke while the plain one was still registered, so it removed itself.
    EXPECT_EQ(SceneObject::Find("GameplayCopy"), nullptr);
    EXPECT_EQ(Service::I(), nullptr);
    EXPECT_EQ(Service::hooks, 1);

    SceneObject* again = SceneObject::Create("Again");
    Service* second = again->AddComponent<Service>();
    EXPECT_EQ(Service::I(), second);
    EXPECT_EQ(Service::hooks, 2);
}

TEST_F(SingletonTest, DestroyingTheRegisteredInstanceClearsItAndIKeepsSearching) {
    Service* first = SceneObject::Create("First")->AddComponent<Service>();
    ASSERT_EQ(Service::I(), first);
    Object::Destroy(first->gameObject());
    EXPECT_EQ(Service::I(), first); // the destroy lands at the end of the frame
    engine.Step();
    EXPECT_EQ(Service::I(), nullptr);
    EXPECT_EQ(Service::I(), nullptr);

    // An inactive instance is not found; once its object is active, the next read finds it (here
    // before it has even woken, so the find comes from the search, not from its registration).
    SceneObject* o = SceneObject::Create("Second");
    o->SetActive(false);
    auto* reader = o->AddComponent<EarlyReader>();
    Service* second = o->AddComponent<Service>();
    EXPECT_EQ(Service::I(), nullptr);
    o->SetActive(true);
    EXPECT_EQ(reader->seen, second);
    EXPECT_EQ(Service::I(), second);
    EXPECT_EQ(Service::hooks, 2);
}

TEST_F(SingletonTest, InstanceFoundBeforeItWokeStillPersistsAndRunsItsHookOnce) {
    SceneObject* o = SceneObject::Create("Both");
    o->SetActive(false);
    auto* reader = o->AddComponent<EarlyReader>();
    auto* service = o->AddComponent<Service>();
    service->setPersistent(true);
    o->SetActive(true); // EarlyReader wakes first and finds the service before the service wakes

    EXPECT_EQ(reader->seen, service);
    EXPECT_EQ(Service::I(), service);
    EXPECT_EQ(service->ownHooks, 1);
    EXPECT_TRUE(o->persistent());
    EXPECT_TRUE(service->persistentAtHook);
    engine.Step();
    EXPECT_FALSE(o->destroyed());
    EXPECT_EQ(Service::hooks, 1);
}

TEST_F(SingletonTest, EachClassHasItsOwnInstanceAndCopiesAreDuplicates) {
    SceneObject* o = SceneObject::Create("Managers");
    Service* service = o->AddComponent<Service>();
    OtherService* other = o->AddComponent<OtherService>();
    PoolManager* pools = SceneObject::Create("Pools")->AddComponent<PoolManager>();
    EXPECT_EQ(Service::I(), service);
    EXPECT_EQ(OtherService::I(), other);
    EXPECT_EQ(PoolManager::I(), pools);

    // A copy of the registered object is a later instance: it removes itself and never runs the hook.
    Ref<SceneObject> copy = Instantiate(o);
    ASSERT_TRUE(copy);
    engine.Step();
    EXPECT_FALSE(copy);
    EXPECT_EQ(Service::I(), service);
    EXPECT_EQ(OtherService::I(), other);
    EXPECT_EQ(Service::hooks, 1);
}

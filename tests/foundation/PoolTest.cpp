// Korvu pools and factories: prewarming, lending and taking back, the component pool's root, the
// disable step, and the transform pool loaded from JSON.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "foundation/ComponentPoolSO.h"
#include "foundation/FactorySO.h"
#include "foundation/FoundationAssetTypes.h"
#include "foundation/PoolSO.h"
#include "foundation/TransformFactorySO.h"
#include "foundation/TransformPoolSO.h"

using namespace engine;

namespace {

class Member : public Behaviour {
    ENGINE_COMPONENT(Member)
public:
    int serial = 0;
    std::vector<std::string> trace;
    void OnEnable() override { trace.push_back("enable under " + ParentName()); }
    void OnDisable() override { trace.push_back("disable under " + ParentName()); }
    std::string ParentName() const {
        SceneObject* p = gameObject()->parent();
        return p ? p->name() : "top";
    }
};

class MemberFactory : public Korvu::Factory::FactorySO<Member> {
    ENGINE_ASSET(MemberFactory)
public:
    int made = 0;
    Member* Create() override {
        Member* m = SceneObject::Create("Member" + std::to_string(made + 1))->AddComponent<Member>();
        m->serial = ++made;
        return m;
    }
};

class OtherFactory : public Korvu::Factory::FactorySO<Member> {
    ENGINE_ASSET(OtherFactory)
public:
    Member* Create() override { return nullptr; }
};

// A plain pool: members stay wherever they are.
class PlainPool : public Korvu::Pool::PoolSO<Member> {
    ENGINE_ASSET(PlainPool)
public:
    Korvu::Factory::IFactory<Member>* Factory() const override { return factory_; }
    void SetFactory(Korvu::Factory::IFactory<Member>* f) override {
        factory_ = dynamic_cast<MemberFactory*>(f);
    }

private:
    MemberFactory* factory_ = nullptr;
};

class MemberPool : public Korvu::Pool::ComponentPoolSO<Member> {
    ENGINE_ASSET(MemberPool)
public:
    Korvu::Factory::IFactory<Member>* Factory() const override { return factory_; }
    void SetFactory(Korvu::Factory::IFactory<Member>* f) override {
        factory_ = dynamic_cast<MemberFactory*>(f);
    }
    Transform* root() const { return _poolRoot.get(); }

private:
    MemberFactory* factory_ = nullptr;
};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFoundationAssetTypes();
        factory = Assets::Create<MemberFactory>("Members");
        plain = Assets::Create<PlainPool>("PlainPool");
        plain->SetFactory(factory);
        pool = Assets::Create<MemberPool>("MemberPool");
        pool->SetFactory(factory);
    }
    Engine engine;
    MemberFactory* factory = nullptr;
    PlainPool* plain = nullptr;
    MemberPool* pool = nullptr;
};

} // namespace

TEST_F(PoolTest, PrewarmFillsTheStackAndTheLastInIsTheFirstOut) {
    plain->Prewarm(3);
    EXPECT_TRUE(plain->HasBeenPrewarmed());
    EXPECT_EQ(plain->AvailableCount(), 3u);
    Member* m = plain->Request();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->serial, 3);
    plain->Return(m);
    EXPECT_EQ(plain->Request(), m);
    EXPECT_EQ(plain->Request()->serial, 2);
    EXPECT_EQ(plain->Request()->serial, 1);
    EXPECT_EQ(plain->Request()->serial, 4); // empty: a new one
    EXPECT_EQ(factory->made, 4);
}

TEST_F(PoolTest, SecondPrewarmOnlyWarns) {
    pool->Prewarm(5);
    Debug::ClearRecent();
    pool->Prewarm(5);
    EXPECT_EQ(Debug::Count(LogLevel::Warning, "Pool MemberPool has already been prewarmed."), 1u);
    EXPECT_EQ(pool->AvailableCount(), 5u);
    EXPECT_EQ(factory->made, 5);
    EXPECT_EQ(pool->root()->childCount(), 5);
}

TEST_F(PoolTest, ComponentPoolMakesMembersInactiveUnderItsRootAndActivatesThemOnRequest) {
    Member* m = pool->Request(); // never prewarmed, empty
    ASSERT_NE(m, nullptr);
    Transform* root = pool->root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->gameObject()->name(), "MemberPool");
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(m->transform()->parent(), root);
    EXPECT_TRUE(m->gameObject()->activeSelf());
    EXPECT_EQ(m->trace, (std::vector<std::string>{"enable under top", "disable under MemberPool",
                                                  "enable under MemberPool"}));

    std::vector<Member*> two = pool->Request(2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
    for (Member* x : two)
        EXPECT_TRUE(x->gameObject()->activeInHierarchy());
}

TEST_F(PoolTest, ReturnParksTheMemberUnderTheRootKeepingItsWorldPosition) {
    pool->Prewarm(1);
    Member* m = pool->Request();
    SceneObject* elsewhere = SceneObject::Create("Elsewhere");
    elsewhere->transform()->setPosition({3, 4, 0});
    m->transform()->SetParent(elsewhere->transform(), false);
    m->transform()->setLocalPosition({1, 1, 0});

    pool->Return(m);
    EXPECT_EQ(m->transform()->parent(), pool->root());
    EXPECT_FALSE(m->gameObject()->activeSelf());
    EXPECT_EQ(m->transform()->position(), Vector3(4, 5, 0));
    EXPECT_EQ(pool->AvailableCount(), 1u);

    std::vector<Member*> batch = pool->Request(2);
    pool->Return(batch);
    EXPECT_EQ(pool->AvailableCount(), 2u);
    EXPECT_EQ(pool->Request(), batch[1]); // returned in order: the last one is on top
}

TEST_F(PoolTest, SetParentPlacesTheRoot) {
    SceneObject* owner = SceneObject::Create("AudioManager");
    pool->SetParent(owner->transform()); // before any other use: the root is made under it
    ASSERT_NE(pool->root(), nullptr);
    EXPECT_EQ(pool->root()->parent(), owner->transform());
    pool->Prewarm(2);
    EXPECT_EQ(pool->root()->childCount(), 2);

    pool->SetParent(nullptr);
    EXPECT_EQ(pool->root()->parent(), nullptr);
    EXPECT_EQ(pool->root()->childCount(), 2);
}

TEST_F(PoolTest, DisableDestroysTheRootAndItsMembersAndAllowsAFreshPrewarm) {
    pool->Prewarm(3);
    Member* lent = pool->Request(); // left under the root by its borrower
    Ref<Transform> oldRoot = pool->root();
    Ref<Member> lentRef = lent;

    pool->OnDisable();
    EXPECT_FALSE(pool->HasBeenPrewarmed());
    EXPECT_EQ(pool->AvailableCount(), 0u);
    engine.Step();
    EXPECT_FALSE(oldRoot);
    EXPECT_FALSE(lentRef);

    pool->Prewarm(2);
    ASSERT_NE(pool->root(), nullptr);
    EXPECT_NE(pool->root(), oldRoot.get());
    EXPECT_EQ(pool->root()->childCount(), 2);
    EXPECT_EQ(factory->made, 5);
}

TEST_F(PoolTest, UseRightAfterDisableInTheSameFrameGetsAFreshRoot) {
    pool->Prewarm(1);
    pool->OnDisable();
    Member* m = pool->Request();
    engine.Step();
    ASSERT_FALSE(IsNone(m));
    EXPECT_TRUE(m->gameObject()->activeInHierarchy());
}

TEST_F(PoolTest, DestroyingThePoolAssetRunsItsDisableStep) {
    pool->Prewarm(2);
    Ref<Transform> root = pool->root();
    Object::Destroy(pool);
    engine.Step();
    engine.Step();
    EXPECT_FALSE(root);
}

TEST_F(PoolTest, MembersDestroyedWhileIdleArePassedOver) {
    pool->Prewarm(2);
    Ref<Transform> root = pool->root();
    Object::DestroyImmediate(root->gameObject()); // say, its scene went away
    Member* m = pool->Request();
    ASSERT_FALSE(IsNone(m));
    EXPECT_EQ(m->serial, 3);
    EXPECT_NE(pool->root(), nullptr);
    EXPECT_EQ(m->transform()->parent(), pool->root());
}

TEST_F(PoolTest, WrongFactoryLeavesThePoolWithoutOneAndNothingIsMade) {
    auto* other = Assets::Create<OtherFactory>("Other");
    pool->SetFactory(other);
    EXPECT_EQ(pool->Factory(), nullptr);
    Debug::ClearRecent();
    EXPECT_EQ(pool->Request(), nullptr);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Pool MemberPool has no factory."));
    pool->Prewarm(2);
    EXPECT_EQ(pool->AvailableCount(), 0u);
}

TEST_F(PoolTest, TransformPoolFromJsonCopiesItsTemplate) {
    Resources::RegisterTemplate("Spark", [](SceneObject& root) {
        root.setTag("Water");
        SceneObject::Create("Glow", &root);
    });
    int n = Assets::LoadText(R"([
        {"type": "TransformFactorySO", "name": "SparkFactory", "_template": "Spark"},
        {"type": "TransformPoolSO", "name": "SparkPool", "_factory": "SparkFactory"}
    ])",
                             "pools.json");
    ASSERT_EQ(n, 2);
    auto* sparks = Assets::Get<TransformPoolSO>("SparkPool");
    ASSERT_NE(sparks, nullptr);
    ASSERT_EQ(sparks->Factory(), Assets::Get<TransformFactorySO>("SparkFactory"));

    sparks->Prewarm(2);
    Transform* t = sparks->Request();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->gameObject()->tag(), "Water");
    EXPECT_EQ(t->childCount(), 1);
    EXPECT_TRUE(t->gameObject()->activeInHierarchy());
    EXPECT_EQ(t->parent()->gameObject()->name(), "SparkPool");

    // Called directly, the factory leaves its copy at the scene's top level.
    Transform* loose = Assets::Get<TransformFactorySO>("SparkFactory")->Create();
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->parent(), nullptr);
}

TEST_F(PoolTest, TransformFactoryWithoutTemplateLogsAndMakesNothing) {
    auto* f = Assets::Create<TransformFactorySO>("Empty");
    Debug::ClearRecent();
    EXPECT_EQ(f->Create(), nullptr);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Empty"));
}

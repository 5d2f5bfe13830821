// The particle pool and its factory: members are "ParticleSystem" objects with a particle effect,
// parked inactive under the pool's root, and only a particle factory fits the pool.
#include <gtest/gtest.h>

#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "foundation/FoundationAssetTypes.h"
#include "foundation/ParticleFactorySO.h"
#include "foundation/ParticlePoolSO.h"

using namespace engine;

namespace {

// Makes particle effects, but is not a particle factory asset.
struct OtherParticleFactory : Korvu::Factory::IFactory<ParticleSystem> {
    int made = 0;
    ParticleSystem* Create() override {
        ++made;
        return SceneObject::Create("Other")->AddComponent<ParticleSystem>();
    }
};

TEST(ParticlePoolTest, MembersComeFromTheFactoryAndGoBackUnderTheRoot) {
    Engine engine;
    RegisterFoundationAssetTypes();
    auto* factory = Assets::Create<ParticleFactorySO>("Sparks");
    ParticleSystem* made = factory->Create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "ParticleSystem");
    EXPECT_NE(made->GetComponent<ParticleSystemRenderer>(), nullptr);

    auto* pool = Assets::Create<ParticlePoolSO>("SparkPool");
    pool->SetFactory(factory);
    pool->Prewarm(2);
    ParticleSystem* p = pool->Request();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_EQ(p->transform()->parent()->gameObject()->name(), "SparkPool");
    p->Emit(5);
    pool->Return(p);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(pool->Request(), p);

    // A factory of another kind, though it makes particle effects too, leaves the pool without one: it
    // makes nothing more, and says so.
    OtherParticleFactory other;
    pool->SetFactory(&other);
    EXPECT_EQ(pool->Factory(), nullptr);
    Debug::ClearRecent();
    EXPECT_EQ(pool->Create(), nullptr);
    EXPECT_EQ(other.made, 0);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Pool SparkPool has no factory."));
    pool->SetFactory(nullptr);
    EXPECT_EQ(pool->Factory(), nullptr);
    pool->SetFactory(factory);
    EXPECT_EQ(pool->Factory(), factory);
}

TEST(ParticlePoolTest, LoadsFromJsonByFactoryName) {
    Engine engine;
    RegisterFoundationAssetTypes();
    Assets::LoadText(R"([{"type": "ParticleFactorySO", "name": "Dust"},
                         {"type": "ParticlePoolSO", "name": "DustPool", "_factory": "Dust"}])",
                     "dust.json");
    auto* pool = Assets::Get<ParticlePoolSO>("DustPool");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Factory(), Assets::Get<ParticleFactorySO>("Dust"));
    EXPECT_NE(pool->Request(), nullptr);
}

} // namespace

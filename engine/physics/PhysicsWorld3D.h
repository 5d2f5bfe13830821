#pragma once
// The engine module behind the small 3D layer: integrates bodies each fixed step and reports trigger
// entries. Colliders are few (a handful of scene behaviours), so pairs are tested all against all.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
struct RaycastHit;

class PhysicsWorld3D final : public EngineModule {
public:
    PhysicsWorld3D();
    ~PhysicsWorld3D() override;
    static PhysicsWorld3D* Instance();
    static PhysicsWorld3D* Require();

    int order() const override { return 10; } // after the 2D world
    void OnPhysicsStep() override;
    void Step(float dt);

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;

    void Add(Rigidbody* rb);
    void Remove(Rigidbody* rb);
    void Add(Collider* c);
    void Remove(Collider* c);
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) const;

private:
    void FindTriggers();
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::unordered_set<uint64_t> overlapping_;
    std::unordered_set<uint64_t> next_;
};

} // namespace engine

#pragma once
// The 2D physics module of the running engine: owns the Box2D world, makes and removes bodies and
// fixtures for the components, keeps them in step with transforms and turns Box2D's contact begin and
// end into per-pair enter/stay/exit callbacks. Game code uses Physics2D, Rigidbody2D and the colliders;
// this class is their back end.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"

namespace engine {

class Collider2D;
class Collision2D;
class Rigidbody2D;
namespace physics2d {
class DropSolver;
struct DropTouch;
} // namespace physics2d

class PhysicsWorld2D final : public EngineModule, private b2ContactListener, private b2ContactFilter {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The running engine's world, or null when no engine runs or nothing used 2D physics yet.
    static PhysicsWorld2D* Instance();
    // The running engine's world, made on first use; null (with an error) when no engine runs.
    static PhysicsWorld2D* Require();

    void OnPhysicsStep() override;

    // --- settings
    Vector2 gravity() const { return gravity_; }
    void SetGravity(Vector2 g);
    SimulationMode2D mode = SimulationMode2D::FixedUpdate;
    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    void SetAllowSleeping(bool allow);
    bool allowSleeping() const { return world_.GetAllowSleeping(); }
    int LayerMask(int layer) const { return layerMasks_[static_cast<std::size_t>(layer & 31)]; }
    void SetLayerMask(int layer, int mask);

    // --- stepping
    bool Step(float dt);
    // Makes pending bodies and fixtures (queries and property reads call it first).
    void Flush();
    // Delivers the exits that a change made outside a step has queued (at once unless callbacks run).
    void DeliverPending() { DeliverIfIdle(); }
    void SyncTransforms();

    // --- component registry
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void MarkReshape(Collider2D* c); // geometry or scale changed
    void MarkRebuild(Collider2D* c); // trigger flag or attachment changed
    void ApplyBodySettings(Rigidbody2D* rb);
    void ApplyMass(Rigidbody2D* rb);
    void ApplyMaterials(Collider2D* c);
    void BodyTypeChanged(Rigidbody2D* rb);
    void UpdateContinuous();
    void AdjustContinuous(int delta) {
        continuousBodies_ += delta;
        UpdateContinuous();
    }
    // Moves a body (and its transform) right away.
    void Teleport(Rigidbody2D* rb, Vector2 position, float angleRadians);

    // --- queries
    int QueryCircle(Vector2 center, float radius, bool useTriggers, bool useMask, int mask,
                    std::span<Collider2D*> results);
    // A box `size` across centred on `center`, turned by `angleDegrees`.
    int QueryBox(Vector2 center, Vector2 size, float angleDegrees, const ContactFilter2D& filter,
                 std::span<Collider2D*> results);
    int QueryCollider(const Collider2D* c, const ContactFilter2D& filter, std::span<Collider2D*> results);
    int QueryPoint(Vector2 point, bool useTriggers, int mask, std::span<Collider2D*> results);
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int mask);
    bool PointInside(const Collider2D* c, Vector2 point);
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;

    // --- the drop solver (PhysicsWorld2DDrops.cpp)
    bool dropSolver() const { return dropSolverOn_; }
    void SetDropSolver(bool on) { dropSolverOn_ = on; }
    int dropSolverThreads() const { return dropThreads_; }
    void SetDropSolverThreads(int threads);
    int solverDropCount() const { return solverDrops_; }

    Physics2D::Stats GetStats() const;
    b2World& world() { return world_; }

    // Gathers the contact points of a pair for a collision callback.
    void GatherContacts(const Collision2D& collision, std::vector<struct ContactPoint2D>& out) const;

private:
    // Bodies and colliders keep their slot in the world's lists in their runtime record; these take one
    // out of a pending list and out of its main list (by swapping the last one into its slot).
    template <class T> static void ForgetPending(std::vector<T*>& pending, T* item) {
        auto& rt = item->rt_;
        if (rt.pending && rt.pendingIndex >= 0 && rt.pendingIndex < static_cast<int>(pending.size()))
            pending[static_cast<std::size_t>(rt.pendingIndex)] = nullptr;
        rt.pending = false;
    }
    template <class T> static void SwapRemove(std::vector<T*>& list, T* item) {
        std::size_t i = static_cast<std::size_t>(item->rt_.index);
        list[i] = list.back();
        list[i]->rt_.index = static_cast<int>(i);
        list.pop_back();
        item->rt_.index = -1;
        item->rt_.registered = false;
    }

    struct Pair {
        uint64_t key = 0;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        uint32_t serial = 0; // 0 once the pair has ended
        int contacts = 0;    // Box2D contacts between the two colliders' pieces
        bool trigger = false;
        int pendingEnter = -1; // index of the queued enter event until it is delivered
        uint64_t enteredStep = 0;
        bool solver = false;   // the drop solver has them touching (counted in contacts)
        uint64_t seenStep = 0; // last step the drop solver had them touching
        b2Vec2 point{0, 0};    // where, in physics units, and the normal from a toward b
        b2Vec2 normal{0, 0};
    };
    enum class EventKind : uint8_t { Enter, Exit };
    struct Event {
        EventKind kind;
        bool trigger;
        bool cancelled;
        uint64_t key;
        uint32_t serial;
        Collider2D* a;
        Collider2D* b;
        Rigidbody2D* rbA; // bodies as they were when the event arose (exits come after detaching)
        Rigidbody2D* rbB;
    };

    // b2ContactListener / b2ContactFilter
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    void CreateBody(Rigidbody2D* rb);
    void DestroyBody(Rigidbody2D* rb);
    void Rebuild(Collider2D* c);
    bool ReshapeInPlace(Collider2D* c);
    void DestroyFixtures(Collider2D* c);
    void DestroyOwnBody(Collider2D* c);
    Rigidbody2D* FindBodyFor(const Collider2D* c) const;
    void MakePieces(const Collider2D* c, b2Body* body, std::vector<std::unique_ptr<b2Shape>>& shapes);
    void SyncBodyFromTransform(Rigidbody2D* rb, bool force);
    void SyncStaticFromTransform(Collider2D* c, bool force);
    void CheckColliderChanges(Collider2D* c);
    void PreStep(float dt);
    void PostStep(float dt);
    void ShrinkFastProxies(float dt);
    void WriteTransforms();
    void RunCallbacks(bool withStays);
    void DeliverIfIdle();
    void Deliver(const Event& e);
    void DeliverStay(std::size_t index);
    void SendTrigger(int phase, Collider2D* self, Collider2D* other, Rigidbody2D* selfRb);
    void SendCollision(int phase, Collider2D* self, Collider2D* other, Rigidbody2D* selfRb,
                       Rigidbody2D* otherRb);
    void RemovePair(std::size_t index);
    void EndPairContact(std::size_t index, bool solverSide);
    void UpdateDropFlags();
    void SetDropCollider(Rigidbody2D* rb, Collider2D* c);
    void StepDrops(float dt);
    // The solver's touches between drops made into pairs: each one seen, begun where it is new.
    void HandTouches(const std::vector<physics2d::DropTouch>& dropTouches, const std::vector<int>& dropIds);
    void FinishDrops();
    void AskForRecords(const Collider2D* c);
    void AskForLinks(const Collider2D* c);
    void AskForRecords(const Rigidbody2D* rb);
    void AskForLinks(const Rigidbody2D* rb);
    void EndSolverPairs(const Collider2D* c);
    void TouchSolverPair(Collider2D* a, Collider2D* b, b2Vec2 point, b2Vec2 normal);
    void SeeSolverPair(Pair& p, b2Vec2 point, b2Vec2 normal);
    void CompactPairs();
    void RefilterAll();
    template <class F> void QueryAabb(const b2AABB& box, F&& visit);
    // The colliders overlapping `probe` (physics units, as placed) within `box`.
    int QueryShape(const b2Shape& probe, const b2AABB& box, bool useTriggers, bool useMask, int mask,
                   std::span<Collider2D*> results);

    b2World world_;
    Vector2 gravity_{0.0f, -9.81f};
    std::array<int, 32> layerMasks_{};
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> statics_; // colliders with a static body of their own
    std::vector<Rigidbody2D*> pendingBodies_;
    std::vector<Collider2D*> pendingColliders_;
    // Pair key to index in pairs_: open addressing, no allocation per pair (pairs come and go by the
    // hundred every step in a pile of drops).
    class PairMap {
    public:
        int Find(uint64_t key) const;
        void Prefetch(uint64_t key) const; // asks for the key's first slot, ahead of a Find
        void Set(uint64_t key, int index);
        void Erase(uint64_t key);
        std::size_t size() const { return count_; }

    private:
        void Grow();
        static constexpr uint64_t kEmpty = 0, kGone = ~0ull;
        std::vector<uint64_t> keys_;
        std::vector<int> values_;
        std::size_t count_ = 0, used_ = 0; // live entries; live plus gone
    };
    uint8_t ListenMask(Collider2D* c, Rigidbody2D* rb);
    void RememberLocals(Rigidbody2D* rb);

    std::vector<Pair> pairs_;
    // Higher whenever a pair begins, ends or moves in pairs_, or the solver takes or leaves it.
    uint64_t pairsRevision_ = 0;
    PairMap pairIndex_;
    std::vector<std::size_t> deadPairs_; // ended pairs wait for compaction
    std::vector<Event> events_;
    std::vector<b2Body*> deferredBodyDestroys_;
    uint32_t nextSerial_ = 1;
    uint32_t queryStamp_ = 1;
    uint64_t stepIndex_ = 0;
    uint64_t callbackRun_ = 0; // listener masks are checked once per run
    // The walk over the pairs for stay callbacks found no one listening: while no object has gained a
    // component or a collider another body, only the pairs begun since (young, by key) need a look.
    bool staysQuiet_ = false;
    uint64_t quietComponents_ = 0; // SceneObject::ComponentsRevision() of that walk
    std::vector<uint64_t> youngPairs_, stillYoung_;
    uint64_t materialRevision_ = 0;
    int continuousBodies_ = 0;
    bool dropSolverOn_ = true;
    int dropThreads_ = 4;
    int solverDrops_ = 0;
    int solverPairs_ = 0; // pairs with the solver flag
    bool dropCrowdLogged_ = false;
    // A settled liquid reports the very touches of the step before, between the same drops: while no
    // pair came or went since they were last handed over (pairsRevision_ was handedRevision_ then),
    // each is still its pair as it stands, and none of the solver's pairs ends.
    static constexpr uint64_t kNotHanded = ~0ull;
    uint64_t handedRevision_ = kNotHanded;
    bool touchesHanded_ = false; // this step handed the solver's touches over
    bool touchesAgain_ = false;  // and they were the last step's
    std::unique_ptr<physics2d::DropSolver> dropSolver_;
    std::vector<Rigidbody2D*> stepDrops_;            // the solver's drops in this step, by index
    std::vector<Collider2D*> stepObstacleColliders_; // the colliders of its obstacles
    std::vector<b2AABB> interactors_;                // sensors and toppings near the drops
    std::vector<uint8_t> parked_;                    // drops asleep in Box2D's step
    std::vector<uint8_t> parkedBodies_;              // the same by body index, until the step ends
    bool dispatching_ = false;
    bool stepping_ = false;
    bool tearingDown_ = false;
};

} // namespace engine

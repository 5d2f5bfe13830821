// The drop solver's side of the world: which bodies it moves, handing them and the walls around them
// to it before Box2D's step, and turning what it reports into the same pairs, contact points and
// callbacks Box2D's contacts give.
//
// A solver drop keeps its Box2D body and circle: queries, rays, triggers and contacts with dynamic
// bodies (toppings) stay Box2D's. Box2D only stops pairing it with other drops and with static and
// kinematic shapes (the contact filter); the solver handles those. Before Box2D's step each drop is
// placed one step's travel behind where the solver put it, with the solver's velocity and no gravity
// or drag, so Box2D carries it to the solver's result and adds only what toppings and forces do to it.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <thread>
#include <type_traits>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/DropSolver.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PhysicsWorld2DShared.h"

namespace engine {

using namespace physics2d;
using namespace world2d_detail;

void PhysicsWorld2D::SetDropSolverThreads(int threads) {
    if (threads < 1) {
        Debug::LogWarning("Physics2D.setDropSolverThreads: at least one thread; using 1");
        threads = 1;
    }
    dropThreads_ = std::min(threads, 16);
}

void PhysicsWorld2D::SetDropCollider(Rigidbody2D* rb, Collider2D* c) {
    Collider2D* old = rb->rt_.dropCollider;
    if (old == c) return;
    if (old) {
        old->rt_.solverDrop = false;
        EndSolverPairs(old);
        for (b2Fixture* f : old->rt_.fixtures)
            f->Refilter();
    }
    rb->rt_.dropCollider = c;
    if (c) {
        c->rt_.solverDrop = true;
        for (b2Fixture* f : c->rt_.fixtures)
            f->Refilter();
    }
}

namespace {

// Per-step scratch (one world steps at a time): the colliders of the step's drops, their ids and the
// circles' offsets, by drop index.
std::vector<Collider2D*> t_dropColliders;
std::vector<int> t_dropProxies; // their circles' ids in Box2D's broad phase
// The bodies of this step that are not the solver's drops.
std::vector<Rigidbody2D*> t_otherBodies;
std::vector<int> t_dropIds;
std::vector<b2Vec2> t_dropOffsets;
std::vector<b2Fixture*> t_dropFixtures;
// Where in the pair list each of the solver's drop touches is (-1: not there yet), found before any of
// them is marked, so that the pairs can be fetched a few touches ahead of their turn.
std::vector<int> t_touchPairs;
std::vector<uint64_t> t_touchKeys; // their pairs' keys
// The last step's: a settled liquid reports the same touches in the same order step after step, and
// a pair keeps its place in the pair list while no pair ends (the list's last one fills an ended one's).
std::vector<int> t_lastTouchPairs;
std::vector<uint64_t> t_lastTouchKeys;
// The walls' touches last handed over, with the drops' ids and the obstacles' colliders.
std::vector<DropTouch> t_handedObstacleTouches;
std::vector<int> t_handedIds;
std::vector<Collider2D*> t_handedObstacles;

template <class T> bool SameEntries(const std::vector<T>& a, const std::vector<T>& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Box2D puts a body's box back into its broad-phase tree, and looks the tree over for new pairs around
// it, whenever the shape leaves the box (the shape plus a margin of b2_aabbExtension). A parked drop in
// a pile that creeps under wobbling gravity does that every few steps. Its box gets a wider margin
// instead, as wide as lets it wander farthest before either leaving the box or Box2D shrinking the box
// back (which it does to one wider than the shape plus five margins), so it goes back in less often.
constexpr float kParkedMargin = 2.5f * b2_aabbExtension;
constexpr float kShrunkMargin = 5.0f * b2_aabbExtension;
constexpr float kMarginSlack = 0.01f * b2_aabbExtension; // rounding between our box and Box2D's

static_assert(offsetof(b2FixtureProxy, aabb) == 0);

// The fixture's box is the first member of its proxy record, which holds the tree's id for it.
int ProxyId(const b2Fixture* f, int child = 0) {
    return reinterpret_cast<const b2FixtureProxy*>(&f->GetAABB(child))->proxyId;
}

// Box2D's broad phase moves a proxy only together with queueing it for a search for new pairs around
// it. Its tree moves one alone; this reaches the tree (explicit instantiation may name a private member).
template <b2DynamicTree b2BroadPhase::*Tree> struct TreeAccess {
    friend b2DynamicTree& TreeOf(b2BroadPhase& broadPhase) { return broadPhase.*Tree; }
};
template struct TreeAccess<&b2BroadPhase::m_tree>;
b2DynamicTree& TreeOf(b2BroadPhase& broadPhase);

template <b2TreeNode* b2DynamicTree::*Nodes> struct NodesAccess {
    friend b2TreeNode* NodesOf(const b2DynamicTree& tree) { return tree.*Nodes; }
};
template struct NodesAccess<&b2DynamicTree::m_nodes>;
b2TreeNode* NodesOf(const b2DynamicTree& tree);

// A body's pose and swept motion, and the world's mark that asks its next step to look for new pairs
// (b2Body::SetTransform's work, done here for drops that keep their angle).
template <b2Transform b2Body::*Pose, b2Sweep b2Body::*Sweep> struct BodyAccess {
    friend b2Transform& PoseOf(b2Body& body) { return body.*Pose; }
    friend b2Sweep& SweepOf(b2Body& body) { return body.*Sweep; }
};
template struct BodyAccess<&b2Body::m_xf, &b2Body::m_sweep>;
b2Transform& PoseOf(b2Body& body);
b2Sweep& SweepOf(b2Body& body);

template <bool b2World::*Mark> struct WorldAccess {
    friend bool& NewContactsMark(b2World& world) { return world.*Mark; }
};
template struct WorldAccess<&b2World::m_newContacts>;
bool& NewContactsMark(b2World& world);

// What b2Body::SetTransform(origin, body->GetAngle()) does to a drop's body (one circle, in the broad
// phase), bit for bit, without working out the rotation from the angle again: the rotation is already
// the angle's (Box2D keeps the two together), and the circle's box needs no call through its shape.
void PlaceDrop(b2Body* body, b2Fixture* fixture, b2Vec2 origin, b2BroadPhase& broadPhase) {
    b2Transform& pose = PoseOf(*body);
    b2Sweep& sweep = SweepOf(*body);
    pose.p = origin;
    sweep.c = b2Mul(pose, sweep.localCenter);
    sweep.a0 = sweep.a;
    sweep.c0 = sweep.c;
    const auto* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
    const b2Vec2 p = b2Mul(pose, circle->m_p);
    const b2Vec2 r(circle->m_radius, circle->m_radius);
    auto* proxy = reinterpret_cast<b2FixtureProxy*>(const_cast<b2AABB*>(&fixture->GetAABB(0)));
    proxy->aabb.lowerBound = p - r;
    proxy->aabb.upperBound = p + r;
    broadPhase.MoveProxy(proxy->proxyId, proxy->aabb, b2Vec2_zero);
    NewContactsMark(*body->GetWorld()) = true;
}

// The drops parked in the last step, by place in the step's drop list: which one, its circle and where
// the circle's centre was put.
struct ParkedDrop {
    const b2Fixture* fixture = nullptr;
    b2Vec2 centre{0, 0};
};
std::vector<ParkedDrop> t_parkedBefore, t_parked;

// The broad-phase boxes of the sensors and toppings around the drops (each child of each fixture).
std::vector<b2AABB> t_interactorBoxes;

// The walls' fixtures of one step and where each comes in a query of Box2D's tree: it goes depth
// first from the root and takes a node's second child before its first. The path from the root (0 for
// a second child, 1 for a first) orders them so.
struct TreeLeaf {
    b2Fixture* fixture;
    std::vector<uint8_t> path;
};
std::vector<TreeLeaf> t_wallLeaves;

void PathToLeaf(const b2TreeNode* nodes, int id, std::vector<uint8_t>& path) {
    path.clear();
    for (int parent = nodes[id].parent; parent != b2_nullNode; id = parent, parent = nodes[id].parent)
        path.push_back(nodes[parent].child2 == id ? 0 : 1);
    std::reverse(path.begin(), path.end());
}

// Box2D moves a box in its tree by taking the leaf out and putting it back in from the root, a walk
// down the whole tree, even when the box only moved a little. A parked drop's box mostly stays within
// the box of one of its nearest ancestors: then the leaf keeps its place, gets the box b2DynamicTree::
// MoveProxy would give it, and the ancestors below that one are fitted to their children again. Every
// box still holds its children's, so queries and pair searches find the same. False (nothing changed)
// when more than kRefitLevels ancestors would need fitting: the leaf is put back in then. (Fitting
// deeper wins a little more time in a tall churning pile, but lets a subtree's boxes grow looser.)
constexpr int kRefitLevels = 2;

bool RefitLeaf(b2DynamicTree& tree, int proxyId, const b2AABB& aabb) {
    b2TreeNode* nodes = NodesOf(tree);
    const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
    const b2AABB fat{aabb.lowerBound - r, aabb.upperBound + r};
    int holder = nodes[proxyId].parent;
    for (int levels = 0; holder != b2_nullNode && !nodes[holder].aabb.Contains(fat); ++levels) {
        if (levels == kRefitLevels) return false;
        holder = nodes[holder].parent;
    }
    nodes[proxyId].aabb = fat;
    for (int node = nodes[proxyId].parent; node != holder; node = nodes[node].parent) {
        b2AABB fitted;
        fitted.Combine(nodes[nodes[node].child1].aabb, nodes[nodes[node].child2].aabb);
        const b2AABB& old = nodes[node].aabb;
        if (fitted.lowerBound.x == old.lowerBound.x && fitted.lowerBound.y == old.lowerBound.y &&
            fitted.upperBound.x == old.upperBound.x && fitted.upperBound.y == old.upperBound.y)
            break; // and so are all above it
        nodes[node].aabb = fitted;
    }
    return true;
}

void KeepParkedBox(b2BroadPhase& broadPhase, int proxyId, const b2AABB& shape) {
    const b2AABB& tree = broadPhase.GetFatAABB(proxyId);
    const b2Vec2 slack(kMarginSlack, kMarginSlack);
    const b2Vec2 shrunk(kShrunkMargin - kMarginSlack, kShrunkMargin - kMarginSlack);
    if (tree.Contains({shape.lowerBound - slack, shape.upperBound + slack}) &&
        b2AABB{shape.lowerBound - shrunk, shape.upperBound + shrunk}.Contains(tree))
        return; // Box2D leaves this box where it is
    // Box2D's own margin comes on top of what is asked for.
    const b2Vec2 grow(kParkedMargin - b2_aabbExtension, kParkedMargin - b2_aabbExtension);
    const b2AABB asked{shape.lowerBound - grow, shape.upperBound + grow};
    // The search would find only other drops and walls, which the contact filter turns away, unless
    // the new box reaches a sensor's or a topping's; a box that reaches none goes in without one. (The
    // search for a pair runs when either side's box moves: a sensor or topping that moves later finds
    // the drop.)
    const b2Vec2 margin(kParkedMargin, kParkedMargin);
    const b2AABB placed{shape.lowerBound - margin, shape.upperBound + margin};
    bool alone = true;
    for (const b2AABB& other : t_interactorBoxes)
        if (b2TestOverlap(placed, other)) {
            alone = false;
            break;
        }
    b2DynamicTree& dynamicTree = TreeOf(broadPhase);
    // A proxy queued already (made or moved earlier this step) stays queued, with its mark.
    if (!alone || dynamicTree.WasMoved(proxyId)) {
        broadPhase.MoveProxy(proxyId, asked, b2Vec2_zero);
        return;
    }
    if (RefitLeaf(dynamicTree, proxyId, asked)) return;
    if (dynamicTree.MoveProxy(proxyId, asked, b2Vec2_zero)) dynamicTree.ClearMoved(proxyId);
}

// The solver's threads read its inputs and write its results, so their lines sit in those threads'
// caches between steps; writing one there costs a trip to that cache. Most values are what they were
// (a parked drop is where the solver left it, at the speed it gave it): those are left alone. Compared
// bit for bit, so that what the solver sees is exactly what was written.
template <class T> void Keep(T& slot, T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (std::memcmp(&slot, &value, sizeof(T)) != 0) slot = value;
}

int HardwareThreads() {
    static const int n = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return n;
}

// The solver's threads hand their stripes to each other dozens of times a step, and every hand-over
// carries the drops beside a boundary from one processor's cache to another's: a thread's share must
// be worth it (the others only spin while they wait). With the liquid's density to keep, the caller
// and a worker step 650 settled drops in 0.16 ms against 0.22 on the caller alone, and 1000 drops as
// fast as three threads do, for a quarter less processor time; a third thread pays from about 1300
// drops (1600 drops: 0.33 ms against 0.37), a fourth at 2000 (0.415 against 0.426). So a step takes the
// caller and a worker for each kDropsPerWorker drops, up to `most` threads in all. The count rises at
// each multiple and falls only a quarter below it, so a glass whose drop count hovers about one does not
// start and stop threads frame after frame.
constexpr int kDropsPerWorker = 600;

int SolverThreads(int drops, int now, int most) {
    int want = std::clamp(1 + drops / kDropsPerWorker, 1, most);
    if (want < now && drops + kDropsPerWorker / 4 >= (now - 1) * kDropsPerWorker) want = std::min(now, most);
    return want;
}

} // namespace

void PhysicsWorld2D::UpdateDropFlags() {
    // The drops of this step, in body order, are gathered on the way, and the other bodies.
    stepDrops_.clear();
    t_otherBodies.clear();
    int count = 0;
    const std::size_t listed = bodies_.size();
    for (std::size_t i = 0; i < listed; ++i) {
        // What decides it lies in a chain of records (the body, its Box2D body and collider list, the
        // collider): asked for link by link, a few bodies ahead.
        if (i + 12 < listed) {
            const Rigidbody2D* ahead = bodies_[i + 12];
            __builtin_prefetch(&ahead->liquidDrop_);
            __builtin_prefetch(&ahead->rt_.colliders);
        }
        if (i + 8 < listed) {
            const Rigidbody2D* ahead = bodies_[i + 8];
            __builtin_prefetch(ahead->rt_.body);
            __builtin_prefetch(ahead->rt_.colliders.data());
        }
        if (i + 4 < listed)
            if (const auto& cs = bodies_[i + 4]->rt_.colliders; !cs.empty())
                __builtin_prefetch(&cs[0]->rt_.body);
        Rigidbody2D* rb = bodies_[i];
        Collider2D* want = nullptr;
        b2Body* b = rb->rt_.body;
        if (dropSolverOn_ && rb->liquidDrop_ && b && b->IsEnabled() && b->GetType() == b2_dynamicBody &&
            rb->detection_ == CollisionDetectionMode2D::Discrete && rb->rt_.colliders.size() == 1) {
            Collider2D* c = rb->rt_.colliders[0];
            if (c->rt_.fixtures.size() == 1 && c->rt_.soleCircle) want = c;
        }
        if (want || rb->rt_.dropCollider) SetDropCollider(rb, want);
        if (want) {
            ++count;
            stepDrops_.push_back(rb);
        } else if (b) {
            t_otherBodies.push_back(rb);
        }
    }
    solverDrops_ = count;
}

void PhysicsWorld2D::StepDrops(float dt) {
    touchesHanded_ = touchesAgain_ = false;
    // The solver's workers sleep between steps; they wake while the drops are gathered.
    if (dropSolver_ && solverDrops_ > 0) dropSolver_->Wake();
    UpdateDropFlags();
    stepObstacleColliders_.clear();
    if (solverDrops_ == 0) {
        if (dropSolver_) dropSolver_->Rest();
        return;
    }
    if (!dropSolver_) dropSolver_ = std::make_unique<DropSolver>();
    DropSolver& s = *dropSolver_;
    s.SetThreads(SolverThreads(solverDrops_, s.threads() + 1, std::min(dropThreads_, HardwareThreads())) - 1);
    s.Resize(stepDrops_.size()); // at most; filled entry by entry below
    s.maxTranslation = b2_maxTranslation;
    // The liquid: three substeps, each keeping the density over neighbours two drops around (two
    // iterations), then two sweeps of hard contacts at 0.7 of the drops' size; one sweep before them
    // removes what Box2D's step left of overlap (toppings pushing drops into others). The game's liquid
    // falls under four times the world's gravity (the glasses are a metre or more across, and a liquid
    // that size sloshes for seconds): a deep pool under that pull comes to rest with three substeps and
    // the iterations damped to 0.4, where two substeps keep it boiling.
    s.substeps = 3;
    s.sweeps = 2;
    s.preSweeps = 1;
    s.kernelScale = 2.0f;
    // A settled liquid does not move at all: its pairs and neighbours are found a twentieth of the
    // largest drop's radius further out and kept for as long as that covers every drop's travel.
    s.listSkin = 0.05f;
    s.densityIterations = 2;
    s.densityRelax = 0.4f;
    s.hardCore = 0.7f;
    s.viscosity = 1.0f;
    s.wallDrag = 0.1f;
    s.restSpeed = ToPhysics(0.03f);
    s.restHold = 2.0f;
    // What the density releases may separate fast; the cap only stops a jammed overlap from boiling.
    s.maxSeparationSpeed = ToPhysics(4.0f);
    // A pile tipped over runs level instead of keeping its slope (see the solver's surfaceFlow).
    s.surfaceFlow = 12.0f;
    s.surfaceSlope = 0.06f;
    s.surfaceFlowMax = 2.0f;
    s.surfaceReach = 4.0f;
    b2AABB all{b2Vec2_zero, b2Vec2_zero}; // set by the first drop
    bool any = false;
    float reach = 0.0f;
    t_dropColliders.clear();
    t_dropProxies.clear();
    t_dropIds.clear();
    t_dropOffsets.clear();
    t_dropFixtures.clear();
    std::size_t kept = 0;
    const std::size_t listed = stepDrops_.size();
    for (std::size_t k = 0; k < listed; ++k) {
        // Each drop is a chain of records (body, collider, fixture, circle, broad-phase record) all over
        // memory: the chain is asked for link by link, a few drops ahead (the list is only compacted
        // behind the loop).
        if (k + 12 < listed) __builtin_prefetch(&stepDrops_[k + 12]->rt_.dropCollider);
        if (k + 8 < listed) {
            const Rigidbody2D* ahead = stepDrops_[k + 8];
            __builtin_prefetch(ahead->rt_.dropCollider);
            __builtin_prefetch(ahead->rt_.body);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead->rt_.body) + 64);
        }
        if (k + 4 < listed) __builtin_prefetch(stepDrops_[k + 4]->rt_.dropCollider->rt_.fixtures.data());
        if (k + 2 < listed) __builtin_prefetch(stepDrops_[k + 2]->rt_.dropCollider->rt_.fixtures[0]);
        Rigidbody2D* rb = stepDrops_[k];
        Collider2D* c = rb->rt_.dropCollider;
        b2Body* b = rb->rt_.body;
        b2Fixture* f = c->rt_.fixtures[0];
        const auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
        b2Vec2 p = b2Mul(b->GetTransform(), circle->m_p);
        b2Vec2 v = b->GetLinearVelocity();
        if (!p.IsValid() || !v.IsValid() || std::fabs(p.x) > 1e7f || std::fabs(p.y) > 1e7f) {
            if (!rb->rt_.badDropLogged)
                Debug::LogError("Rigidbody2D on '" + rb->gameObject()->name() +
                                "': the drop's position or velocity is not a usable number; it stays "
                                "where it was");
            rb->rt_.badDropLogged = true;
            if (!v.IsValid()) b->SetLinearVelocity(b2Vec2_zero);
            continue;
        }
        if (!std::isfinite(v.x) || std::fabs(v.x) > 1e6f || std::fabs(v.y) > 1e6f) v = b2Vec2_zero;
        stepDrops_[kept++] = rb;
        t_dropColliders.push_back(c);
        t_dropProxies.push_back(ProxyId(f));
        t_dropIds.push_back(c->GetInstanceID());
        t_dropOffsets.push_back(circle->m_p);
        t_dropFixtures.push_back(f);
        const std::size_t i = kept - 1;
        Keep(s.x[i], p);
        Keep(s.v[i], v);
        Keep(s.radius[i], circle->m_radius);
        float m = b->GetMass();
        Keep(s.invMass[i], m > 0.0f ? 1.0f / m : 1.0f);
        Keep(s.gravityScale[i], rb->gravityScale_);
        Keep(s.damping[i], rb->drag_);
        int layer = c->rt_.layer & 31;
        Keep(s.layer[i], layer);
        Keep(s.collideMask[i], layerMasks_[static_cast<std::size_t>(layer)]);
        b2AABB box{p, p};
        all = any ? b2AABB{b2Min(all.lowerBound, p), b2Max(all.upperBound, p)} : box;
        any = true;
        reach = std::max(reach, circle->m_radius);
    }
    stepDrops_.resize(kept);
    s.Resize(kept);
    if (stepDrops_.empty()) {
        s.Rest();
        return;
    }
    // Walls: the solid shapes of static and kinematic bodies within reach of the drops this step.
    reach += b2_maxTranslation * 2.0f;
    all.lowerBound -= b2Vec2(reach, reach);
    all.upperBound += b2Vec2(reach, reach);
    s.obstacles.clear();
    interactors_.clear();
    t_interactorBoxes.clear();
    const b2BroadPhase& broadPhase = world_.GetContactManager().m_broadPhase;
    auto wall = [&](b2Fixture* f) {
        b2Body* b = f->GetBody();
        Collider2D* c = ColliderOf(f);
        if (!c || !b->IsEnabled()) return true;
        if (f->IsSensor() || (b->GetType() == b2_dynamicBody && !c->rt_.solverDrop)) {
            // Sensors and toppings: what Box2D still has to see the drops for.
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                interactors_.push_back(f->GetAABB(child));
                t_interactorBoxes.push_back(broadPhase.GetFatAABB(ProxyId(f, child)));
            }
            return true;
        }
        if (b->GetType() == b2_dynamicBody) return true;
        const b2Shape* shape = f->GetShape();
        if (shape->GetType() == b2Shape::e_chain) return true; // the world makes edges instead
        DropObstacle o;
        o.shape = shape;
        o.start = b->GetTransform();
        o.center = b->GetWorldCenter();
        o.localCenter = b->GetLocalCenter();
        o.velocity = b->GetLinearVelocity();
        o.angle = b->GetAngle();
        o.angularVelocity = b->GetAngularVelocity();
        o.layer = c->rt_.layer & 31;
        b2AABB a0, a1;
        shape->ComputeAABB(&a0, o.start, 0);
        b2Transform end;
        end.q.Set(o.angle + dt * o.angularVelocity);
        end.p = o.center + dt * o.velocity - b2Mul(end.q, o.localCenter);
        shape->ComputeAABB(&a1, end, 0);
        a0.Combine(a1);
        o.box = a0;
        s.obstacles.push_back(o);
        stepObstacleColliders_.push_back(c);
        return true;
    };
    // What a query of Box2D's tree would give for the box, in its order, without walking the tree over
    // every drop in it: the fixtures of the other bodies and of the static colliders, each child whose
    // broad-phase box meets it, in the order of their places in the tree.
    const b2TreeNode* nodes = NodesOf(TreeOf(const_cast<b2BroadPhase&>(broadPhase)));
    std::size_t leaves = 0;
    auto visit = [&](const std::vector<b2Fixture*>& fixtures) {
        for (b2Fixture* f : fixtures) {
            if (!f->GetBody()->IsEnabled()) continue; // out of the broad phase
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                const int id = ProxyId(f, child);
                if (!b2TestOverlap(broadPhase.GetFatAABB(id), all)) continue;
                if (leaves == t_wallLeaves.size()) t_wallLeaves.emplace_back();
                t_wallLeaves[leaves].fixture = f;
                PathToLeaf(nodes, id, t_wallLeaves[leaves].path);
                ++leaves;
            }
        }
    };
    for (Rigidbody2D* rb : t_otherBodies)
        for (Collider2D* c : rb->rt_.colliders)
            visit(c->rt_.fixtures);
    for (Collider2D* c : statics_)
        visit(c->rt_.fixtures);
    std::sort(t_wallLeaves.begin(), t_wallLeaves.begin() + static_cast<std::ptrdiff_t>(leaves),
              [](const TreeLeaf& a, const TreeLeaf& b) {
                  const std::size_t n = std::min(a.path.size(), b.path.size());
                  for (std::size_t i = 0; i < n; ++i)
                      if (a.path[i] != b.path[i]) return a.path[i] < b.path[i];
                  return a.path.size() < b.path.size();
              });
    for (std::size_t i = 0; i < leaves; ++i)
        wall(t_wallLeaves[i].fixture);
    s.Step(dt, world_.GetGravity());
    if (s.crowded && !dropCrowdLogged_) {
        Debug::LogWarning("Physics2D: more drops crowd one place than the drop solver follows; some of "
                          "their pairs wait for a later step");
        dropCrowdLogged_ = true;
    }
    // Hand the result to Box2D's step (see the top of this file). A drop with no sensor or topping
    // near it and no Box2D contact has nothing to do there: it sleeps through the step at its place.
    const float near = 2.0f * b2_maxTranslation + 2.0f * b2_aabbExtension;
    parked_.assign(stepDrops_.size(), 0);
    t_parked.assign(stepDrops_.size(), ParkedDrop{});
    // Box2D keeps its broad phase to itself but for a read-only handle; moving a proxy is what
    // b2Body::SetTransform does to it anyway.
    auto& movable = const_cast<b2BroadPhase&>(broadPhase);
    const std::size_t dropCount = stepDrops_.size();
    for (std::size_t k = 0; k < dropCount; ++k) {
        // The drops' records and bodies lie all over memory: each is asked for a few drops ahead.
        if (k + 16 < dropCount) __builtin_prefetch(&stepDrops_[k + 16]->rt_.body);
        if (k + 8 < dropCount) {
            const b2Body* ahead = stepDrops_[k + 8]->rt_.body;
            __builtin_prefetch(ahead, 1);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64, 1);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 128, 1);
        }
        b2Body* b = stepDrops_[k]->rt_.body;
        b2Vec2 v = s.v[k];
        b2Vec2 origin = s.x[k] - b2Mul(b->GetTransform().q, t_dropOffsets[k]);
        bool alone = b->GetContactList() == nullptr;
        if (alone) {
            float e = s.radius[k] + near;
            b2AABB box{{s.x[k].x - e, s.x[k].y - e}, {s.x[k].x + e, s.x[k].y + e}};
            for (const b2AABB& other : interactors_)
                if (b2TestOverlap(box, other)) {
                    alone = false;
                    break;
                }
        }
        if (alone) {
            const b2Transform& xf = b->GetTransform();
            const b2Vec2 centre = origin + b2Mul(xf.q, t_dropOffsets[k]);
            b2Fixture* f = t_dropFixtures[k];
            const bool single = b->GetFixtureList() == f && !f->GetNext() && b->IsEnabled();
            // Most parked drops of a settled liquid are parked again where they were: their bodies
            // and boxes are as the last step left them, and placing them would write the same values.
            const bool again = single && k < t_parkedBefore.size() && t_parkedBefore[k].fixture == f &&
                               t_parkedBefore[k].centre.x == centre.x &&
                               t_parkedBefore[k].centre.y == centre.y && xf.p.x == origin.x &&
                               xf.p.y == origin.y;
            if (again) {
                NewContactsMark(world_) = true; // as placing it leaves it
            } else {
                const b2Vec2 r(s.radius[k], s.radius[k]);
                KeepParkedBox(movable, t_dropProxies[k], {centre - r, centre + r});
                if (single)
                    PlaceDrop(b, f, origin, movable);
                else
                    b->SetTransform(origin, b->GetAngle());
            }
            b->SetAwake(false);
            parked_[k] = 1;
            t_parked[k] = {single ? f : nullptr, centre};
            continue;
        }
        b->SetTransform(origin - dt * v, b->GetAngle());
        b->SetLinearVelocity(v);
        b->SetGravityScale(0.0f);
        b->SetLinearDamping(0.0f);
        b->SetAwake(true);
    }
    t_parkedBefore.swap(t_parked);
    touchesHanded_ = true;
    // The drops' touches must be the very same (the solver tells); a drop's touch of a wall is taken
    // where the step had it before the drops that barely moved were put back, so only its drop and wall
    // must be.
    auto sameWalls = [](const std::vector<DropTouch>& a, const std::vector<DropTouch>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].a != b[i].a || a[i].b != b[i].b) return false;
        return true;
    };
    touchesAgain_ = handedRevision_ == pairsRevision_ && s.touchesAgain() &&
                    sameWalls(s.obstacleTouches, t_handedObstacleTouches) &&
                    SameEntries(t_dropIds, t_handedIds) &&
                    SameEntries(stepObstacleColliders_, t_handedObstacles);
    // What is handed over now is what the next step compares with (the vectors are refilled next step).
    t_handedObstacleTouches.swap(s.obstacleTouches);
    t_handedIds.swap(t_dropIds);
    t_handedObstacles.swap(stepObstacleColliders_);
    if (!touchesAgain_) HandTouches(s.dropTouches, t_handedIds);
    for (const DropTouch& t : t_handedObstacleTouches)
        TouchSolverPair(t_dropColliders[static_cast<std::size_t>(t.a)],
                        t_handedObstacles[static_cast<std::size_t>(t.b)], t.point, t.normal);
}

void PhysicsWorld2D::HandTouches(const std::vector<DropTouch>& dropTouches, const std::vector<int>& dropIds) {
    // Pairs: begun, kept or ended.
    // Most touching drops touched the step before: their pair is found by the key from the ids at hand
    // and only marked as seen.
    // The lookups come first: marking a pair adds none and moves none, and a touch whose pair is not
    // there yet looks again when its turn comes (an earlier touch may have begun it).
    // The keys come first, so that each lookup's slot can be asked for a few lookups ahead.
    const std::size_t touches = dropTouches.size();
    t_lastTouchPairs.swap(t_touchPairs);
    t_lastTouchKeys.swap(t_touchKeys);
    t_touchPairs.resize(touches);
    t_touchKeys.resize(touches);
    for (std::size_t i = 0; i < touches; ++i) {
        const DropTouch& t = dropTouches[i];
        auto ka = static_cast<std::size_t>(t.a), kb = static_cast<std::size_t>(t.b);
        auto ua = static_cast<uint32_t>(dropIds[ka]), ub = static_cast<uint32_t>(dropIds[kb]);
        t_touchKeys[i] =
            ua < ub ? (static_cast<uint64_t>(ua) << 32) | ub : (static_cast<uint64_t>(ub) << 32) | ua;
    }
    // The touch in the same place last step had the same key: its pair is likely where it was then.
    const std::size_t before = std::min(touches, t_lastTouchKeys.size());
    auto same = [&](std::size_t i) { return i < before && t_touchKeys[i] == t_lastTouchKeys[i]; };
    auto ask = [&](std::size_t i) {
        if (!same(i))
            pairIndex_.Prefetch(t_touchKeys[i]);
        else if (const int at = t_lastTouchPairs[i]; at >= 0 && static_cast<std::size_t>(at) < pairs_.size())
            __builtin_prefetch(&pairs_[static_cast<std::size_t>(at)].key);
    };
    constexpr std::size_t kKeysAhead = 16;
    for (std::size_t i = 0; i < touches && i < kKeysAhead; ++i)
        ask(i);
    for (std::size_t i = 0; i < touches; ++i) {
        if (i + kKeysAhead < touches) ask(i + kKeysAhead);
        const DropTouch& t = dropTouches[i];
        auto ka = static_cast<std::size_t>(t.a), kb = static_cast<std::size_t>(t.b);
        int found = -1;
        if (t_dropColliders[ka] != t_dropColliders[kb]) {
            const int at = same(i) ? t_lastTouchPairs[i] : -1;
            const bool there = at >= 0 && static_cast<std::size_t>(at) < pairs_.size() &&
                               pairs_[static_cast<std::size_t>(at)].key == t_touchKeys[i] &&
                               pairs_[static_cast<std::size_t>(at)].serial != 0;
            found = there ? at : pairIndex_.Find(t_touchKeys[i]);
        }
        t_touchPairs[i] = found;
    }
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < touches; ++i) {
        if (i + kAhead < touches) {
            int ahead = t_touchPairs[i + kAhead];
            if (ahead >= 0) {
                const Pair& q = pairs_[static_cast<std::size_t>(ahead)];
                __builtin_prefetch(&q.solver, 1);
                __builtin_prefetch(&q.normal, 1);
            }
        }
        const DropTouch& t = dropTouches[i];
        auto ka = static_cast<std::size_t>(t.a), kb = static_cast<std::size_t>(t.b);
        Collider2D* a = t_dropColliders[ka];
        Collider2D* b = t_dropColliders[kb];
        b2Vec2 normal = t.normal;
        if (dropIds[ka] > dropIds[kb]) {
            std::swap(a, b);
            normal = -normal;
        }
        int found = t_touchPairs[i];
        if (found < 0) {
            TouchSolverPair(a, b, t.point, normal);
            continue;
        }
        SeeSolverPair(pairs_[static_cast<std::size_t>(found)], t.point, normal);
    }
}

void PhysicsWorld2D::FinishDrops() {
    parkedBodies_.assign(bodies_.size(), 0);
    for (std::size_t k = 0; k < stepDrops_.size(); ++k) {
        Rigidbody2D* rb = stepDrops_[k];
        b2Body* b = rb->rt_.body;
        if (!b) continue;
        if (parked_[k]) {
            parkedBodies_[static_cast<std::size_t>(rb->rt_.index)] = 1;
            b->SetAwake(true);
            b->SetLinearVelocity(dropSolver_->v[k]);
            continue;
        }
        b->SetGravityScale(rb->gravityScale_);
        b->SetLinearDamping(rb->drag_);
    }
    // The pairs last seen in an earlier step have ended (a step that saw the same touches again saw
    // them all).
    if (solverPairs_ != 0 && !touchesAgain_)
        for (std::size_t k = 0; k < pairs_.size(); ++k) {
            Pair& p = pairs_[k];
            if (p.serial != 0 && p.solver && p.seenStep != stepIndex_) EndPairContact(k, true);
        }
    handedRevision_ = touchesHanded_ ? pairsRevision_ : kNotHanded;
    touchesHanded_ = touchesAgain_ = false;
}

// A pair the solver saw touching this step: it counts as one contact for as long as it keeps touching.
void PhysicsWorld2D::SeeSolverPair(Pair& p, b2Vec2 point, b2Vec2 normal) {
    if (!p.solver) {
        p.solver = true;
        ++p.contacts;
        ++solverPairs_;
        ++pairsRevision_;
    }
    p.seenStep = stepIndex_;
    p.point = point;
    p.normal = normal;
}

void PhysicsWorld2D::TouchSolverPair(Collider2D* a, Collider2D* b, b2Vec2 point, b2Vec2 normal) {
    if (!a || !b || a == b) return;
    uint64_t key = PairKey(a, b);
    if (a->GetInstanceID() > b->GetInstanceID()) {
        std::swap(a, b);
        normal = -normal;
    }
    int found = pairIndex_.Find(key);
    if (found >= 0) {
        SeeSolverPair(pairs_[static_cast<std::size_t>(found)], point, normal);
        return;
    }
    Pair p;
    p.key = key;
    p.a = a;
    p.b = b;
    p.serial = nextSerial_++;
    if (nextSerial_ == 0) nextSerial_ = 1;
    p.contacts = 1;
    p.trigger = false;
    p.enteredStep = stepIndex_;
    p.solver = true;
    p.seenStep = stepIndex_;
    p.point = point;
    p.normal = normal;
    p.pendingEnter = static_cast<int>(events_.size());
    ++solverPairs_;
    events_.push_back({EventKind::Enter, false, false, key, p.serial, a, b, a->rt_.rb, b->rt_.rb});
    pairIndex_.Set(key, static_cast<int>(pairs_.size()));
    pairs_.push_back(p);
    youngPairs_.push_back(key);
}

void PhysicsWorld2D::EndSolverPairs(const Collider2D* c) {
    if (solverPairs_ == 0 || !c) return;
    for (std::size_t k = 0; k < pairs_.size(); ++k) {
        Pair& p = pairs_[k];
        if (p.serial != 0 && p.solver && (p.a == c || p.b == c)) EndPairContact(k, true);
    }
}

void PhysicsWorld2D::EndPairContact(std::size_t index, bool solverSide) {
    Pair& p = pairs_[index];
    if (solverSide) {
        if (!p.solver) return;
        p.solver = false;
        --solverPairs_;
        ++pairsRevision_;
    }
    if (--p.contacts > 0) return;
    if (p.solver) {
        p.solver = false;
        --solverPairs_;
        ++pairsRevision_;
    }
    if (p.pendingEnter >= 0) {
        // Ended before anyone heard it begin: neither is reported.
        events_[static_cast<std::size_t>(p.pendingEnter)].cancelled = true;
    } else {
        events_.push_back(
            {EventKind::Exit, p.trigger, false, p.key, p.serial, p.a, p.b, p.a->rt_.rb, p.b->rt_.rb});
    }
    RemovePair(index);
}

} // namespace engine

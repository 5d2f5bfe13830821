// Contacts and callbacks: Box2D's contact begin and end turned into pairs, and the enter, stay and
// exit callbacks delivered to the components of both sides.
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/physics/CallbackMask.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld2DShared.h"

namespace engine {

using namespace physics2d;
using namespace world2d_detail;

namespace {

// The values index the kBit tables in SendTrigger and SendCollision, so their order has to match
// the order of the bits there.
enum Phase { kEnter, kStay, kExit };

} // namespace

// Says whether Box2D may pair two fixtures. A fixture with no collider pairs with nothing, and a
// sensor fixture never counts as a solver drop, so drops still reach triggers through Box2D.
bool PhysicsWorld2D::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return false;
    // The drop solver has drops against each other and against static and kinematic shapes.
    bool da = a->rt_.solverDrop && !fa->IsSensor();
    bool db = b->rt_.solverDrop && !fb->IsSensor();
    if (da || db) {
        if (da && db) return false;
        b2Fixture* other = da ? fb : fa;
        if (!other->IsSensor() && other->GetBody()->GetType() != b2_dynamicBody) return false;
    }
    // Only a's row is read, so the answer is the same for both fixture orders only while the
    // matrix is symmetric. With a on layer 3 and b on layer 5 it tests bit 5 (value 32) of
    // layerMasks_[3].
    return (layerMasks_[static_cast<std::size_t>(a->rt_.layer & 31)] & (1 << (b->rt_.layer & 31))) != 0;
}

// Keeps one pair for two colliders however many of their fixtures touch. The first contact makes
// the pair and queues its enter; later ones only raise the count that EndPairContact lowers again.
void PhysicsWorld2D::BeginContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    uint64_t key = PairKey(ca, cb);
    if (int found = pairIndex_.Find(key); found >= 0) {
        // A collider with two fixtures on the same floor collider ends up with contacts at 2 and a
        // single enter. A touch seen by the drop solver is counted here too.
        ++pairs_[static_cast<std::size_t>(found)].contacts;
        return;
    }
    // The lower instance id is always side a, whichever fixture Box2D names first. The sign of a
    // stored solver normal and the order of the two sides' callbacks depend on it.
    if (ca->GetInstanceID() > cb->GetInstanceID()) std::swap(ca, cb);
    Pair p;
    p.key = key;
    p.a = ca;
    p.b = cb;
    p.serial = nextSerial_++;
    // Serial 0 marks an ended slot, so the counter steps over it when it wraps.
    if (nextSerial_ == 0) nextSerial_ = 1;
    p.contacts = 1;
    // Settled by the first contact and kept for the pair's life; contacts added later do not
    // change it.
    p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    p.enteredStep = stepIndex_;
    // The index the event gets on the next line, so it must be taken before the push.
    // EndPairContact uses it to cancel an enter that nobody has heard yet.
    p.pendingEnter = static_cast<int>(events_.size());
    // The bodies are recorded with the event, so delivery goes to those the colliders had when the
    // pair began.
    events_.push_back({EventKind::Enter, p.trigger, false, key, p.serial, ca, cb, ca->rt_.rb, cb->rt_.rb});
    pairIndex_.Set(key, static_cast<int>(pairs_.size()));
    pairs_.push_back(p);
    // Tells StepDrops that the pair list differs from the one its last touches were handed to, so
    // they are handed over in full again.
    ++pairsRevision_;
    youngPairs_.push_back(key);
}

void PhysicsWorld2D::EndContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    int found = pairIndex_.Find(PairKey(ca, cb));
    if (found < 0) return;
    EndPairContact(static_cast<std::size_t>(found), false);
}

// Takes the pair out of the index but leaves its slot in place, because callbacks may be walking
// pairs_ by position. The same two colliders can therefore begin a new pair, in a new slot, before
// compaction. Each index may be added to deadPairs_ only once, since CompactPairs pops one entry
// for each.
void PhysicsWorld2D::RemovePair(std::size_t index) {
    Pair& p = pairs_[index];
    pairIndex_.Erase(p.key);
    p.serial = 0;
    ++pairsRevision_;
    deadPairs_.push_back(index);
}

void PhysicsWorld2D::CompactPairs() {
    // Highest first: every slot above the one being filled is live by then, so the last pair can move
    // into the hole.
    std::sort(deadPairs_.begin(), deadPairs_.end(), std::greater<>());
    // With six pairs and slots 1 and 4 dead, slot 5 first moves into 4 and the list shrinks to
    // five; then that same pair, now last, moves into 1 and four are left.
    for (std::size_t hole : deadPairs_) {
        std::size_t last = pairs_.size() - 1;
        if (hole != last) {
            pairs_[hole] = pairs_[last];
            pairIndex_.Set(pairs_[hole].key, static_cast<int>(hole));
        }
        pairs_.pop_back();
    }
    ++pairsRevision_;
    deadPairs_.clear();
}

// Open addressing with linear probing over a power-of-two table. The loop ends because Set keeps
// at least half of the slots kEmpty. An erased slot (kGone) is stepped over, as the key may lie
// beyond it.
int PhysicsWorld2D::PairMap::Find(uint64_t key) const {
    if (keys_.empty()) return -1;
    std::size_t mask = keys_.size() - 1;
    // The shift binds before the mask. Prefetch, Set and Erase must compute the same starting
    // slot, or keys stored by one are not found by another.
    for (std::size_t i = (key * 0x9E3779B97F4A7C15ull) >> 20 & mask;; i = (i + 1) & mask) {
        if (keys_[i] == key) return values_[i];
        if (keys_[i] == kEmpty) return -1;
    }
}

// Only a hint to the processor: it asks for the slot where probing starts and changes no result.
void PhysicsWorld2D::PairMap::Prefetch(uint64_t key) const {
    if (keys_.empty()) return;
    std::size_t i = (key * 0x9E3779B97F4A7C15ull) >> 20 & (keys_.size() - 1);
    __builtin_prefetch(&keys_[i]);
    __builtin_prefetch(&values_[i]);
}

void PhysicsWorld2D::PairMap::Set(uint64_t key, int index) {
    // used_ counts erased slots as well as live ones, since both lengthen probes. At 64 slots the
    // table is rebuilt when used_ is 32 (33 * 2 > 64) but not at 31. An empty table always grows
    // here, so the mask below is valid.
    if ((used_ + 1) * 2 > keys_.size()) Grow();
    std::size_t mask = keys_.size() - 1;
    std::size_t slot = SIZE_MAX;
    for (std::size_t i = (key * 0x9E3779B97F4A7C15ull) >> 20 & mask;; i = (i + 1) & mask) {
        if (keys_[i] == key) {
            values_[i] = index;
            return;
        }
        // The first erased slot is remembered for reuse, but the search must go on to an empty
        // one: the key may still be stored further along, and stopping early would store it twice.
        if (keys_[i] == kGone && slot == SIZE_MAX) slot = i;
        if (keys_[i] == kEmpty) {
            if (slot == SIZE_MAX) {
                slot = i;
                // A reused erased slot is already in used_; only a fresh one adds to it.
                ++used_;
            }
            break;
        }
    }
    keys_[slot] = key;
    values_[slot] = index;
    ++count_;
}

void PhysicsWorld2D::PairMap::Erase(uint64_t key) {
    if (keys_.empty()) return;
    std::size_t mask = keys_.size() - 1;
    for (std::size_t i = (key * 0x9E3779B97F4A7C15ull) >> 20 & mask;; i = (i + 1) & mask) {
        if (keys_[i] == key) {
            // Marking the slot kEmpty instead would cut the probe chain and hide keys stored after
            // it. used_ stays as it is until Grow rebuilds the table.
            keys_[i] = kGone;
            --count_;
            return;
        }
        if (keys_[i] == kEmpty) return;
    }
}

// Rebuilds the table without its erased slots, sized by live keys alone, so it may keep its size
// or even shrink. 32 live keys ask for 132 slots and get 256; 10 live keys ask for 44 and get 64.
void PhysicsWorld2D::PairMap::Grow() {
    std::vector<uint64_t> oldKeys = std::move(keys_);
    std::vector<int> oldValues = std::move(values_);
    std::size_t n = 64;
    while (n < (count_ + 1) * 4)
        n *= 2;
    keys_.assign(n, kEmpty);
    values_.assign(n, -1);
    // Set counts every key again as it goes back in. The new table is at most a quarter full, so
    // those calls never come back into Grow.
    count_ = used_ = 0;
    for (std::size_t i = 0; i < oldKeys.size(); ++i)
        if (oldKeys[i] != kEmpty && oldKeys[i] != kGone) Set(oldKeys[i], oldValues[i]);
}

// Delivers events queued outside a step, without stays. While a step, a dispatch or the teardown
// is under way it leaves the queue alone.
void PhysicsWorld2D::DeliverIfIdle() {
    if (dispatching_ || stepping_ || tearingDown_) return;
    if (events_.empty()) {
        if (!deadPairs_.empty()) CompactPairs();
        return;
    }
    RunCallbacks(false);
}

// Delivers the queued enters and exits first, then the stays, then whatever the stay callbacks
// queued. A nested call returns at once, and the outer run's drain picks up the events it would
// have delivered.
void PhysicsWorld2D::RunCallbacks(bool withStays) {
    if (dispatching_) return;
    dispatching_ = true;
    // A new run number makes every collider's listen mask be checked again once in this run.
    ++callbackRun_;
    // Shared by both drains, so the second one goes on where the first stopped.
    std::size_t i = 0;
    auto drain = [&] {
        while (i < events_.size()) {
            Event e = events_[i++]; // copy: callbacks may queue more
            if (!e.cancelled) Deliver(e);
        }
    };
    drain();
    // Most pairs in a pile of drops have no one listening for their stays: the sides' masks are read
    // (each is worked out once per run) and such pairs are passed over.
    const uint64_t run = callbackRun_;
    auto mask = [&](Collider2D* c) {
        const Collider2D::Runtime& r = c->rt_;
        return r.maskKnown && r.maskRun == run ? r.listenMask : ListenMask(c, r.rb);
    };
    // A pair that began in this step (or whose enter is still to come) has no stay yet.
    auto young = [&](const Pair& p) { return p.pendingEnter >= 0 || p.enteredStep == stepIndex_; };
    // Where the last walk found no one listening and what decides who listens (the objects'
    // components, the colliders' bodies) is unchanged, only the pairs begun since can be heard.
    const uint64_t components = SceneObject::ComponentsRevision();
    // The quick way out looks only at the young pairs. Those that have come of age unheard are
    // dropped from the list; if one is heard, the full walk runs and rebuilds the list.
    if (withStays && staysQuiet_ && quietComponents_ == components) {
        bool heard = false;
        stillYoung_.clear();
        for (uint64_t key : youngPairs_) {
            const int found = pairIndex_.Find(key);
            if (found < 0) continue; // ended
            const Pair& p = pairs_[static_cast<std::size_t>(found)];
            if (young(p)) {
                stillYoung_.push_back(key);
                continue;
            }
            if (((mask(p.a) | mask(p.b)) & (p.trigger ? kTriggerStay : kCollisionStay)) != 0) {
                heard = true; // the walk below delivers its stays, in the pairs' order
                break;
            }
        }
        if (!heard) {
            youngPairs_.swap(stillYoung_);
            withStays = false;
        }
    }
    if (withStays) {
        // Nothing adds or moves pairs while callbacks run (pairs begin only inside Box2D's step, and
        // ended ones stay in place until compaction), so the list can be walked as it is.
        bool heardAny = false;
        youngPairs_.clear();
        const std::size_t n = pairs_.size();
        for (std::size_t k = 0; k < n; ++k) {
            // The sides' masks lie in their colliders, all over memory: asked for a few pairs ahead (an
            // ended pair's colliders may be gone).
            if (k + 8 < n && pairs_[k + 8].serial != 0) {
                __builtin_prefetch(&pairs_[k + 8].a->rt_.maskRun);
                __builtin_prefetch(&pairs_[k + 8].b->rt_.maskRun);
            }
            const Pair& p = pairs_[k];
            if (p.serial == 0) continue;
            if (young(p)) {
                youngPairs_.push_back(p.key);
                continue;
            }
            uint8_t heard = mask(p.a);
            heard |= mask(p.b);
            if ((heard & (p.trigger ? kTriggerStay : kCollisionStay)) == 0) continue;
            heardAny = true;
            // Passed by position, as a callback may end this pair; its slot stays until
            // compaction.
            DeliverStay(k);
        }
        drain();
        staysQuiet_ = !heardAny;
        quietComponents_ = components;
    }
    // No pendingEnter still points into the list: a delivered enter has reset it, and a cancelled
    // one belongs to an ended pair. Compaction likewise waits until no walk is using positions.
    events_.clear();
    if (!deadPairs_.empty()) CompactPairs();
    dispatching_ = false;
}

void PhysicsWorld2D::Deliver(const Event& e) {
    int phase = e.kind == EventKind::Enter ? kEnter : kExit;
    if (e.kind == EventKind::Enter) {
        int found = pairIndex_.Find(e.key);
        // The key alone is not enough: the same two colliders may have parted and met again, which
        // gives a new pair with another serial.
        if (found < 0 || pairs_[static_cast<std::size_t>(found)].serial != e.serial) return;
        // Reset before the callbacks run, so that a pair ended by one of them queues an exit
        // instead of cancelling an enter already heard.
        pairs_[static_cast<std::size_t>(found)].pendingEnter = -1;
    }
    if (e.trigger) {
        SendTrigger(phase, e.a, e.b, e.rbA);
        // Sent even if the first side's callback ended the pair: both sides hear the enter, and
        // the exit follows from the queue.
        SendTrigger(phase, e.b, e.a, e.rbB);
    } else {
        SendCollision(phase, e.a, e.b, e.rbA, e.rbB);
        SendCollision(phase, e.b, e.a, e.rbB, e.rbA);
    }
}

void PhysicsWorld2D::DeliverStay(std::size_t index) {
    Collider2D* a = pairs_[index].a;
    Collider2D* b = pairs_[index].b;
    // Ending the pair sets the slot's serial to 0, so comparing it after the first side's
    // callbacks tells whether the second side should still hear a stay.
    uint32_t serial = pairs_[index].serial;
    Rigidbody2D* ra = a->rt_.rb;
    Rigidbody2D* rb = b->rt_.rb;
    if (pairs_[index].trigger) {
        if (((ListenMask(a, ra) | ListenMask(b, rb)) & kTriggerStay) == 0) return;
        SendTrigger(kStay, a, b, ra);
        if (pairs_[index].serial == serial) SendTrigger(kStay, b, a, rb);
        return;
    }
    if (((ListenMask(a, ra) | ListenMask(b, rb)) & kCollisionStay) == 0) return;
    b2Body* ba = a->rt_.body;
    b2Body* bb = b->rt_.body;
    // This applies to collisions only; trigger stays, sent above, go on while both bodies sleep.
    if (!ba || !bb || (!ba->IsAwake() && !bb->IsAwake())) return; // resting pairs stay quiet
    SendCollision(kStay, a, b, ra, rb);
    if (pairs_[index].serial == serial) SendCollision(kStay, b, a, rb, ra);
}

void PhysicsWorld2D::SendTrigger(int phase, Collider2D* self, Collider2D* other, Rigidbody2D* selfRb) {
    static constexpr uint8_t kBit[3] = {kTriggerEnter, kTriggerStay, kTriggerExit};
    if ((ListenMask(self, selfRb) & kBit[phase]) == 0) return;
    auto call = [&](Component* c) {
        if (phase == kEnter)
            c->OnTriggerEnter2D(other);
        else if (phase == kStay)
            c->OnTriggerStay2D(other);
        else
            c->OnTriggerExit2D(other);
    };
    physics_detail::SendToColliderAndBody(
        self->gameObject(), selfRb && !selfRb->destroyed() ? selfRb->gameObject() : nullptr, call);
}

// Builds the collision as self sees it: collider and rigidbody are the other side's, otherCollider
// and otherRigidbody its own. GatherContacts relies on this assignment to orient its points.
void PhysicsWorld2D::SendCollision(int phase, Collider2D* self, Collider2D* other, Rigidbody2D* selfRb,
                                   Rigidbody2D* otherRb) {
    static constexpr uint8_t kBit[3] = {kCollisionEnter, kCollisionStay, kCollisionExit};
    if ((ListenMask(self, selfRb) & kBit[phase]) == 0) return;
    Collision2D col;
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = otherRb;
    col.otherRigidbody = selfRb;
    col.gameObject = other->gameObject();
    col.transform = other->transform();
    col.exit_ = phase == kExit;
    auto call = [&](Component* c) {
        if (phase == kEnter)
            c->OnCollisionEnter2D(col);
        else if (phase == kStay)
            c->OnCollisionStay2D(col);
        else
            c->OnCollisionExit2D(col);
    };
    physics_detail::SendToColliderAndBody(
        self->gameObject(), selfRb && !selfRb->destroyed() ? selfRb->gameObject() : nullptr, call);
}

// Returns the union of the callback bits of the components on the collider's object and on its
// body's object, cached in the collider at two levels: unquestioned within one run, and across
// runs while the component lists look the same.
uint8_t PhysicsWorld2D::ListenMask(Collider2D* c, Rigidbody2D* rb) {
    auto& r = c->rt_;
    if (r.maskKnown && r.maskRun == callbackRun_) return r.listenMask; // checked already in this run
    // Stamped before the check below, so a mask found still valid is also good for the rest of the
    // run.
    r.maskRun = callbackRun_;
    SceneObject* own = c->gameObject();
    // Null when the body sits on the collider's own object, so those components are not gone
    // through twice.
    SceneObject* extra = rb && !rb->destroyed() && rb->gameObject() != own ? rb->gameObject() : nullptr;
    auto last = [](const SceneObject* o) {
        return o->components().empty() ? nullptr : o->components().back().get();
    };
    // Valid while neither object has gained or lost components since.
    if (r.maskKnown && r.maskExtra == extra && r.maskOwnCount == own->components().size() &&
        r.maskOwnLast == last(own) &&
        (!extra || (r.maskExtraCount == extra->components().size() && r.maskExtraLast == last(extra))))
        return r.listenMask;
    uint8_t m = 0;
    for (SceneObject* o : {own, extra}) {
        if (!o) continue;
        for (const auto& comp : o->components())
            m |= CallbackMask(comp.get(), o->transform());
    }
    r.listenMask = m;
    r.maskKnown = true;
    r.maskOwnCount = own->components().size();
    r.maskOwnLast = last(own);
    r.maskExtra = extra;
    r.maskExtraCount = extra ? extra->components().size() : 0;
    r.maskExtraLast = extra ? last(extra) : nullptr;
    return m;
}

// Fills out with the points between the two colliders, seen from otherCollider. It is cleared
// first, so an exit or a missing collider gives an empty list.
void PhysicsWorld2D::GatherContacts(const Collision2D& col, std::vector<ContactPoint2D>& out) const {
    out.clear();
    const Collider2D* self = col.otherCollider;
    const Collider2D* other = col.collider;
    if (!self || !other || col.exit_) return;
    if (int found = pairIndex_.Find(PairKey(self, other)); found >= 0) {
        const Pair& p = pairs_[static_cast<std::size_t>(found)];
        if (p.solver && self->rt_.body && other->rt_.body) {
            // One point where the drop solver has them touching.
            ContactPoint2D cp;
            cp.point = ToWorld(p.point);
            // The stored normal runs from p.a to p.b, so it is turned when self is a and then
            // points from the other collider toward self.
            b2Vec2 n = p.a == self ? -p.normal : p.normal;
            cp.normal = {n.x, n.y};
            b2Vec2 vs = self->rt_.body->GetLinearVelocityFromWorldPoint(p.point);
            b2Vec2 vo = other->rt_.body->GetLinearVelocityFromWorldPoint(p.point);
            cp.relativeVelocity = ToWorld(vo - vs);
            cp.collider = const_cast<Collider2D*>(other);
            cp.otherCollider = const_cast<Collider2D*>(self);
            cp.rigidbody = col.rigidbody;
            cp.otherRigidbody = col.otherRigidbody;
            // No return here: a pair that Box2D also has in contact gets its manifold points added
            // below.
            out.push_back(cp);
        }
    }
    // A contact is in the lists of both its bodies, so one walk is enough. A static body is
    // avoided where possible, as ground may carry the contacts of everything resting on it.
    b2Body* walk = self->rt_.body;
    if (!walk || walk->GetType() == b2_staticBody) walk = other->rt_.body;
    if (!walk) return;
    for (b2ContactEdge* e = walk->GetContactList(); e; e = e->next) {
        b2Contact* contact = e->contact;
        // Box2D lists a contact as soon as the broad-phase boxes overlap, before the shapes touch.
        if (!contact->IsTouching()) continue;
        const Collider2D* ca = ColliderOf(contact->GetFixtureA());
        const Collider2D* cb = ColliderOf(contact->GetFixtureB());
        // Box2D's order of the fixtures is independent of the pair's id order, so it is worked out
        // for each contact. Contacts with other colliders of the walked body are passed over.
        bool selfIsA = ca == self && cb == other;
        if (!selfIsA && !(ca == other && cb == self)) continue;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const b2Manifold* m = contact->GetManifold();
        b2Body* bodyA = contact->GetFixtureA()->GetBody();
        b2Body* bodyB = contact->GetFixtureB()->GetBody();
        for (int32 i = 0; i < m->pointCount; ++i) {
            ContactPoint2D cp;
            cp.point = ToWorld(wm.points[i]);
            // Box2D's normal points from A to B; ours from the incoming collider toward this one.
            b2Vec2 n = selfIsA ? -wm.normal : wm.normal;
            cp.normal = {n.x, n.y};
            cp.separation = ToWorld(wm.separations[i]);
            cp.normalImpulse = ToWorld(m->points[i].normalImpulse);
            cp.tangentImpulse = ToWorld(m->points[i].tangentImpulse);
            b2Vec2 va = bodyA->GetLinearVelocityFromWorldPoint(wm.points[i]);
            b2Vec2 vb = bodyB->GetLinearVelocityFromWorldPoint(wm.points[i]);
            // Always the other side's velocity minus self's. With self a floor at rest as A and
            // the other falling at (0, -5) as B, vb - va gives (0, -5).
            cp.relativeVelocity = ToWorld(selfIsA ? vb - va : va - vb);
            cp.collider = const_cast<Collider2D*>(other);
            cp.otherCollider = const_cast<Collider2D*>(self);
            cp.rigidbody = col.rigidbody;
            cp.otherRigidbody = col.otherRigidbody;
            out.push_back(cp);
        }
    }
}

// Reads the pair's count, so touches from Box2D and from the drop solver both answer yes, as do
// trigger overlaps. A collider never touches itself.
bool PhysicsWorld2D::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b || a == b) return false;
    int found = pairIndex_.Find(PairKey(a, b));
    return found >= 0 && pairs_[static_cast<std::size_t>(found)].contacts > 0;
}

} // namespace engine

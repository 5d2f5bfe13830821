/*
 * Forwards the static 2D physics API to the world that PhysicsWorld2D::Require returns; no setting
 * or result is kept here. The pointer is fetched anew in every call that uses the world and tested
 * for null: reads then give a default, writes do nothing and queries find nothing. What this layer
 * adds is argument checking, the bit arithmetic of the layer matrix, and the choice of trigger and
 * layer filtering handed to the world's queries.
 */
#include "engine/physics/Physics2D.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

namespace {
PhysicsWorld2D* W() {
    return PhysicsWorld2D::Require();
}
// Guards the shifts by layer number: a 32-bit mask has bits 0 to 31, and shifting by a negative
// number or by 32 is undefined. `what` names the calling method in the log.
bool ValidLayer(int layer, const char* what) {
    if (layer >= 0 && layer < 32) return true;
    Debug::LogError(std::string("Physics2D.") + what + ": layers run from 0 to 31; ignored");
    return false;
}
} // namespace

Vector2 Physics2D::gravity() {
    PhysicsWorld2D* w = W();
    // The fallbacks in these getters stand in only while there is no world; a value set during
    // that time is not remembered.
    return w ? w->gravity() : Vector2{0.0f, -9.81f};
}

void Physics2D::setGravity(Vector2 g) {
    if (PhysicsWorld2D* w = W()) w->SetGravity(g);
}

SimulationMode2D Physics2D::simulationMode() {
    PhysicsWorld2D* w = W();
    return w ? w->mode : SimulationMode2D::FixedUpdate;
}

void Physics2D::setSimulationMode(SimulationMode2D mode) {
    if (PhysicsWorld2D* w = W()) w->mode = mode;
}

bool Physics2D::Simulate(float dt) {
    PhysicsWorld2D* w = W();
    if (!w) return false;
    // In the other mode the frame loop already steps the world, so a step from here would advance
    // it an extra time.
    if (w->mode != SimulationMode2D::Script) {
        Debug::LogWarning(
            "Physics2D.Simulate: only in Script simulation mode; the frame loop steps the world");
        return false;
    }
    // False can also come from the step itself, for instance for a refused dt.
    return w->Step(dt);
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld2D* w = W()) w->SyncTransforms();
}

int Physics2D::velocityIterations() {
    PhysicsWorld2D* w = W();
    return w ? w->velocityIterations : 8;
}
void Physics2D::setVelocityIterations(int n) {
    // Zero and negative counts are raised to 1, so the solver runs at least one iteration.
    if (PhysicsWorld2D* w = W()) w->velocityIterations = std::max(1, n);
}
int Physics2D::positionIterations() {
    PhysicsWorld2D* w = W();
    return w ? w->positionIterations : 3;
}
void Physics2D::setPositionIterations(int n) {
    if (PhysicsWorld2D* w = W()) w->positionIterations = std::max(1, n);
}
bool Physics2D::queriesHitTriggers() {
    PhysicsWorld2D* w = W();
    return w ? w->queriesHitTriggers : true;
}
void Physics2D::setQueriesHitTriggers(bool hit) {
    if (PhysicsWorld2D* w = W()) w->queriesHitTriggers = hit;
}
bool Physics2D::queriesStartInColliders() {
    PhysicsWorld2D* w = W();
    return w ? w->queriesStartInColliders : true;
}
void Physics2D::setQueriesStartInColliders(bool hit) {
    if (PhysicsWorld2D* w = W()) w->queriesStartInColliders = hit;
}
bool Physics2D::allowSleeping() {
    PhysicsWorld2D* w = W();
    return w ? w->allowSleeping() : true;
}
void Physics2D::setAllowSleeping(bool allow) {
    if (PhysicsWorld2D* w = W()) w->SetAllowSleeping(allow);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Both layers are checked before the world is touched; the || stops at the first bad one, so
    // one call logs at most one error.
    if (!ValidLayer(layer1, "IgnoreLayerCollision") || !ValidLayer(layer2, "IgnoreLayerCollision")) return;
    PhysicsWorld2D* w = W();
    if (!w) return;
    int mask = w->LayerMask(layer1);
    // Clears or sets just layer2's bit and leaves the other 31 alone. With mask 15 and layer2 2,
    // ignoring gives 15 & ~4 = 11, and allowing again gives 11 | 4 = 15.
    mask = ignore ? (mask & ~(1 << layer2)) : (mask | (1 << layer2));
    w->SetLayerMask(layer1, mask);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1, "GetIgnoreLayerCollision") || !ValidLayer(layer2, "GetIgnoreLayerCollision"))
        return false;
    PhysicsWorld2D* w = W();
    // A clear bit means ignored: mask 11 has no bit 4, so layer 2 reports true. Without a world
    // the answer is false, which matches all layers colliding.
    return w && (w->LayerMask(layer1) & (1 << layer2)) == 0;
}

int Physics2D::GetLayerCollisionMask(int layer) {
    // A bad layer yields 0, collides with nothing, whereas a missing world yields all layers.
    if (!ValidLayer(layer, "GetLayerCollisionMask")) return 0;
    PhysicsWorld2D* w = W();
    return w ? w->LayerMask(layer) : AllLayers;
}

void Physics2D::SetLayerCollisionMask(int layer, int mask) {
    if (!ValidLayer(layer, "SetLayerCollisionMask")) return;
    if (PhysicsWorld2D* w = W()) w->SetLayerMask(layer, mask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    // The single pointer serves as a result buffer of size one. It stays null when the query
    // writes nothing, so the returned count is not needed.
    Collider2D* found = nullptr;
    PhysicsWorld2D* w = W();
    if (w)
        w->QueryCircle(point, radius, w->queriesHitTriggers, true, layerMask,
                       std::span<Collider2D*>(&found, 1));
    return found;
}

int Physics2D::OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results,
                                     int layerMask) {
    PhysicsWorld2D* w = W();
    // The literal true switches the layer filter on, so layerMask applies even at its default,
    // which leaves out layer 2.
    return w ? w->QueryCircle(point, radius, w->queriesHitTriggers, true, layerMask, results) : 0;
}

int Physics2D::OverlapCircle(Vector2 point, float radius, const ContactFilter2D& filter,
                             std::span<Collider2D*> results) {
    PhysicsWorld2D* w = W();
    // Here the filter alone decides about triggers and the world's queriesHitTriggers is not
    // consulted. A default-made filter therefore skips triggers even while that setting is true.
    return w ? w->QueryCircle(point, radius, filter.useTriggers, filter.useLayerMask, filter.layerMask,
                              results)
             : 0;
}

int Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, const ContactFilter2D& filter,
                          std::span<Collider2D*> results) {
    PhysicsWorld2D* w = W();
    return w ? w->QueryBox(point, size, angle, filter, results) : 0;
}

int Physics2D::OverlapCollider(const Collider2D* collider, const ContactFilter2D& filter,
                               std::span<Collider2D*> results) {
    // Checked before the world is fetched, so a null collider is logged whether or not a world
    // exists.
    if (!collider) {
        Debug::LogError("Physics2D.OverlapCollider: no collider given; nothing found");
        return 0;
    }
    PhysicsWorld2D* w = W();
    return w ? w->QueryCollider(collider, filter, results) : 0;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    Collider2D* found = nullptr;
    PhysicsWorld2D* w = W();
    if (w) w->QueryPoint(point, w->queriesHitTriggers, layerMask, std::span<Collider2D*>(&found, 1));
    return found;
}

int Physics2D::OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results, int layerMask) {
    PhysicsWorld2D* w = W();
    return w ? w->QueryPoint(point, w->queriesHitTriggers, layerMask, results) : 0;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    PhysicsWorld2D* w = W();
    // The empty hit has a null collider and so tests false, like a miss.
    return w ? w->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

bool Physics2D::dropSolver() {
    PhysicsWorld2D* w = W();
    return w && w->dropSolver();
}

void Physics2D::setDropSolver(bool on) {
    if (PhysicsWorld2D* w = W()) w->SetDropSolver(on);
}

int Physics2D::dropSolverThreads() {
    PhysicsWorld2D* w = W();
    // One stands for the calling thread alone, with no workers.
    return w ? w->dropSolverThreads() : 1;
}

void Physics2D::setDropSolverThreads(int threads) {
    if (PhysicsWorld2D* w = W()) w->SetDropSolverThreads(threads);
}

float Physics2D::unitsPerWorldUnit() {
    return physics2d::kUnitsPerWorldUnit;
}

Physics2D::Stats Physics2D::GetStats() {
    PhysicsWorld2D* w = W();
    return w ? w->GetStats() : Stats{};
}

} // namespace engine

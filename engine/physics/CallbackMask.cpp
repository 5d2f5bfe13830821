#include "engine/physics/CallbackMask.h"

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace engine::physics2d {

#if defined(__GNUC__) && !defined(__clang__)
// GCC can turn a member function bound to an object into the address it would call (its "bound
// member function" extension); two components share an implementation exactly when the addresses match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
namespace {
using CollisionFn = void (*)(Component*, const Collision2D&);
using TriggerFn = void (*)(Component*, Collider2D*);

template <class Fn, class Pmf> bool Overrides(Component* c, Component* plain, Pmf pmf) {
    return reinterpret_cast<Fn>(c->*pmf) != reinterpret_cast<Fn>(plain->*pmf);
}
} // namespace

uint8_t CallbackMask(Component* c, Component* plain) {
    if (!c || !plain) return kAllCallbacks;
    uint8_t m = 0;
    if (Overrides<CollisionFn>(c, plain, &Component::OnCollisionEnter2D)) m |= kCollisionEnter;
    if (Overrides<CollisionFn>(c, plain, &Component::OnCollisionStay2D)) m |= kCollisionStay;
    if (Overrides<CollisionFn>(c, plain, &Component::OnCollisionExit2D)) m |= kCollisionExit;
    if (Overrides<TriggerFn>(c, plain, &Component::OnTriggerEnter2D)) m |= kTriggerEnter;
    if (Overrides<TriggerFn>(c, plain, &Component::OnTriggerStay2D)) m |= kTriggerStay;
    if (Overrides<TriggerFn>(c, plain, &Component::OnTriggerExit2D)) m |= kTriggerExit;
    return m;
}
#pragma GCC diagnostic pop
#else
uint8_t CallbackMask(Component* c, Component* plain) {
    (void)c;
    (void)plain;
    return kAllCallbacks;
}
#endif

} // namespace engine::physics2d

/*
 * Turns trigger callbacks into one flag, counting only colliders whose object carries the water
 * tag.
 */
#include "gameplay/CheckFillIn.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "foundation/Tag.h"

namespace {
bool IsLiquid(engine::Collider2D* other) {
    return other && other->gameObject() && other->gameObject()->CompareTag(Tag::Water);
}
} // namespace

void CheckFillIn::OnEnable() {
    // Leaving drops are the only callback that clears the flag, so a stale true could outlast the
    // liquid.
    _isFill = false;
}

void CheckFillIn::OnDisable() {
    _isFill = false;
}

void CheckFillIn::OnTriggerEnter2D(engine::Collider2D* other) {
    if (IsLiquid(other)) _isFill = true;
}

void CheckFillIn::OnTriggerStay2D(engine::Collider2D* other) {
    if (IsLiquid(other)) _isFill = true;
}

void CheckFillIn::OnTriggerExit2D(engine::Collider2D* other) {
    if (IsLiquid(other)) _isFill = false;
}

/*
 * Filters trigger entries by the entering object's player tag before calling the subscriber; with
 * no subscriber set, nothing happens.
 */
#include "foundation/CheckTriggerWithPlayer.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "foundation/Tag.h"

void CheckTriggerWithPlayer::OnTriggerEnter(engine::Collider* other) {
    if (engine::IsNone(other) || !other->gameObject()) return;
    if (!other->gameObject()->CompareTag(Tag::Player)) return;
    if (OnTriggerWithPlayer) OnTriggerWithPlayer();
}

/*
 * Start fills the steam list with copies of its first entry. Each drop reported against this
 * object is then deactivated, and one idle effect from that list plays at its position.
 */
#include "debug/DeleteTriggerBoundingBox.h"

#include "engine/core/SceneObject.h"

#include "debug/DemoUtil.h"
#include "engine/core/Transform.h"
#include "liquid/MetaballParticleClass.h"

void DeleteTriggerBoundingBox::Start() {
    demo::ReplaceWithCopies(SteamPS);
}

void DeleteTriggerBoundingBox::DeleteOnCollide(engine::SceneObject* drop, engine::SceneObject* other) {
    Delete(drop, other);
}

void DeleteTriggerBoundingBox::Delete(engine::SceneObject* drop, engine::SceneObject* another) {
    if (!drop || another != gameObject()) return;
    if (auto* d = drop->GetComponent<MetaballParticleClass>())
        d->setActive(false);
    else
        drop->SetActive(false);
    // The first idle effect is taken; when all are still playing, the drop vanishes without steam.
    for (auto& steam : SteamPS) {
        if (!steam || steam->isPlaying()) continue;
        steam->transform()->setPosition(drop->transform()->position());
        steam->Play();
        break;
    }
}

/*
 * Start fills the steam list with copies of its first entry. OnCollideLava then alters the water
 * drop and plays one idle effect where the lava drop is.
 */
#include "debug/LavaEvents.h"

#include "engine/core/SceneObject.h"

#include "debug/DemoUtil.h"
#include "engine/core/Transform.h"
#include "foundation/Tag.h"
#include "liquid/MetaballParticleClass.h"

void LavaEvents::Start() {
    demo::ReplaceWithCopies(steamP);
}

void LavaEvents::OnCollideLava(engine::SceneObject* p1, engine::SceneObject* p2) {
    if (!p1 || !p2 || !p1->CompareTag("Metaball_liquid") || !p2->CompareTag(Tag::Player)) return;
    if (auto* drop = p2->GetComponent<MetaballParticleClass>()) {
        if (feverMode) drop->LifeTime = 0.2f;
        drop->SetColor({0.3f, 0.3f, 0.3f, 0.6f});
        drop->SetHighDensity(true);
        drop->SetFreeze(true);
        drop->removeGlow();
    }
    // Runs even if the touched object has no particle component; when every effect is busy, no
    // steam appears.
    for (auto& steam : steamP) {
        if (!steam || steam->isPlaying()) continue;
        steam->transform()->setPosition(p1->transform()->position());
        steam->Play();
        break;
    }
}

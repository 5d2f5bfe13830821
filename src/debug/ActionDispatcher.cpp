/*
 * Reacts to one filled shape, with g1 as the emitter's object and g2 as the shape's. The score
 * rises even when either is null.
 */
#include "debug/ActionDispatcher.h"

#include "engine/core/SceneObject.h"

#include "engine/physics/BoxCollider2D.h"
#include "liquid/Brimflow_Spawner.h"

void ActionDispatcher::Scored(engine::SceneObject* g1, engine::SceneObject* g2) {
    score += 1;
    if (TextScore) TextScore->setText(std::to_string(score));
    if (g1)
        if (auto* e = g1->GetComponent<Brimflow::Brimflow_Spawner>())
            if (Brimflow::Brimflow_Spawner* inst = e->instance ? e->instance.get() : e)
                inst->RestoreCheckingFillShape();
    if (g2)
        if (auto* box = g2->GetComponent<engine::BoxCollider2D>()) box->setEnabled(false);
    if (audio) audio->Play();
    if (confetti) confetti->Play();
}

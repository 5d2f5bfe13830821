/*
 * Moves each plate once per physics step, through its 2D body when it has one, and writes the
 * position to the transform as well. vel and pos are scratch values, overwritten for every plate.
 */
#include "debug/Mover.h"

#include "engine/core/SceneObject.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

void Mover::FixedUpdate() {
    for (auto& plate : Plates) {
        if (!plate) continue;
        auto* body = plate->GetComponent<engine::Rigidbody2D>();
        const engine::Vector2 v = body ? body->velocity() : engine::Vector2{};
        vel = {v.x, v.y, 0};
        pos = plate->transform()->position();
        // A plate at -10.02 jumps to 11 and keeps its body's old velocity for this step.
        if (pos.x <= -10) {
            pos.x = 11;
            if (engine::SceneObject* trigger = plate->FindChild("trigger"))
                if (auto* col = trigger->GetComponent<engine::Collider2D>()) col->setEnabled(true);
        } else {
            vel.x = -speed_Amount;
        }
        if (body) {
            body->setVelocity({vel.x, vel.y});
            body->setPosition({pos.x, pos.y});
        }
        plate->transform()->setPosition(pos);
    }
}

/*
 * Drives a body from the keyboard and pushes it back as drops leave the jets. Update sets canPlay
 * while Up is held, and the Sound routine clears it once a source has started.
 */
#include "debug/ApplyPhysicsForceManager.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

#include "debug/DemoUtil.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::KeyCode;

void ApplyPhysicsForceManager::Start() {
    demo::ReplaceWithCopies(fx);
    StartCoroutine(Sound());
    initPOs = transform()->position();
}

void ApplyPhysicsForceManager::Update() {
    if (!rb) return;
    if (Input::GetKey(KeyCode::LeftArrow)) rb->AddTorque(15);
    if (Input::GetKey(KeyCode::RightArrow)) rb->AddTorque(-15);
    if (Input::GetKey(KeyCode::UpArrow)) {
        if (jet1) jet1->Spawn();
        if (jet2) jet2->Spawn();
        canPlay = true;
    } else {
        if (jet2) jet2->StopSpawning();
        if (jet1) jet1->StopSpawning();
    }
    if (Input::GetKey(KeyCode::R)) {
        transform()->setPosition(initPOs);
        transform()->setLocalEulerAngles({0, 0, 0});
        rb->setVelocity({0, 0});
    }
}

void ApplyPhysicsForceManager::ApplyForceToBody(engine::SceneObject* /*g1*/, engine::SceneObject* g2) {
    if (!rb || !g2) return;
    // The push is opposite to the drop's motion: a drop moving at (0, -10) gives a force of (0,
    // 8).
    if (auto* body = g2->GetComponent<engine::Rigidbody2D>()) rb->AddForce(body->velocity() * -0.8f);
}

engine::Routine ApplyPhysicsForceManager::Sound() {
    for (;;) {
        if (canPlay) {
            co_await engine::Wait::Seconds(0.05f);
            for (auto& s : fx) {
                // If every source is busy, canPlay stays set and the next pass tries again.
                if (!s || s->isPlaying()) continue;
                const float speed = rb ? rb->velocity().sqrMagnitude() : 0.0f;
                // Uses the squared speed: 20 gives 0.002 * 400 = 0.8, while 10 gives 0.2 and is
                // raised to 0.5.
                s->setPitch(std::max(0.002f * speed, 0.5f));
                s->Play();
                canPlay = false;
                break;
            }
        }
        // Yields on idle passes too; without it the loop would never hand control back.
        co_await engine::Wait::NextFrame();
    }
}

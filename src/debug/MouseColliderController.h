#pragma once
// A finger in the liquid: the circle collider is on exactly while the primary button is held.
#include "engine/core/Behaviour.h"
#include "engine/physics/CircleCollider2D.h"

class MouseColliderController : public engine::Behaviour {
    ENGINE_COMPONENT(MouseColliderController)
public:
    engine::Ref<engine::CircleCollider2D> col;

    void Start() override { col = GetComponent<engine::CircleCollider2D>(); }
    void Update() override;
};

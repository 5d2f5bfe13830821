#pragma once
// A 3D button: a press that began on this object's collider and is released over it runs _event.
#include "engine/core/Behaviour.h"
#include "foundation/EditorEvent.h"

class Button3D : public engine::Behaviour {
    ENGINE_COMPONENT(Button3D)
public:
    EditorEvent<> _event;

    void Update() override;
    void OnDisable() override { pressed_ = false; }

private:
    // True when the pointer is over a collider of this object (through the main camera).
    bool PointerOver() const;
    bool pressed_ = false;
};

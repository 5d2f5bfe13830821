#pragma once
// A fill sensor at a glass's fill line (a trigger collider on the same object). It reads full while
// liquid is in it as of the latest physics step: a drop entering or staying sets it, a drop leaving
// clears it even when others remain (the next step's stay report sets it again). Enabling or disabling
// the sensor clears it.
#include "engine/core/Behaviour.h"

namespace engine {
class Collider2D;
}

class CheckFillIn : public engine::Behaviour {
    ENGINE_COMPONENT(CheckFillIn)
public:
    bool IsFill() const { return _isFill; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    bool _isFill = false;
};

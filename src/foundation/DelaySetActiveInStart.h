#pragma once
// Switches another object on a set time after this one starts (scaled time).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

class DelaySetActiveInStart : public engine::Behaviour {
    ENGINE_COMPONENT(DelaySetActiveInStart)
public:
    engine::Ref<engine::SceneObject> _go;
    float _delay = 0.0f;

    void Start() override { Invoke("DelaySetActive", _delay); }
    // Scheduled by name.
    void DelaySetActive() {
        if (_go) _go->SetActive(true);
    }
    bool CallMethodByName(std::string_view method) override {
        if (method != "DelaySetActive") return false;
        DelaySetActive();
        return true;
    }
};

#pragma once
// Hides its own object a set time after each time it is enabled.
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

class HideByTime : public engine::Behaviour {
    ENGINE_COMPONENT(HideByTime)
public:
    float _timeHide = 0.0f;

    void OnEnable() override { Invoke("HideObject", _timeHide); }
    // Scheduled by name.
    void HideObject() { gameObject()->SetActive(false); }
    bool CallMethodByName(std::string_view method) override {
        if (method != "HideObject") return false;
        HideObject();
        return true;
    }

    static void DescribeFields();
};

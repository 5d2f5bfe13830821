#pragma once
// Tells its subscribers when its object's renderer comes into view of some camera and when it leaves
// the view of all of them.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/render/RendererComponent.h"

class VisibleRenderEvent : public engine::Behaviour, public engine::VisibilityListener {
    ENGINE_COMPONENT(VisibleRenderEvent)
public:
    std::function<void()> OnVisible;
    std::function<void()> OnInvisible;

    void OnBecameVisible() override {
        if (OnVisible) OnVisible();
    }
    void OnBecameInvisible() override {
        if (OnInvisible) OnInvisible();
    }
};

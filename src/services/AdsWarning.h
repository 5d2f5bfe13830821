#pragma once
// The loop-ad warning strip: slides in with a countdown "Ads start after : 3s", 2s, 1s, 0s and slides out
// one second after showing 0 (or when the ads service hides it first).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

class AdsWarning : public engine::Behaviour {
    ENGINE_COMPONENT(AdsWarning)
public:
    AdsWarning() = default;
    AdsWarning(const AdsWarning& other)
        : engine::Behaviour(other), _tmpContent(other._tmpContent), _posShow(other._posShow),
          _posHide(other._posHide), _time(other._time) {}

    // Scene data.
    engine::Ref<engine::Text> _tmpContent;
    engine::Vector3 _posShow{0.0f, 0.0f, 0.0f};
    engine::Vector3 _posHide{0.0f, 0.0f, 0.0f};
    float _time = 0.3f;

    void Awake() override;
    void Show();
    void Hide();

private:
    engine::Routine IE_CountDown();
    engine::RectTransform* _rect = nullptr;
};

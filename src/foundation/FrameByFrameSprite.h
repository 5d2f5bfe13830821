#pragma once
// A flipbook: shows its sprites one after another, one every m_timeWait seconds counted in physics
// steps, starting with the second sprite on the first step.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
class SpriteRenderer;
} // namespace engine

class FrameByFrameSprite : public engine::Behaviour {
    ENGINE_COMPONENT(FrameByFrameSprite)
public:
    engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
    float m_timeWait = 0.1f;
    std::vector<std::shared_ptr<engine::Sprite>> m_sprites;
    int m_index = 0;
    float m_time = 0.0f;

    engine::SpriteRenderer* SpriteRenderer() const { return m_spriteRenderer.get(); }
    bool IsVisible() const { return isVisible_; }
    void setIsVisible(bool v) { isVisible_ = v; }
    engine::Vector3 Position() const;

    void Awake() override;
    void FixedUpdate() override;

private:
    bool isVisible_ = false;
};

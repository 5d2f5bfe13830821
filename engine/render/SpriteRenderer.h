#pragma once
// Draws a sprite at its object's transform, tinted, optionally mirrored.
#include <memory>

#include "engine/render/RendererComponent.h"

namespace engine {

class Sprite;

class SpriteRenderer : public RendererComponent {
    ENGINE_COMPONENT(SpriteRenderer)
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    Bounds bounds() const override;
    void Draw(const DrawContext& ctx) override;
};

} // namespace engine

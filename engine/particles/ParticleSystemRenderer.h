#pragma once
// Draws the live particles of the ParticleSystem on the same object as sprites, in the order they were
// emitted, sorted with the other renderers by its sorting layer and order.
#include "engine/render/RendererComponent.h"

namespace engine {

class ParticleSystem;

class ParticleSystemRenderer : public RendererComponent {
    ENGINE_COMPONENT(ParticleSystemRenderer)
public:
    Bounds bounds() const override;
    void Draw(const DrawContext& ctx) override;
    // Particles drawn by the last Draw (tests).
    int drawnParticles() const { return drawn_; }

private:
    ParticleSystem* System() const;
    int drawn_ = 0;
};

} // namespace engine

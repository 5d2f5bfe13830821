#pragma once
// Gives its object's sprite renderer a sprite picked at random from a list when it starts.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
class SpriteRenderer;
} // namespace engine

class RandomSpriteAtStart : public engine::Behaviour {
    ENGINE_COMPONENT(RandomSpriteAtStart)
public:
    // Scene data.
    std::vector<std::shared_ptr<engine::Sprite>> _sprites;

    void Awake() override;
    void Start() override;

    // Re-seeds the picks shared by every instance (tests use it for repeatable runs).
    static void SeedRandom(std::uint32_t seed);

private:
    engine::Ref<engine::SpriteRenderer> _render;
};

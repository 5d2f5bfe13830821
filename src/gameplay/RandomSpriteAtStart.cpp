/*
 * Picks a sprite once per object. Awake finds the renderer and Start makes the pick, leaving the
 * object unchanged with a warning if the renderer or the sprites are missing.
 */
#include "gameplay/RandomSpriteAtStart.h"

#include <random>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace {
std::mt19937& Rng() {
    // Seeded from the system on first use and then shared, so after SeedRandom the picks also
    // depend on the order in which objects start.
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}
} // namespace

void RandomSpriteAtStart::SeedRandom(std::uint32_t seed) {
    Rng().seed(seed);
}

void RandomSpriteAtStart::Awake() {
    _render = GetComponent<engine::SpriteRenderer>();
}

void RandomSpriteAtStart::Start() {
    const std::string name = gameObject() ? gameObject()->name() : std::string();
    if (!_render) {
        engine::Debug::LogWarning("RandomSpriteAtStart on '" + name +
                                  "' has no sprite renderer; nothing to set");
        return;
    }
    if (_sprites.empty()) {
        engine::Debug::LogWarning("RandomSpriteAtStart on '" + name + "' has no sprites; its sprite is kept");
        return;
    }
    // Both bounds are inclusive, hence the minus one; on an empty list it would wrap around to a
    // huge index, so the check above must stay first.
    std::uniform_int_distribution<std::size_t> pick(0, _sprites.size() - 1);
    _render->sprite = _sprites[pick(Rng())];
}

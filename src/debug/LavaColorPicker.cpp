/*
 * Start launches one endless coroutine that waits before each change, so the spawner's own colour
 * lasts for the first 0.1 seconds. An empty list leaves it untouched.
 */
#include "debug/LavaColorPicker.h"

#include "engine/core/SceneObject.h"

#include "engine/core/Random.h"

void LavaColorPicker::Start() {
    StartCoroutine(Pick());
}

engine::Color LavaColorPicker::getColor() const {
    if (Colors.empty()) return engine::Color::white();
    return Colors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Colors.size())))];
}

engine::Routine LavaColorPicker::Pick() {
    for (;;) {
        co_await engine::Wait::Seconds(0.1f);
        if (Spawner && !Colors.empty()) Spawner->FillColor = getColor();
    }
}

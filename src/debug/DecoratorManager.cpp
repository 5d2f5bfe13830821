/*
 * Polls the mouse each frame to start or stop the spawner, and recolours it only on the release
 * frame, so it never changes colour mid-pour.
 */
#include "debug/DecoratorManager.h"

#include "engine/core/SceneObject.h"

#include "engine/core/Random.h"
#include "engine/input/Input.h"

void DecoratorManager::Update() {
    if (!Spawner) return;
    if (engine::Input::GetMouseButton(0))
        Spawner->Spawn();
    else
        Spawner->StopSpawning();
    if (engine::Input::GetMouseButtonUp(0) && !_colors.empty())
        Spawner->FillColor =
            _colors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_colors.size())))];
}

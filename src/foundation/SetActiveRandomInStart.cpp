#include "foundation/SetActiveRandomInStart.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

void SetActiveRandomInStart::Start() {
    // With no objects there is nothing to show.
    if (_objects.empty()) return;
    const auto& pick =
        _objects[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_objects.size())))];
    if (pick) pick->SetActive(true);
}

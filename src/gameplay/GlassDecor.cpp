/*
 * Swaps the decor object of a glass, using the straws type's number directly as the index into the
 * list. The old decor is hidden before the lookup, so a number out of range or an empty entry
 * leaves the glass bare.
 */
#include "gameplay/GlassDecor.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"

void GlassDecor::ChangeStraws(TypeStraws typeStraws) {
    if (engine::SceneObject* shown = _currentDecor.get()) shown->SetActive(false);
    _currentDecor = nullptr;
    const int index = static_cast<int>(typeStraws);
    engine::SceneObject* next =
        index >= 0 && index < static_cast<int>(_goDecors.size()) ? _goDecors[index].get() : nullptr;
    if (!next) {
        engine::Debug::LogError("GlassDecor on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                                "': no decor object for straws type " + std::to_string(index));
        return;
    }
    next->SetActive(true);
    _currentDecor = next;
}

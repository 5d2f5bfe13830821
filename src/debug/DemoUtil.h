#pragma once
// Helpers the demonstration components share.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace demo {

// Entries 1.. of the list become copies of entry 0 (each a copy of its object, beside it); nothing
// happens when entry 0 is missing.
template <class T> void ReplaceWithCopies(std::vector<engine::Ref<T>>& list) {
    if (list.empty() || !list[0]) return;
    engine::SceneObject* original = list[0]->gameObject();
    for (std::size_t i = 1; i < list.size(); ++i) {
        engine::SceneObject* copy = engine::Instantiate(original, original->parent());
        list[i] = copy ? copy->template GetComponent<T>() : nullptr;
    }
}

} // namespace demo

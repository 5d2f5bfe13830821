/*
 * Looks up the element's RectTransform afresh on each call, without caching.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

} // namespace engine

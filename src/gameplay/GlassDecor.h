#pragma once
// The straws and garnishes of one glass: one object per straws type (indexed by its number), of which
// at most one is shown.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "gameplay/TypeStraws.h"

namespace engine {
class SceneObject;
}

class GlassDecor : public engine::Behaviour {
    ENGINE_COMPONENT(GlassDecor)
public:
    // Scene data: the decor objects in straws-type order (28 entries), hidden until chosen.
    std::vector<engine::Ref<engine::SceneObject>> _goDecors;

    // Hides the decor shown, then shows the one of that type.
    void ChangeStraws(TypeStraws typeStraws);
    engine::SceneObject* currentDecor() const { return _currentDecor.get(); }

private:
    engine::Ref<engine::SceneObject> _currentDecor;
};

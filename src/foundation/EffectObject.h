#pragma once
// One configured effect entry: which kind it feeds, the template to copy and how many copies to make.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "foundation/TypeEffect.h"

struct EffectObject {
    std::string Name; // editor label, set to the name of Type by validation
    TypeEffect Type = TypeEffect::Eff_Foot_Player;
    engine::Ref<engine::SceneObject> Obj;
    int CountInit = 0;
};

#pragma once
// Keeps, for each kind of visual effect, a list of pre-made copies under its own object; shows a free
// one at a position, hides it again after a delay, and grows a list by one copy (with a warning) when
// every member is in use.
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/EffectObject.h"
#include "foundation/Singleton.h"

class EffectManager : public Singleton<EffectManager> {
    ENGINE_COMPONENT(EffectManager)
public:
    std::vector<EffectObject> _effects; // the configuration, set with the scene

    void Init();
    // The shown member (none for a kind without any member, which is logged).
    engine::SceneObject* PlayEffect(TypeEffect type, engine::Vector3 pos, float time = 1.5f);
    void HideEffectOne(TypeEffect type);
    void HideEffectAll();
    engine::Routine WatingHideEffect(engine::Ref<engine::SceneObject> obj, float time);

    // The pool of one kind, in creation order (empty when the kind has none).
    std::vector<engine::SceneObject*> Members(TypeEffect type) const;

    void Awake() override;
    void OnValidate() override;

private:
    std::map<TypeEffect, std::vector<engine::Ref<engine::SceneObject>>> _mapper;
};

/*
 * Builds one pool of inactive copies per effect kind when the manager awakes, then serves requests
 * from those pools. The configured entries fill _mapper; playing then takes the first inactive
 * member, or copies the first live one when all are active. A delayed routine or a hide call
 * deactivates a member, which is what makes it free again. The active flag is the only record of
 * use, so Init has to run before effects are played.
 */
#include "foundation/EffectManager.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

using namespace engine;

std::string TypeEffectName(TypeEffect type) {
    switch (type) {
    case TypeEffect::Eff_Foot_Player:
        return "Eff_Foot_Player";
    case TypeEffect::Eff_Collect_Banana:
        return "Eff_Collect_Banana";
    case TypeEffect::Eff_Collect_Chest:
        return "Eff_Collect_Chest";
    case TypeEffect::Eff_Collect_Final_Chest:
        return "Eff_Collect_Final_Chest";
    case TypeEffect::Eff_Collect_Coin:
        return "Eff_Collect_Coin";
    case TypeEffect::Eff_Boss_Colision_Ground:
        return "Eff_Boss_Colision_Ground";
    case TypeEffect::Eff_Win:
        return "Eff_Win";
    }
    // Reached only for a value with no case above; it yields the number as text, so 42 becomes
    // "42".
    return std::to_string(static_cast<int>(type));
}

// Extension::TryParse compares against these strings exactly, so a new kind needs an entry here as
// well as a case in TypeEffectName.
const std::vector<std::pair<std::string_view, TypeEffect>>& EnumNames<TypeEffect>::List() {
    static const std::vector<std::pair<std::string_view, TypeEffect>> list = {
        {"Eff_Foot_Player", TypeEffect::Eff_Foot_Player},
        {"Eff_Collect_Banana", TypeEffect::Eff_Collect_Banana},
        {"Eff_Collect_Chest", TypeEffect::Eff_Collect_Chest},
        {"Eff_Collect_Final_Chest", TypeEffect::Eff_Collect_Final_Chest},
        {"Eff_Collect_Coin", TypeEffect::Eff_Collect_Coin},
        {"Eff_Boss_Colision_Ground", TypeEffect::Eff_Boss_Colision_Ground},
        {"Eff_Win", TypeEffect::Eff_Win}};
    return list;
}

void EffectManager::Awake() {
    Singleton<EffectManager>::Awake();
    // A duplicate is on its way out: it builds no pools of its own.
    if (m_Instance.get() != this) return;
    Init();
}

void EffectManager::OnValidate() {
    for (EffectObject& e : _effects)
        e.Name = TypeEffectName(e.Type);
}

void EffectManager::Init() {
    for (const EffectObject& e : _effects) {
        // Entries of the same kind share one list: counts of 2 and 3 give five members.
        auto& list = _mapper[e.Type];
        if (!e.Obj) {
            if (e.CountInit > 0)
                Debug::LogError("EffectManager: the entry for " + TypeEffectName(e.Type) +
                                " has no effect to copy");
            continue;
        }
        for (int i = 0; i < e.CountInit; ++i) {
            SceneObject* copy = Instantiate(e.Obj.get(), gameObject());
            if (!copy) continue;
            list.push_back(copy);
            // An active member counts as in use, so a new copy must be switched off before it can
            // be lent.
            copy->SetActive(false);
        }
    }
}

SceneObject* EffectManager::PlayEffect(TypeEffect type, Vector3 pos, float time) {
    auto it = _mapper.find(type);
    SceneObject* model = nullptr;
    if (it != _mapper.end()) {
        for (const Ref<SceneObject>& member : it->second) {
            SceneObject* m = member.get();
            if (!m) continue;
            // The first live member is remembered as the template in case no free one turns up.
            if (!model) model = m;
            if (m->activeSelf()) continue;
            m->transform()->setPosition(pos);
            m->SetActive(true);
            // A time of zero starts no timer, so the effect stays until something else hides it.
            if (time != 0.0f) StartCoroutine(WatingHideEffect(m, time));
            return m;
        }
    }
    // Past this check the iterator is valid, because model is only ever set from a list that was
    // found.
    if (!model) {
        Debug::LogError("EffectManager: no effect of kind " + TypeEffectName(type) + " is configured");
        return nullptr;
    }
    Debug::LogWarning("PLEASE ADD MORE POOL: " + TypeEffectName(type));
    SceneObject* copy = Instantiate(model, gameObject());
    if (!copy) return nullptr;
    copy->transform()->setPosition(pos);
    if (time != 0.0f) StartCoroutine(WatingHideEffect(copy, time));
    // The extra copy stays in the pool for good, so later requests can reuse it.
    it->second.push_back(copy);
    return copy;
}

Routine EffectManager::WatingHideEffect(Ref<SceneObject> obj, float time) {
    co_await Wait::Seconds(time);
    // The object may have been destroyed during the wait, so the reference is checked again.
    if (SceneObject* o = obj.get()) o->SetActive(false);
}

void EffectManager::HideEffectOne(TypeEffect type) {
    auto it = _mapper.find(type);
    if (it == _mapper.end()) return;
    for (const Ref<SceneObject>& m : it->second)
        if (m && m->activeSelf()) m->SetActive(false);
}

void EffectManager::HideEffectAll() {
    for (const EffectObject& e : _effects) {
        auto it = _mapper.find(e.Type);
        if (it == _mapper.end()) continue;
        for (const Ref<SceneObject>& m : it->second)
            if (m) m->SetActive(false);
    }
}

// Empty references come back as null, so callers must check each element.
std::vector<SceneObject*> EffectManager::Members(TypeEffect type) const {
    std::vector<SceneObject*> out;
    auto it = _mapper.find(type);
    if (it == _mapper.end()) return out;
    for (const Ref<SceneObject>& m : it->second)
        out.push_back(m.get());
    return out;
}

/*
 * Drives a component's activation and answers owner queries. ActivateComponent runs Awake,
 * registers for updates, then calls OnEnable; DeactivateComponent undoes the last two. The
 * enabledCalled_ flag keeps them paired.
 */
#include "engine/core/Component.h"

#include "engine/core/Behaviour.h"
#include "engine/core/EngineState.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
const std::string kNoTag = "Untagged";
}

// Owner, lifecycle flags and update slot keep their defaults, so a copy starts unattached and not
// yet awoken.
Component::Component(const Component& other) : Object(other) {}

Component::~Component() {
    if (EngineState* s = StateOrNull()) {
        if (updateSlot_ >= 0) s->UnregisterEnabled(this);
    }
}

Transform* Component::transform() const {
    return owner_ ? owner_->transform() : nullptr;
}

const std::string& Component::tag() const {
    return owner_ ? owner_->tag() : kNoTag;
}

bool Component::CompareTag(std::string_view t) const {
    return owner_ && owner_->CompareTag(t);
}

void ActivateComponent(Component* c) {
    if (c->destroyed()) return;
    if (dynamic_cast<Transform*>(c)) return;
    auto life = c->life();
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may destroy the component or deactivate its object, so the separately held life is
        // checked before c is touched again.
        if (!life->target || !c->owner_ || !c->owner_->activeInHierarchy()) return;
    }
    if (c->isBehaviour() && !static_cast<Behaviour*>(c)->enabled()) return;
    if (c->enabledCalled_) return;
    // Set before OnEnable, so a nested activation from that callback returns early.
    c->enabledCalled_ = true;
    State().RegisterEnabled(c);
    c->OnEnable();
}

void DeactivateComponent(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    State().UnregisterEnabled(c);
    c->OnDisable();
}

} // namespace engine

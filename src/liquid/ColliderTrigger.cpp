/*
 * Keeps a list of the tagged objects inside a trigger area and reports through two events whether
 * there are enough of them. Enter and exit callbacks change the list, then pass CheckFilled's
 * answer to Apply. An event fires after each change to the list, even when the answer is the same
 * as before, so listeners must cope with repeats.
 */
#include "liquid/ColliderTrigger.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "liquid/ColliderFiller.h"

using namespace engine;

namespace Brimflow::Extentions {

void ColliderTrigger::EnsureList() {
    _inArea.created = true;
}

void ColliderTrigger::Apply(bool active) {
    if (active)
        onTrue.Invoke();
    else
        onFalse.Invoke();
}

bool ColliderTrigger::CheckFilled() {
    EnsureList();
    const ColliderFiller* filler = colliderFiller.get();
    if (!filler) return false;
    // Counted objects destroyed since they entered no longer count.
    std::erase_if(_inArea.list, [](const Ref<Transform>& t) { return !t; });
    // With 40 inside points, 39 objects give false and 40 give true. A filler that has no points
    // yet counts as filled even with an empty list.
    return static_cast<int>(_inArea.list.size()) >= filler->InsidePointsCount();
}

void ColliderTrigger::Start() {
    EnsureList();
    onFalse.Invoke();
}

bool ColliderTrigger::Counts(const Collider2D* other) const {
    if (IsNone(other) || !other->gameObject()) return false;
    return std::find(tags.begin(), tags.end(), other->gameObject()->tag()) != tags.end();
}

void ColliderTrigger::OnTriggerEnter2D(Collider2D* other) {
    // Nothing is recorded while check is off, so an object that entered then is not in the list
    // and its later exit raises no event.
    if (!check || !Counts(other)) return;
    EnsureList();
    Transform* t = other->transform();
    // The list is keyed by transform, so an object entering with a second collider is not counted
    // twice.
    if (std::find(_inArea.list.begin(), _inArea.list.end(), t) != _inArea.list.end()) return;
    _inArea.list.push_back(t);
    Apply(CheckFilled());
}

void ColliderTrigger::OnTriggerExit2D(Collider2D* other) {
    if (!check || !Counts(other)) return;
    EnsureList();
    Transform* t = other->transform();
    auto it = std::find(_inArea.list.begin(), _inArea.list.end(), t);
    if (it == _inArea.list.end()) return;
    _inArea.list.erase(it);
    Apply(CheckFilled());
}

} // namespace Brimflow::Extentions

/*
 * Keeps the enabled event systems in order of enabling, the last being current, and answers what
 * UI lies under a point by asking the UI module's raycast.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
std::vector<EventSystem*>& List() {
    static std::vector<EventSystem*> list;
    return list;
}
void Remove(EventSystem* e) {
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), e), l.end());
}
} // namespace

// The copy shares the original's pointer source and is not listed until it is enabled.
EventSystem::EventSystem(const EventSystem& o)
    : Behaviour(o), pixelDragThreshold(o.pixelDragThreshold), source_(o.source_) {}

EventSystem::~EventSystem() {
    Remove(this);
}

void EventSystem::OnEnable() {
    // Removing first avoids a duplicate and moves a system enabled again to the back, which makes
    // it current.
    Remove(this);
    List().push_back(this);
}

void EventSystem::OnDisable() {
    Remove(this);
}

EventSystem* EventSystem::current() {
    // When the current one is disabled, the one enabled before it takes over.
    return List().empty() ? nullptr : List().back();
}

SceneObject* EventSystem::RaycastTop(Vector2 screen) const {
    UISystem* ui = UISystem::Find();
    if (!ui) return nullptr;
    Graphic* g = ui->Raycast(screen);
    return g ? g->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    UISystem* ui = UISystem::Find();
    Vector2 p;
    if (!ui || !ui->PointerPosition(pointerId, p)) return false;
    return ui->Raycast(p) != nullptr;
}

} // namespace engine

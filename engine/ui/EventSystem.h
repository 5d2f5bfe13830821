#pragma once
// Pointer handling for the UI. While an enabled EventSystem exists, the UI module reads the pointers
// every frame (step 1, after input), finds the top-most raycast target under each and sends the press,
// release, click and drag events (see PointerHandlers.h).
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class SceneObject;
class PointerSource;

class EventSystem : public Behaviour {
    ENGINE_COMPONENT(EventSystem)
public:
    EventSystem() = default;
    EventSystem(const EventSystem& other);
    ~EventSystem() override;
    void OnEnable() override;
    void OnDisable() override;

    // Pixels a pointer must move before a press becomes a drag.
    float pixelDragThreshold = 10.0f;

    // The enabled event system (the most recently enabled), or null.
    static EventSystem* current();

    // Whether the pointer (-1 the mouse, else a touch id) is over a UI raycast target.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The top-most raycast target's object at a screen point, or null.
    SceneObject* RaycastTop(Vector2 screen) const;

    // Where pointers come from; null: the mouse (and touches, which SDL also reports as the mouse).
    void SetPointerSource(std::shared_ptr<PointerSource> source) { source_ = std::move(source); }
    PointerSource* pointerSource() const { return source_.get(); }

private:
    std::shared_ptr<PointerSource> source_;
};

} // namespace engine

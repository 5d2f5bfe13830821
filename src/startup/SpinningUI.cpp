/*
 * Turns the element about its z axis by speed times frame time, so 200 degrees a second over a
 * 0.02 s frame gives 4 degrees.
 */
#include "startup/SpinningUI.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

void SpinningUI::Awake() {
    rectComponent = GetComponent<engine::RectTransform>();
}

void SpinningUI::Update() {
    engine::RectTransform* rect = rectComponent.get();
    if (!rect) return;
    rect->transform()->Rotate({0.0f, 0.0f, rotateSpeed * engine::Time::deltaTime()});
}

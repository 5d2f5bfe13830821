/*
 * Notes the time of enabling, then deactivates the object once button 0 is held after the delay.
 */
#include "foundation/HideByTouchScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

using namespace engine;

void HideByTouchScreen::OnEnable() {
    _timeActive = Time::time();
}

void HideByTouchScreen::Update() {
    if (Input::GetMouseButton(0) && Time::time() > _timeActive + _timeCheckAfterEnable)
        gameObject()->SetActive(false);
}

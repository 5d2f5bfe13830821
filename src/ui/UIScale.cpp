/*
 * Runs Show and Hide as one scale tween with its ends swapped. It works on the transform, so it
 * does not need the layout rectangle.
 */
#include "ui/UIScale.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void UIScale::Awake() {
    m_curTrf = GetComponent<engine::RectTransform>();
}

void UIScale::OnDisable() {
    m_tweener.Kill(false);
}

void UIScale::Show() {
    Play(_hidePos, _showPos);
}

void UIScale::Hide() {
    Play(_showPos, _hidePos);
}

void UIScale::Play(engine::Vector3 from, engine::Vector3 to) {
    if (!CanPlay()) return;
    m_tweener = engine::Tweens::Scale(transform(), to, m_duration).SetEase(_ease);
    // Overrides the current scale as the starting point.
    m_tweener.ChangeStartValue(from);
    m_tweener.ChangeEndValue(to);
    m_tweener.Play();
}

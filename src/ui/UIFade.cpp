/*
 * Takes the image once on waking and tweens its colour; without an image Show returns before a
 * tween is made.
 */
#include "ui/UIFade.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

void UIFade::Awake() {
    m_curImg = GetComponent<engine::Image>();
    if (!m_curImg)
        engine::Debug::LogWarning("UIFade on '" + gameObject()->name() + "' has no Image; it never fades");
}

void UIFade::OnDisable() {
    m_tweener.Kill(false);
}

void UIFade::Show() {
    if (!CanPlay()) return;
    engine::Image* img = m_curImg.get();
    if (!img) return;
    m_tweener = engine::UITweens::Color(img, _showValue, m_duration).SetEase(_ease);
    // After an earlier fade the image already has the shown colour, so without a set start a
    // second Show would fade from shown to shown.
    m_tweener.ChangeStartValue(_hideValue);
}

void UIFade::Hide() {}

/*
 * Turns Show and Hide into one slide with the two positions swapped. It needs the rectangle found
 * on waking and an active object; otherwise no tween starts.
 */
#include "ui/UIMove.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

void UIMove::Awake() {
    m_curTrf = GetComponent<engine::RectTransform>();
    if (!m_curTrf)
        engine::Debug::LogWarning("UIMove on '" + gameObject()->name() +
                                  "' has no RectTransform; it stays put");
}

void UIMove::Show() {
    Slide(_hidePos, _showPos);
}

void UIMove::Hide() {
    Slide(_showPos, _hidePos);
}

void UIMove::Slide(engine::Vector3 from, engine::Vector3 to) {
    if (!CanPlay()) return;
    engine::RectTransform* rt = m_curTrf.get();
    if (!rt) return;
    m_tweener = engine::UITweens::AnchorPos3D(rt, to, m_duration).SetEase(_ease);
    // Without a set start the slide would begin wherever an earlier one left the rectangle.
    m_tweener.ChangeStartValue(from);
    m_tweener.ChangeEndValue(to);
    m_tweener.Play();
}

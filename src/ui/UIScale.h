#pragma once
// Scales its element between a hidden and a shown scale. Every Show jumps to the hidden scale first and
// grows to the shown one; Hide mirrors it. Switching the element off kills its latest tween where it is.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "ui/UIElementAnim.h"

namespace engine {
class RectTransform;
}

class UIScale : public UIElementAnim {
    ENGINE_COMPONENT(UIScale)
public:
    // Scene data: scales of the element's transform.
    engine::Vector3 _hidePos{};
    engine::Vector3 _showPos{1.0f, 1.0f, 1.0f};
    engine::Ease _ease = engine::Ease::Linear;
    // This object's layout rectangle, taken when the element wakes.
    engine::Ref<engine::RectTransform> m_curTrf;

    engine::Vector3 _HidePos() const { return _hidePos; }
    engine::Vector3 _ShowPos() const { return _showPos; }

    void Awake() override;
    void OnDisable() override;
    void Show() override;
    void Hide() override;

private:
    void Play(engine::Vector3 from, engine::Vector3 to);
};

#pragma once
// Slides its element's layout rectangle between a hidden and a shown anchored position. Every Show jumps
// to the hidden position first and slides to the shown one, wherever the element stood; Hide mirrors it.
// Its tween keeps running when the element is switched off.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "ui/UIElementAnim.h"

namespace engine {
class RectTransform;
}

class UIMove : public UIElementAnim {
    ENGINE_COMPONENT(UIMove)
public:
    // Scene data: anchored positions.
    engine::Vector3 _hidePos{};
    engine::Vector3 _showPos{};
    engine::Ease _ease = engine::Ease::Linear;
    // This object's layout rectangle, taken when the element wakes.
    engine::Ref<engine::RectTransform> m_curTrf;

    engine::Vector3 _HidePos() const { return _hidePos; }
    engine::Vector3 _ShowPos() const { return _showPos; }

    void Awake() override;
    void Show() override;
    void Hide() override;

private:
    void Slide(engine::Vector3 from, engine::Vector3 to);
};

#pragma once
// Fades its element's image in from the hidden colour to the shown one on every Show, from the start,
// also after an earlier fade finished or was cut short. Hide does nothing: the image keeps its colour
// and goes with its panel. Switching the element off kills its latest fade where it is.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "ui/UIElementAnim.h"

namespace engine {
class Image;
}

class UIFade : public UIElementAnim {
    ENGINE_COMPONENT(UIFade)
public:
    // Scene data.
    engine::Color _hideValue{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Color _showValue{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ease _ease = engine::Ease::Linear;
    // This object's image, taken when the element wakes.
    engine::Ref<engine::Image> m_curImg;

    void Awake() override;
    void OnDisable() override;
    void Show() override;
    void Hide() override;
};

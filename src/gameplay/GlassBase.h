#pragma once
// One glass object of the scene: its data, the renderers that take the tint, its fill sensors and its
// decor.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "gameplay/TypeStraws.h"

namespace engine {
class SpriteRenderer;
}
class CheckFillIn;
class GlassDecor;
class GlassInfoSO;

class GlassBase : public engine::Behaviour {
    ENGINE_COMPONENT(GlassBase)
public:
    // Scene data.
    GlassInfoSO* _infoSO = nullptr;
    std::vector<engine::Ref<engine::SpriteRenderer>> _renders;
    std::vector<engine::Ref<CheckFillIn>> _fillInCheckers;

    GlassInfoSO* InfoSO() const { return _infoSO; }
    // Found among the glass object's children when it wakes.
    GlassDecor* glassDecor() const;

    // Every tinted renderer takes `color`.
    void ChangeColor(engine::Color color);
    // Every fill sensor reads full (true without sensors).
    bool IsFillIn() const;
    void ChangeStraw(TypeStraws typeStraws);

    void Awake() override;

private:
    engine::Ref<GlassDecor> _glassDecor;
};

/*
 * Passes requests about one glass on to its parts: the tint to the renderers, the straws to the
 * decor found in Awake, and the fill question to the sensors. A reference that has gone null is
 * skipped when tinting but makes the glass read as not full.
 */
#include "gameplay/GlassBase.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/CheckFillIn.h"
#include "gameplay/GlassDecor.h"

void GlassBase::Awake() {
    if (gameObject()) _glassDecor = gameObject()->GetComponentInChildren<GlassDecor>(true);
}

GlassDecor* GlassBase::glassDecor() const {
    return _glassDecor.get();
}

void GlassBase::ChangeColor(engine::Color color) {
    for (const auto& r : _renders)
        if (engine::SpriteRenderer* sr = r.get()) sr->color = color;
}

bool GlassBase::IsFillIn() const {
    for (const auto& c : _fillInCheckers) {
        // A sensor that is gone cannot report liquid.
        const CheckFillIn* sensor = c.get();
        if (!sensor || !sensor->IsFill()) return false;
    }
    return true;
}

void GlassBase::ChangeStraw(TypeStraws typeStraws) {
    if (GlassDecor* decor = _glassDecor.get()) decor->ChangeStraws(typeStraws);
}

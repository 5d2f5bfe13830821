#pragma once
// Where a colour button's emitter pours from. The button sits on the in-game canvas, but its liquid must
// leave from a point of the world above the glass mouth: the spout moves its emitter's object out of the
// button into the world and places it there, the colours side by side, pouring straight down.
//
// For the automatic fill every colour starts at once, so the spouts are stacked instead: each colour's
// spout stands higher than the one before by as far as the drops fall while a colour pours, plus a short
// gap. The colours then reach the glass one after another and settle in layers, the first at the bottom,
// though every emitter pours at the same time.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class PourSpout : public engine::Behaviour {
    ENGINE_COMPONENT(PourSpout)
public:
    // Scene data.
    engine::Ref<engine::SceneObject>
        _worldParent; // the world object the emitters live under (none: the scene root)
    engine::Vector3 _mouth{0.0f, 4.2f, 0.0f}; // world point of the middle colour's spout
    float _spacing = 0.25f;                   // world distance between neighbouring colours' spouts
    float _halfWidth = 0.5f;                  // the outermost spouts stay within this of _mouth.x
    // The automatic fill's stack: how fast the drops fall (they leave at the speed limit and keep it),
    // the pause between one colour's last drop and the next one's first at the glass, and the spouts'
    // spacing across (kept small so every stream enters the narrowest mouth).
    float _fillFallSpeed = 12.0f;
    float _fillLayerGap = 0.1f;
    float _fillSpacing = 0.12f;

    // Moves this object under the world parent, upright at the spout of colour `index` of `count`.
    void Place(int index, int count);
    // The same for the automatic fill's stacked spouts, for a pour of `pourSeconds` per colour.
    void PlaceForFill(int index, int count, float pourSeconds);
    // The world x of colour `index` of `count`.
    float SpoutX(int index, int count) const;
    // The automatic fill's spout of colour `index` of `count`.
    engine::Vector3 FillSpout(int index, int count, float pourSeconds) const;

private:
    void MoveTo(engine::Vector3 at);
};

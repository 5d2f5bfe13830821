#pragma once
// Where a colour button's emitter pours from. The button sits on the in-game canvas, but its liquid must
// leave from a point of the world above the glass mouth: the spout moves its emitter's object out of the
// button into the world and places it there, the colours side by side, pouring straight down.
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

    // Moves this object under the world parent, upright at the spout of colour `index` of `count`.
    void Place(int index, int count);
    // The world x of colour `index` of `count`.
    float SpoutX(int index, int count) const;
};

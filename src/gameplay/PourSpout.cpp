/*
 * Works out a world position for one colour's emitter and moves the emitter there. Place uses a
 * level row of spouts and PlaceForFill a rising stack; both end in MoveTo, which does the
 * reparenting.
 */
#include "gameplay/PourSpout.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

float PourSpout::SpoutX(int index, int count) const {
    if (count <= 1) return _mouth.x;
    // The row is squeezed when it would be too wide. By default 3 colours keep 0.25 and stand at
    // -0.25, 0 and 0.25, while 6 colours get 1.0 / 5 = 0.2 and span -0.5 to 0.5.
    const float spacing = std::min(_spacing, 2.0f * _halfWidth / static_cast<float>(count - 1));
    return _mouth.x + spacing * (static_cast<float>(index) - 0.5f * static_cast<float>(count - 1));
}

engine::Vector3 PourSpout::FillSpout(int index, int count, float pourSeconds) const {
    const float i = static_cast<float>(std::max(0, index));
    // Alternating either side of the axis, so neighbouring streams read apart.
    const float side = index % 2 == 0 ? -1.0f : 1.0f;
    const float x = count <= 1 ? _mouth.x : _mouth.x + side * 0.5f * _fillSpacing;
    // With the defaults and a 0.5 s pour this is 12 * (0.5 + 0.1) = 7.2, so colour 2 stands 14.4
    // above the mouth.
    const float rise = _fillFallSpeed * (std::max(0.0f, pourSeconds) + _fillLayerGap);
    return {x, _mouth.y + i * rise, 0.0f};
}

void PourSpout::Place(int index, int count) {
    MoveTo({SpoutX(index, count), _mouth.y, 0.0f});
}

void PourSpout::PlaceForFill(int index, int count, float pourSeconds) {
    MoveTo(FillSpout(index, count, pourSeconds));
}

void PourSpout::MoveTo(engine::Vector3 at) {
    engine::SceneObject* self = gameObject();
    if (!self) return;
    engine::SceneObject* parent = _worldParent.get();
    // Reparenting comes first, so the world rotation and position set below hold whatever the new
    // parent's own placement is.
    if (self->parent() != parent) self->SetParent(parent, false);
    engine::Transform* t = transform();
    t->setRotation(engine::Quaternion::identity());
    t->setLocalScale({1, 1, 1});
    t->setPosition(at);
}

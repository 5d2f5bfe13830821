#include "gameplay/PourSpout.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

float PourSpout::SpoutX(int index, int count) const {
    if (count <= 1) return _mouth.x;
    const float spacing = std::min(_spacing, 2.0f * _halfWidth / static_cast<float>(count - 1));
    return _mouth.x + spacing * (static_cast<float>(index) - 0.5f * static_cast<float>(count - 1));
}

void PourSpout::Place(int index, int count) {
    engine::SceneObject* self = gameObject();
    if (!self) return;
    engine::SceneObject* parent = _worldParent.get();
    if (self->parent() != parent) self->SetParent(parent, false);
    engine::Transform* t = transform();
    t->setRotation(engine::Quaternion::identity());
    t->setLocalScale({1, 1, 1});
    t->setPosition({SpoutX(index, count), _mouth.y, 0.0f});
}

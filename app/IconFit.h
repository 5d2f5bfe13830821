#pragma once
// Fits a tile's icon to its box: pictures of ordinary shape fill the box keeping their proportions, and
// long thin ones (straws) lie across the box's diagonal, so they read at tile size. It follows the
// image's sprite, which the tile changes when it is given an item.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Sprite;
}

namespace app {

class IconFit : public engine::Behaviour {
    ENGINE_COMPONENT(IconFit)
public:
    // Scene data: the box the icon has (canvas units), and how long a picture must be, against its
    // width, to be laid across it.
    engine::Vector2 box{160.0f, 140.0f};
    float longRatio = 3.0f;
    float diagonalAngle = -38.0f; // degrees

    void Fit();
    void LateUpdate() override { Fit(); }

private:
    std::shared_ptr<engine::Sprite> fitted_;
    bool fittedOnce_ = false;
};

} // namespace app

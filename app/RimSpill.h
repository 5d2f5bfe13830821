#pragma once
// Liquid that stands above a glass's rim runs off over its sides. Drops within a few drops of the liquid's
// free surface have too few neighbours to feel its pressure, so a cap a couple of drops high lies on a
// full glass and drains only slowly, where a liquid's own weight pushes what rises above the rim out over
// the edges. Each frame the drops that stand on the glass's top layer (their centres more than a quarter
// of a drop over the rim line) and are not still falling in are pushed outward along the rim line,
// toward the nearer edge, harder the higher they stand. The top layer itself is left still, so a
// brim-full glass comes to rest; so is a side where the glass stands in liquid as high as its rim (a
// tray run full), which would otherwise never come to rest. Gravity turned past the rim's side pushes
// nothing.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Collider2D;
}

namespace app {

class RimSpill : public engine::Behaviour {
    ENGINE_COMPONENT(RimSpill)
public:
    // Scene data, in the glass's own frame: the middle of the rim line, the rim's half width (to the
    // inside of the walls), and one drop across.
    engine::Vector2 rimCentre{0.0f, 0.0f};
    float rimHalfWidth = 0.5f;
    float dropDiameter = 0.2f;

    void FixedUpdate() override;

private:
    std::vector<engine::Collider2D*> found_, beside_;
    bool standsIn_[2] = {false, false}; // each side (left, right) stands in liquid as high as the rim
};

} // namespace app

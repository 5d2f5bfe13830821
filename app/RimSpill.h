#pragma once
// Liquid that stands above a glass's rim runs off over its sides. The drops are hard beads, and a layer
// of beads lies still on a full glass, heaped above the rim, where a liquid's own weight pushes what
// rises above the rim out over the edges. Each frame the drops that stand on the glass's top layer
// (their centres more than half a drop over the rim line) and are not still falling in are pushed
// outward along the rim line, toward the nearer edge, harder the higher they stand, up to one gravity.
// The top layer itself is left still, so a brim-full glass comes to rest. Gravity turned past the rim's
// side pushes nothing.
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
    std::vector<engine::Collider2D*> found_;
};

} // namespace app

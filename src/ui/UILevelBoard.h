#pragma once
// Shows the player's day when it starts: "DAY " and the saved level plus one (a new player is on DAY 1).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class UILevelBoard : public engine::Behaviour {
    ENGINE_COMPONENT(UILevelBoard)
public:
    engine::Ref<engine::Text> _tmpLevel;

    void Start() override;
};

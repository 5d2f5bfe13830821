#pragma once
// Marks a scene that may be started on its own while developing. It does nothing in the game.
#include "engine/core/Behaviour.h"

class EditorColdStartup : public engine::Behaviour {
    ENGINE_COMPONENT(EditorColdStartup)
};

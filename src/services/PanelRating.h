#pragma once
// STAND-IN until the rating panel lands: the game loop asks it after each finished drink whether it
// shows its prompt; it never does.
#include "ui/PanelBase.h"

class PanelRating : public PanelBase {
    ENGINE_COMPONENT(PanelRating)
public:
    bool CheckShow() { return false; }
};

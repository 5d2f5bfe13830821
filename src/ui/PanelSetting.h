#pragma once
// The settings screen: close, reset the glass, or go home (the gameplay scene reloads).
#include "ui/PanelBase.h"

class PanelSetting : public PanelBase {
    ENGINE_COMPONENT(PanelSetting)
public:
    void Close_OnClick();
    void Reset_OnClick();
    void Home_OnClick();
};

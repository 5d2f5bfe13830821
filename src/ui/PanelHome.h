#pragma once
// The home screen: the three mode buttons.
#include "ui/PanelBase.h"

class PanelHome : public PanelBase {
    ENGINE_COMPONENT(PanelHome)
public:
    void Play_OnClick();
    void DIY_OnClick();
    void Buffet_OnClick();
};

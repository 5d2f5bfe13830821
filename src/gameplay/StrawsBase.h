#pragma once
// Labels a straws or garnish object with its data asset.
#include "engine/core/Component.h"

class StrawsInfoSO;

class StrawsBase : public engine::Component {
    ENGINE_COMPONENT(StrawsBase)
public:
    StrawsBase() { DisableFrameCallbacks(); }

    // Scene data.
    StrawsInfoSO* _infoSO = nullptr;

    StrawsInfoSO* InfoSO() const { return _infoSO; }
};

#pragma once
// The scene singleton that pool owners hang off; it has no behaviour of its own.
#include "foundation/Singleton.h"

class PoolManager : public Singleton<PoolManager> {
    ENGINE_COMPONENT(PoolManager)
};

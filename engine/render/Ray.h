#pragma once
// Ray lives with the other value types in the core, so cameras and 3D queries share it.
#include "engine/core/Math.h"

#include "gameplay/WaterController.h"

void WaterController::ClearWater() {}
bool WaterController::IsClearAll() const { return false; }

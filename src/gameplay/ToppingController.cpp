#include "gameplay/ToppingController.h"

void ToppingController::Spawn(TypeTopping) {}
void ToppingController::ClearTopping() {}

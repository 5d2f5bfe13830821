#include <vector>

#include "engine/ui/PointerInput.h"

namespace engine {

// Pointers from the engine's input module.
void CollectInputPointers(std::vector<PointerSample>& /*out*/) {}

} // namespace engine

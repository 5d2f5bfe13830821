#pragma once
// Named sorting layers in drawing order. "Default" (id 0) always exists.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
public:
    struct Layer {
        int id;
        std::string name;
    };
    // Sets the layers, first drawn first. "Default" is kept (appended when missing). Ids of names that
    // existed before stay the same.
    static void SetLayers(const std::vector<std::string>& namesInOrder);
    static const std::vector<Layer>& layers();
    // -1 for an unknown name.
    static int NameToID(std::string_view name);
    // Empty for an unknown id.
    static std::string IDToName(int id);
    // Position in the drawing order (0 for unknown ids, like Default's when nothing else is set).
    static int GetLayerValueFromID(int id);
    static bool IsValid(int id);
};

} // namespace engine

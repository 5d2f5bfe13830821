#pragma once
// A label with an icon behind its text: setting the text moves the icon to _offsetStart plus one
// _spaceOneText per character (counted in 16-bit units), keeping its height and depth.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class Transform;
} // namespace engine

class AlignIconByText : public engine::Behaviour {
    ENGINE_COMPONENT(AlignIconByText)
public:
    engine::Ref<engine::Text> _tmp;
    engine::Ref<engine::Transform> _icon; // optional
    float _offsetStart = 0.0f;
    float _spaceOneText = 0.0f;

    void SetText(const std::string& str);
    // Aligns to the label's current text.
    void Test();

    // Length of UTF-8 text in 16-bit units (characters beyond the basic plane count twice).
    static std::size_t Utf16Length(const std::string& str);
};

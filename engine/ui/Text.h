#pragma once
// A text label drawn with the font found at start-up, placed in the element's rect by its alignment.
// fontSize is in canvas units (pixels on the 1080 x 1920 reference screen). The rendered text is kept
// until the text, size or wrapping changes; colour changes cost nothing.
#include <string>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    float fontSize = 40.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Wrap lines at the rect's width.
    bool wrap = true;

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    // Size of the text on one line, in canvas units.
    Vector2 preferredSize() const;
    // Times the text has been rendered (tests check the cache).
    int renderCount() const { return cache_.renders(); }

    void DrawGraphic(const UIDrawContext& ctx) override;

private:
    std::string text_;
    TextTexture cache_;
};

} // namespace engine

/*
 * Builds UI pieces on scene objects for the scene builders and keeps no state between calls. The
 * rect helpers reuse an object's RectTransform or add one, so calling them again lays the same
 * rect out anew, while the image and text helpers add a component on each call. UiButton combines
 * them on a new child and turns pointer catching, which UiImage switches off, back on for the
 * face.
 */
#include "UiBuild.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

// Leaves the anchors as it finds them, so the position counts from wherever they already are.
engine::RectTransform* UiRect(SceneObject* o, Vector2 position, Vector2 size) {
    auto* rt = o->GetComponent<engine::RectTransform>();
    if (!rt) rt = o->AddComponent<engine::RectTransform>();
    rt->sizeDelta = size;
    rt->setAnchoredPosition(position);
    return rt;
}

engine::RectTransform* UiRectAnchored(SceneObject* o, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rt = UiRect(o, position, size);
    rt->anchorMin = anchor;
    rt->anchorMax = anchor;
    // Set again now that the anchors are final: UiRect placed the rect against the old ones.
    rt->setAnchoredPosition(position);
    return rt;
}

engine::RectTransform* StretchedRect(SceneObject* o, float inset) {
    auto* rt = o->GetComponent<engine::RectTransform>();
    if (!rt) rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = {0.0f, 0.0f};
    rt->anchorMax = {1.0f, 1.0f};
    // Offsets are measured from the anchors, so they follow them. The upper one is negative to
    // point inward: an inset of 20 in a 400 x 300 parent leaves 360 x 260.
    rt->setOffsetMin({inset, inset});
    rt->setOffsetMax({-inset, -inset});
    return rt;
}

engine::Image* UiImage(SceneObject* o, const char* sprite, Color color) {
    auto* image = o->AddComponent<engine::Image>();
    if (sprite) image->sprite = engine::Sprite::Load(sprite);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

engine::Text* UiText(SceneObject* o, std::string text, float size, Color color) {
    auto* label = o->AddComponent<engine::Text>();
    label->setText(std::move(text));
    label->fontSize = size;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->wrap = false;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

engine::Button* UiButton(SceneObject* parent, const std::string& name, Vector2 position, Vector2 size,
                         const char* face, std::function<void()> onClick, const char* icon, float iconScale,
                         Color faceColor) {
    SceneObject* o = SceneObject::Create(name, parent);
    UiRect(o, position, size);
    engine::Image* image = UiImage(o, face, faceColor);
    image->raycastTarget = true;
    auto* button = o->AddComponent<engine::Button>();
    button->targetGraphic = image;
    // An empty function is not added, since calling one throws.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    if (icon) {
        SceneObject* glyph = SceneObject::Create("Icon", o);
        // A square taken from the button's height alone: 300 x 120 at 0.75 gives 90 x 90, and
        // preserveAspect keeps the picture's proportions inside it.
        UiRect(glyph, {0.0f, 0.0f}, {size.y * iconScale, size.y * iconScale});
        UiImage(glyph, icon)->preserveAspect = true;
    }
    return button;
}

Color InkColor() {
    return Color::FromBytes(0x4A, 0x1F, 0x3D);
}

} // namespace app

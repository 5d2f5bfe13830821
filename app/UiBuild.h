#pragma once
// Small helpers for scene builders that lay out UI (canvas units: 1080 x 1920 on the reference screen,
// y up, origin at the parent's centre unless anchored elsewhere).
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace engine

namespace app {

engine::RectTransform* UiRect(engine::SceneObject* o, engine::Vector2 position, engine::Vector2 size);
// Anchored at a point of the parent (0..1 each way), positioned from there.
engine::RectTransform* UiRectAnchored(engine::SceneObject* o, engine::Vector2 anchor,
                                      engine::Vector2 position, engine::Vector2 size);
engine::RectTransform* StretchedRect(engine::SceneObject* o, float inset = 0.0f);
// An image that does not catch the pointer (decoration).
engine::Image* UiImage(engine::SceneObject* o, const char* sprite,
                       engine::Color color = engine::Color::white());
engine::Text* UiText(engine::SceneObject* o, std::string text, float size, engine::Color color);

// A child object with a rect, an image (the button's face, catching the pointer) and a button whose click
// runs `onClick`. `icon`, when given, is drawn centred on the face at `iconScale` of its size.
engine::Button* UiButton(engine::SceneObject* parent, const std::string& name, engine::Vector2 position,
                         engine::Vector2 size, const char* face, std::function<void()> onClick,
                         const char* icon = nullptr, float iconScale = 0.75f,
                         engine::Color faceColor = engine::Color::white());

// The game's ink: the dark plum of outlines and labels.
engine::Color InkColor();

} // namespace app

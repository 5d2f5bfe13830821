#pragma once
// Internal: the 2D placement of UI objects in canvas space (origin at the canvas centre, y up).
#include "engine/render/DrawContext.h"

namespace engine {

class SceneObject;
class Canvas;

namespace ui {
// Canvas-space mapping of the object's local x/y plane (identity for the canvas object itself).
PixelAffine CanvasAffine(const SceneObject* o);
// The object's own part: translation to its pivot place, then its Transform's rotation and scale.
PixelAffine LocalAffine(const SceneObject* o);
// The same with the pivot place already known.
PixelAffine LocalAffine(const SceneObject* o, Vector2 pivotPosition);
// Inverse of an affine map (identity when singular).
PixelAffine Inverse(const PixelAffine& m);
// Canvas space to screen pixels of the current target (SDL style: y down).
PixelAffine CanvasToPixels(const Canvas& c);
// The root canvas of an object (nearest Canvas up the parents, the object included).
Canvas* FindCanvas(const SceneObject* o);
} // namespace ui

} // namespace engine

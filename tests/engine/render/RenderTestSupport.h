#pragma once
// The render tests' fixture: the shared headless-rendering fixture with a camera and squares to draw.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/RenderedImages.h"

namespace rt {

class RenderTest : public test_support::HeadlessRenderTest {
protected:
    // A camera at z = -10 looking at the origin; orthographic size 5 (10 world units tall).
    engine::Camera* MakeCamera(const std::string& name = "Main Camera", float size = 5.0f) {
        auto* o = engine::SceneObject::Create(name);
        o->setTag("MainCamera");
        o->transform()->setPosition({0, 0, -10});
        auto* cam = o->AddComponent<engine::Camera>();
        cam->orthographicSize = size;
        cam->backgroundColor = engine::Color::black();
        return cam;
    }

    // A sprite of a solid square `units` wide, tinted.
    engine::SpriteRenderer* MakeSquare(engine::Vector3 pos, engine::Color color, float units = 1.0f,
                                       const std::string& name = "Square") {
        auto* o = engine::SceneObject::Create(name);
        o->transform()->setPosition(pos);
        auto* sr = o->AddComponent<engine::SpriteRenderer>();
        sr->sprite = engine::Sprite::Load("sprites/square.svg", 64.0f / units);
        sr->color = color;
        return sr;
    }
};

inline bool Near(engine::Color32 a, engine::Color32 b, int tol = 6) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}

// Screen point (origin bottom left) to a pixel of the read-back image (rows from the top).
inline engine::Color32 PixelAt(const engine::PixelImage& img, float sx, float sy) {
    int x = static_cast<int>(sx), y = img.height() - 1 - static_cast<int>(sy);
    return img.at(std::clamp(x, 0, img.width() - 1), std::clamp(y, 0, img.height() - 1));
}

inline std::string Describe(engine::Color32 c) {
    // Appended piece by piece: GCC 12 warns (wrongly) about "(" + std::to_string(...).
    std::string s("(");
    for (int v : {c.r, c.g, c.b}) {
        s += std::to_string(v);
        s += ',';
    }
    s += std::to_string(c.a);
    s += ')';
    return s;
}

} // namespace rt

#pragma once
// A fresh engine with the renderer module per test; InitDevice() adds headless software rendering.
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

namespace rt {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<engine::Engine>();
        renderer = &engine->Module<engine::Renderer>();
    }
    void TearDown() override { engine.reset(); }

    void InitDevice(int w = 540, int h = 960) { ASSERT_TRUE(renderer->Init(nullptr, w, h)); }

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

    engine::PixelImage Frame() {
        engine->Step();
        engine::PixelImage img;
        EXPECT_TRUE(renderer->ReadScreen(img));
        return img;
    }

    std::unique_ptr<engine::Engine> engine;
    engine::Renderer* renderer = nullptr;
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
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

} // namespace rt

#pragma once
// The shared headless-rendering fixture with the UI module, one canvas and an event system fed by a
// scripted pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "support/RenderedImages.h"

namespace uit {

class UITest : public test_support::HeadlessRenderTest {
protected:
    void SetUp() override {
        HeadlessRenderTest::SetUp();
        ui = &engine->Module<engine::UISystem>();
        auto* co = engine::SceneObject::Create("Canvas");
        canvas = co->AddComponent<engine::Canvas>();
        auto* es = engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        pointer = std::make_shared<engine::ScriptedPointer>();
        es->SetPointerSource(pointer);
        events = es;
    }
    // An element under `parent` (the canvas when null): centred anchors, size in canvas units.
    engine::RectTransform* Element(const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                                   engine::SceneObject* parent = nullptr) {
        auto* o = engine::SceneObject::Create(name, parent ? parent : canvas->gameObject());
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->sizeDelta = size;
        rt->setAnchoredPosition(pos);
        return rt;
    }
    engine::Image* ImageElement(const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                                engine::Color color, engine::SceneObject* parent = nullptr) {
        auto* img = Element(name, pos, size, parent)->gameObject()->AddComponent<engine::Image>();
        img->color = color;
        return img;
    }

    // Canvas point (origin at the centre, 1080 x 1920 units) as a screen point.
    engine::Vector2 Screen(engine::Vector2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }
    void Tap(engine::Vector2 canvasPoint) {
        pointer->Tap(Screen(canvasPoint));
        engine->RunFrames(2);
    }

    // The pixel at a canvas point.
    engine::Color32 At(const engine::PixelImage& img, engine::Vector2 canvasPoint) const {
        engine::Vector2 s = Screen(canvasPoint);
        int x = std::clamp(static_cast<int>(s.x), 0, img.width() - 1);
        int y = std::clamp(img.height() - 1 - static_cast<int>(s.y), 0, img.height() - 1);
        return img.at(x, y);
    }

    engine::UISystem* ui = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
    std::shared_ptr<engine::ScriptedPointer> pointer;
};

inline bool Near(engine::Color32 a, engine::Color32 b, int tol = 8) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

} // namespace uit

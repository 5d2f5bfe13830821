#pragma once
// A headless engine at 60 frames a second with one canvas, and the small panel classes the screen tests
// show and hide.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/PanelBase.h"
#include "ui/UIElementAnim.h"

namespace uitest {

class PanelA : public PanelBase {
    ENGINE_COMPONENT(PanelA)
};
class PanelB : public PanelBase {
    ENGINE_COMPONENT(PanelB)
};
class PanelC : public PanelBase {
    ENGINE_COMPONENT(PanelC)
};
// Registered under its own name, not its base's.
class PanelADerived : public PanelA {
    ENGINE_COMPONENT(PanelADerived)
};
// Never placed in any scene.
class PanelNowhere : public PanelBase {
    ENGINE_COMPONENT(PanelNowhere)
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::ClearRecent();
        engine = std::make_unique<engine::Engine>();
        engine->setFrameDelta(1.0 / 60.0);
        canvas = engine::SceneObject::Create("Canvas")->AddComponent<engine::Canvas>();
    }
    void TearDown() override { engine.reset(); }

    void Frames(int n) { engine->RunFrames(n); }

    // A UI object with a layout rectangle under `parent` (the canvas when null).
    engine::SceneObject* UiObject(const std::string& name, engine::SceneObject* parent = nullptr) {
        auto* o = engine::SceneObject::Create(name, parent ? parent : canvas->gameObject());
        o->AddComponent<engine::RectTransform>();
        return o;
    }
    template <class E>
    E* Element(engine::SceneObject* parent, float duration, const std::string& name = "Element") {
        auto* e = UiObject(name, parent)->AddComponent<E>();
        e->m_duration = duration;
        return e;
    }

    std::unique_ptr<engine::Engine> engine;
    engine::Canvas* canvas = nullptr;
};

// Recent log lines of that level that read exactly `text`.
inline int Lines(engine::LogLevel level, std::string_view text) {
    int n = 0;
    for (const auto& e : engine::Debug::Recent())
        if (e.level == level && e.text == text) ++n;
    return n;
}

} // namespace uitest

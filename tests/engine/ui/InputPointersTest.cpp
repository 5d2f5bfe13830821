// Without a scripted pointer the event system takes its pointers from the input module.
#include "UITestSupport.h"

#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"

using namespace engine;

// Follows a tap from scripted input through the input module and the event system to a button's
// click listener, on an engine built by hand instead of by the UI fixture.
TEST(InputPointers, ATapFromTheInputModuleClicksAButton) {
    Engine engine;
    engine.Module<InputModule>();
    auto& renderer = engine.Module<Renderer>();
    ASSERT_TRUE(renderer.Init(nullptr, 540, 960));
    engine.Module<UISystem>();
    // Takes the size from Screen, so it comes after the renderer is initialised at 540 by 960.
    Input::SetScreenSize(Screen::width(), Screen::height());
    auto* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* o = SceneObject::Create("Button", canvas->gameObject());
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = {400, 200};
    o->AddComponent<Image>();
    auto* button = o->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    ScriptedInput::Tap(canvas->CanvasToScreen({0, 0}));
    engine.RunFrames(4);
    EXPECT_EQ(clicks, 1);
    // The button reaches 200 by 100 units from the centre, so this point misses it on both axes
    // and the count stays at 1.
    ScriptedInput::Tap(canvas->CanvasToScreen({450, 800})); // outside the button
    engine.RunFrames(4);
    EXPECT_EQ(clicks, 1);
}

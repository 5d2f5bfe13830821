/*
 * Builds a small scene with a camera and a full-size board of text labels driven by
 * ServicesDebugView, and registers its builder under the scene's name. The builder creates no
 * services itself; the board only displays those already running.
 */
#include "ServicesDevScene.h"

#include <string>

#include "ServicesDebugView.h"
#include "UiBuild.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace app {

void BuildServicesDevScene(engine::Scene& scene) {
    using engine::SceneObject;
    // The services object was made with the game's content, before this scene (RegisterGameContent).
    SceneObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->transform()->setPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = engine::Color::FromBytes(0xfb, 0xe8, 0xd6);

    SceneObject* canvas = scene.CreateObject("ServicesCanvas");
    canvas->AddComponent<engine::Canvas>();
    SceneObject* board = SceneObject::Create("Board", canvas);
    StretchedRect(board);
    auto* view = board->AddComponent<ServicesDebugView>();
    // More rows than the 29 lines Describe can return, so nothing is cut off.
    constexpr int kLines = 36;
    constexpr float kLineHeight = 50.0f;
    for (int i = 0; i < kLines; ++i) {
        SceneObject* line = SceneObject::Create("Line" + std::to_string(i), board);
        // Row 0 lies 60 below the top edge and row 35 lies 1810 below it.
        UiRectAnchored(line, {0.5f, 1.0f}, {0.0f, -60.0f - kLineHeight * static_cast<float>(i)},
                       {1000.0f, kLineHeight});
        engine::Text* text = UiText(line, "", 34.0f, InkColor());
        text->alignment = engine::TextAnchor::MiddleLeft;
        // A wrapped line would spill over the next row, which starts right below.
        text->wrap = false;
        // The view fills its labels by index, so the order of pushing is the order on screen.
        view->lines.push_back(text);
    }
}

// Must run before the scene is requested by name.
void RegisterServicesDevScene() {
    engine::SceneManager::RegisterBuilder(kServicesDevSceneName,
                                          [](engine::Scene& s) { BuildServicesDevScene(s); });
}

} // namespace app

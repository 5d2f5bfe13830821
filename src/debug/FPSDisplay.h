#pragma once
// The development overlay: the smoothed frame rate, the quality level, the camera, screen and
// resolution sizes taken at start, and a "Reload" button that restarts the game from its first scene.
// Drawn by the overlay GUI over everything; with m_showDebug off it draws nothing and measures nothing.
//
// F1 switches a persistent copy on and off in any scene (ToggleOverlay); development scenes add one
// when their overlay flag is set (AddOverlay). Both come with the asset events panel under the Reload
// button (AssetEventsOverlay), shown while the overlay is on.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/OverlayGUI.h"

namespace engine {
class Scene;
}

class FPSDisplay : public engine::Behaviour, public engine::OverlayDrawer {
    ENGINE_COMPONENT(FPSDisplay)
public:
    FPSDisplay() = default;
    FPSDisplay(const FPSDisplay& o)
        : engine::Behaviour(o), engine::OverlayDrawer(), m_showDebug(o.m_showDebug),
          m_showReload(o.m_showReload), m_showFPS(o.m_showFPS), m_showQuality(o.m_showQuality),
          m_showCameraSize(o.m_showCameraSize), m_showScreenSize(o.m_showScreenSize),
          m_showResolutionSize(o.m_showResolutionSize) {}
    ~FPSDisplay() override;

    bool m_showDebug = true;
    bool m_showReload = true;
    bool m_showFPS = true;
    bool m_showQuality = true;
    bool m_showCameraSize = true;
    bool m_showScreenSize = true;
    bool m_showResolutionSize = true;
    float m_deltaTime = 0.0f;
    std::string m_qualityName;
    engine::Vector2 m_screen;
    engine::Vector2 m_camera;
    std::string m_resolution;
    engine::Rect m_rect;
    engine::Rect m_rect1;
    engine::GUIStyle m_style;
    engine::GUIStyle m_style1;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

    // The label's text as the next pass draws it.
    std::string Text() const;
    // The "Reload" button's action: the first scene of the build list replaces every loaded scene.
    void Reload();
    // Times Reload ran.
    int reloads() const { return reloads_; }

    // The persistent overlay F1 switches: made (on) the first time, then on and off.
    static FPSDisplay* ToggleOverlay();
    static FPSDisplay* persistentOverlay();
    // A development scene's overlay, when its flag is set.
    static FPSDisplay* AddOverlay(engine::Scene& scene, bool show);

private:
    int reloads_ = 0;
};

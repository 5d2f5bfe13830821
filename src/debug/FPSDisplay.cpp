/*
 * Smooths the frame time in Update and turns it into text when the overlay GUI calls OnGUI, which
 * also handles the reload button. The sizes, quality name and layout are taken once in Start, so
 * later changes to the window do not reach them. The component is a registered drawer only while
 * enabled, whereas m_showDebug merely silences it. ToggleOverlay and AddOverlay both put the asset
 * events panel on the same object.
 */
#include "debug/FPSDisplay.h"

#include "debug/AssetEventsOverlay.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {
// Set only by ToggleOverlay, so an overlay made by AddOverlay is not found or switched through it.
engine::Ref<FPSDisplay> g_persistent;

std::string Fixed1(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", static_cast<double>(v));
    return b;
}
// %g drops trailing zeros: 1920 prints as "1920", where Fixed1 would give "1920.0".
std::string Whole(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
    return b;
}
} // namespace

FPSDisplay::~FPSDisplay() {
    engine::OverlayGUI::RemoveDrawer(this);
}

void FPSDisplay::OnEnable() {
    engine::OverlayGUI::AddDrawer(this);
}
void FPSDisplay::OnDisable() {
    engine::OverlayGUI::RemoveDrawer(this);
}

void FPSDisplay::Start() {
    using engine::Screen;
    m_qualityName = engine::QualitySettings::levelName(engine::QualitySettings::GetQualityLevel());
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    m_screen = {w, h};
    if (engine::Camera* cam = engine::Camera::main())
        m_camera = {static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight())};
    m_resolution = Screen::currentResolutionText();
    // The layout scales with the screen: at 1920 x 1080 the text strip is 32.4 high, the button is
    // 288 by 64.8, and the font size is 32 because that division is in integers.
    m_rect = {0, 0, w, h * 3 / 100};
    m_rect1 = {0, 0, w * 15 / 100, h * 3 / 50};
    m_style.alignment = engine::GUIAlign::UpperRight;
    m_style.fontSize = Screen::height() * 3 / 100;
    m_style.bold = true;
    m_style.textColor = engine::Color(1, 0, 0, 1);
    m_style1.alignment = engine::GUIAlign::UpperLeft;
}

void FPSDisplay::Update() {
    if (!m_showDebug || engine::Time::timeScale() <= 0) return;
    // Moves a tenth of the way towards the newest frame time, so one slow frame barely shows: from
    // 0.020 s, a 0.030 s frame gives 0.021 s. Unscaled time keeps slow motion out of the figure.
    m_deltaTime += (engine::Time::unscaledDeltaTime() - m_deltaTime) * 0.1f;
}

std::string FPSDisplay::Text() const {
    std::string text;
    if (m_showFPS) text += Fixed1(1.0f / m_deltaTime) + "fps\n";
    if (m_showQuality) text += "quality " + m_qualityName + "\n";
    if (m_showCameraSize) text += "camera\t= (" + Whole(m_camera.x) + " x " + Whole(m_camera.y) + ")\n";
    if (m_showScreenSize) text += "screen\t= (" + Whole(m_screen.x) + " x " + Whole(m_screen.y) + ")\n";
    if (m_showResolutionSize) text += "resolution \t= (" + m_resolution + ")\n";
    return text;
}

void FPSDisplay::OnGUI() {
    if (!m_showDebug || !isActiveAndEnabled()) return;
    engine::OverlayGUI::Label(m_rect, Text(), m_style);
    if (m_showReload && engine::OverlayGUI::Button(m_rect1, "Reload")) Reload();
}

void FPSDisplay::Reload() {
    // Counted before the check, so a press with an empty build list also raises reloads().
    ++reloads_;
    if (engine::SceneManager::buildList().empty()) {
        engine::Debug::LogWarning("FPSDisplay: no first scene to reload");
        return;
    }
    engine::SceneManager::LoadSceneAsync(0, engine::LoadSceneMode::Single);
}

FPSDisplay* FPSDisplay::persistentOverlay() {
    return g_persistent.get();
}

FPSDisplay* FPSDisplay::ToggleOverlay() {
    if (FPSDisplay* f = g_persistent.get()) {
        // Only the flag flips; the object stays enabled and registered. A newly made overlay skips
        // this branch and starts visible, as m_showDebug defaults to true.
        f->m_showDebug = !f->m_showDebug;
        return f;
    }
    engine::SceneObject* o = engine::SceneObject::Create("DebugOverlay");
    engine::SceneManager::MoveToPersistent(o);
    FPSDisplay* f = o->AddComponent<FPSDisplay>();
    o->AddComponent<AssetEventsOverlay>();
    g_persistent = f;
    return f;
}

FPSDisplay* FPSDisplay::AddOverlay(engine::Scene& scene, bool show) {
    if (!show) return nullptr;
    engine::SceneObject* o = scene.CreateObject("FPSDisplay");
    FPSDisplay* f = o->AddComponent<FPSDisplay>();
    o->AddComponent<AssetEventsOverlay>();
    return f;
}

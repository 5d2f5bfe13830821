#include "engine/render/DebugLines.h"

#include <SDL.h>

#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

struct State : OverlayPass {
    bool enabled = false;
    Color color = Color::white();
    std::vector<DebugLines::Line> lines;
    bool registered = false;
    // Over the scene, under the UI.
    int overlayOrder() const override { return -1000; }
    void DrawOverlay() override { DebugLines::Flush(); }
    // With no lines waiting it draws nothing, so a frame may be noted before it is drawn (and an
    // unchanged one left out); lines are drawn by the first pass, which also clears them.
    bool drawsTwiceSafely() const override { return lines.empty(); }
};

State& S() {
    static State* s = new State();
    if (!s->registered) {
        Registry().overlays.push_back(s);
        s->registered = true;
    }
    return *s;
}

} // namespace

void DebugLines::setEnabled(bool on) {
    S().enabled = on;
    if (!on) S().lines.clear();
}
bool DebugLines::enabled() {
    return S().enabled;
}
void DebugLines::setColor(Color c) {
    S().color = c;
}
Color DebugLines::color() {
    return S().color;
}

void DebugLines::DrawLine(Vector3 from, Vector3 to) {
    State& s = S();
    if (!s.enabled) return;
    if (s.lines.size() > 100000) return; // nobody flushes (no device): keep the memory bounded
    s.lines.push_back({from, to, s.color});
}

const std::vector<DebugLines::Line>& DebugLines::pending() {
    return S().lines;
}

void DebugLines::Flush() {
    State& s = S();
    SDL_Renderer* r = Device().sdl;
    Camera* cam = Camera::main();
    if (r && cam) {
        const float h = static_cast<float>(Screen::height());
        for (const Line& l : s.lines) {
            const Vector3 a = cam->WorldToScreenPoint(l.from), b = cam->WorldToScreenPoint(l.to);
            const Color32 c = Color32::From(l.color);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
            SDL_RenderDrawLineF(r, a.x, h - a.y, b.x, h - b.y);
            SDL_RenderDrawLineF(r, a.x + 1, h - a.y, b.x + 1, h - b.y);
        }
    }
    s.lines.clear();
}

} // namespace engine

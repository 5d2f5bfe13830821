/*
 * Draws labels and buttons over the frame and tests presses against them. RunPass resets the item
 * list, the layout cursor and the text slot counter, calls the drawers, then stores the items as
 * the last pass. Drawers call Label, Button or LayoutButton, which record an item first and draw
 * only with a renderer, so buttons also answer without a device. BlocksPointer reads the stored
 * list rather than the one being built, so its answer does not depend on how far a pass has got.
 */
#include "engine/ui/OverlayGUI.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/input/Input.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// Text textures of the labels, reused in the order the labels are drawn.
std::vector<std::unique_ptr<TextTexture>>& Cache() {
    // Grows to the largest number of texts drawn in one pass and is not shrunk. A text that
    // appears early in a pass shifts the later ones to other slots.
    static std::vector<std::unique_ptr<TextTexture>> cache;
    return cache;
}
std::size_t g_nextText = 0;

std::string Printable(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\t')
            out += "    ";
        else
            out += c;
    }
    return out;
}

void DrawText(SDL_Renderer* r, const Rect& rect, const std::string& text, const GUIStyle& style) {
    if (text.empty() || !Font::available()) return;
    auto& cache = Cache();
    if (g_nextText >= cache.size()) cache.push_back(std::make_unique<TextTexture>());
    TextTexture& tex = *cache[g_nextText++];
    const int px = style.fontSize > 0 ? style.fontSize : OverlayGUI::DefaultFontSize;
    const TextAlign align = style.alignment == GUIAlign::UpperRight ? TextAlign::Right : TextAlign::Left;
    draw::DrawImage img = tex.Image(Printable(text), px, 0, align, Color32::From(style.textColor));
    if (!img) return;
    const float w = static_cast<float>(img.src[2]), h = static_cast<float>(img.src[3]);
    // Right-aligned text ends at the rect's right edge; otherwise only the rect's corner counts,
    // so Button can pass a rect of size 0.
    const float x = style.alignment == GUIAlign::UpperRight ? rect.xMax() - w : rect.x;
    // Quads take y upwards (as the UI's canvases do): flip about the screen's height.
    const float H = static_cast<float>(Screen::height());
    PixelAffine flip;
    flip.d = -1;
    flip.ty = H;
    // With H = 1000, rect.y = 100 and h = 20 the quad spans 880 to 900, which the flip turns back
    // into rows 120 to 100.
    const float y0 = H - (rect.y + h), y1 = H - rect.y;
    draw::ImageQuad(r, img, flip, x, y0, x + w, y1, style.textColor);
    if (style.bold) draw::ImageQuad(r, img, flip, x + 1, y0, x + 1 + w, y1, style.textColor);
}

} // namespace

OverlayGUI::OverlayGUI() {
    // The first call of Get, from whichever method, thus puts the overlay into the render
    // registry.
    Registry().overlays.push_back(this);
}

OverlayGUI& OverlayGUI::Get() {
    // Never destroyed: drawers and the render registry may outlive any order of teardown.
    static OverlayGUI* gui = new OverlayGUI();
    return *gui;
}

// Null and repeated drawers are ignored. The list does not own its drawers, so each must be
// removed before it is destroyed.
void OverlayGUI::AddDrawer(OverlayDrawer* drawer) {
    auto& d = Get().drawers_;
    if (drawer && std::find(d.begin(), d.end(), drawer) == d.end()) d.push_back(drawer);
}

void OverlayGUI::RemoveDrawer(OverlayDrawer* drawer) {
    auto& d = Get().drawers_;
    d.erase(std::remove(d.begin(), d.end(), drawer), d.end());
}

void OverlayGUI::Label(const Rect& rect, const std::string& text, const GUIStyle& style) {
    Get().items_.push_back({rect, text, false});
    if (SDL_Renderer* r = Device().sdl) DrawText(r, rect, text, style);
}

bool OverlayGUI::Button(const Rect& rect, const std::string& text) {
    Get().items_.push_back({rect, text, true});
    if (SDL_Renderer* r = Device().sdl) {
        const PixelAffine id;
        draw::SolidQuad(r, id, rect.x, rect.y, rect.xMax(), rect.yMax(), Color(0.1f, 0.1f, 0.1f, 0.75f));
        draw::SolidQuad(r, id, rect.x + 2, rect.y + 2, rect.xMax() - 2, rect.yMax() - 2,
                        Color(0.35f, 0.35f, 0.35f, 0.85f));
        GUIStyle style;
        // Text takes 60% of the height, kept between 10 and the default 22: a 30 pixel button gets
        // 18, a 40 pixel one 22.
        style.fontSize = std::max(10, std::min(DefaultFontSize, static_cast<int>(rect.height * 0.6f)));
        const int tw = Font::Measure(text, style.fontSize).x;
        const int th = Font::LineHeight(style.fontSize);
        DrawText(r, {rect.x + (rect.width - tw) * 0.5f, rect.y + (rect.height - th) * 0.5f, 0, 0}, text,
                 style);
    }
    if (!Input::GetMouseButtonDown(0)) return false;
    const Vector3 m = Input::mousePosition();
    // The mouse position has y upwards, item rects have y downwards.
    const Vector2 p{m.x, static_cast<float>(Screen::height()) - m.y};
    return rect.Contains(p);
}

bool OverlayGUI::LayoutButton(const std::string& text) {
    OverlayGUI& g = Get();
    const float h = DefaultFontSize * 1.6f;
    const float w = std::max(160.0f, static_cast<float>(Font::Measure(text, DefaultFontSize).x) + 24.0f);
    Rect r{g.layoutX_, g.layoutY_, w, h};
    // Buttons are 35.2 high with a gap of 4, so the second one of a pass starts at y = 47.2.
    g.layoutY_ += h + 4;
    return Button(r, text);
}

void OverlayGUI::BeginLayout(Vector2 topLeft) {
    OverlayGUI& g = Get();
    g.layoutX_ = topLeft.x;
    g.layoutY_ = topLeft.y;
}

bool OverlayGUI::BlocksPointer(Vector2 screenPoint) {
    const Vector2 p{screenPoint.x, static_cast<float>(Screen::height()) - screenPoint.y};
    for (const Item& i : Get().last_)
        if (i.button && i.rect.Contains(p)) return true;
    return false;
}

const std::vector<OverlayGUI::Item>& OverlayGUI::lastPass() {
    return Get().last_;
}

void OverlayGUI::RunPass() {
    OverlayGUI& g = Get();
    g.items_.clear();
    g.layoutX_ = 8;
    g.layoutY_ = 8;
    g_nextText = 0;
    if (SDL_Renderer* r = Device().sdl) SDL_RenderSetClipRect(r, nullptr);
    // A drawer may go away while drawing (a restart unloads its scene).
    const std::vector<OverlayDrawer*> drawers = g.drawers_;
    // Looping over the copy lets OnGUI change the list. The lookup before each call skips drawers
    // removed meanwhile; one added during the pass waits for the next.
    for (OverlayDrawer* d : drawers)
        if (std::find(g.drawers_.begin(), g.drawers_.end(), d) != g.drawers_.end()) d->OnGUI();
    g.last_ = g.items_;
}

} // namespace engine

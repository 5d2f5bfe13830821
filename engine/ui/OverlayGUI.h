#pragma once
// An immediate-mode overlay for development aids: drawers registered here are called once per frame
// after everything else is drawn and lay out labels and buttons in screen pixels (origin top left, y
// down). A button answers true in the pass in which the primary pointer was pressed on it. The overlay
// takes pointer input only where it drew a button in its last pass: presses there do not reach the UI
// below.
//
// Headless runs without a device still call the drawers (RunPass), so what they lay out and press can
// be tested.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

enum class GUIAlign { UpperLeft, UpperRight };

struct GUIStyle {
    GUIAlign alignment = GUIAlign::UpperLeft;
    int fontSize = 0; // 0: the default size
    bool bold = false;
    Color textColor = Color::white();
};

class OverlayDrawer {
public:
    virtual ~OverlayDrawer() = default;
    virtual void OnGUI() = 0;
};

class OverlayGUI : public OverlayPass {
public:
    static constexpr int Order = 100000;
    static OverlayGUI& Get();

    static void AddDrawer(OverlayDrawer* drawer);
    static void RemoveDrawer(OverlayDrawer* drawer);

    // Inside OnGUI.
    static void Label(const Rect& rect, const std::string& text, const GUIStyle& style);
    static bool Button(const Rect& rect, const std::string& text);
    // Buttons stacked one under the other from the top left, each a line high.
    static bool LayoutButton(const std::string& text);
    // Moves the next layout button's top left corner (each pass starts at (8, 8)).
    static void BeginLayout(Vector2 topLeft);

    // True when a button of the last pass covers this screen point (origin bottom left).
    static bool BlocksPointer(Vector2 screenPoint);

    // What the last pass laid out.
    struct Item {
        Rect rect; // screen pixels, origin top left
        std::string text;
        bool button = false;
    };
    static const std::vector<Item>& lastPass();

    // Calls the drawers (drawing only with a device). The renderer calls it after every overlay.
    static void RunPass();

    int overlayOrder() const override { return Order; }
    void DrawOverlay() override { RunPass(); }
    // Drawers answer their buttons while drawing: a pass with any is drawn once, every frame.
    bool drawsTwiceSafely() const override { return drawers_.empty(); }

    static constexpr int DefaultFontSize = 22;

private:
    OverlayGUI();
    std::vector<OverlayDrawer*> drawers_;
    std::vector<Item> items_, last_;
    float layoutX_ = 8;
    float layoutY_ = 8;
};

} // namespace engine

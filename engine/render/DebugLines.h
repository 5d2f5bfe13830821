#pragma once
// A layer of world-space debug lines drawn over the scene through the main camera. Lines are collected
// while it is switched on and drawn (then dropped) after every camera; switched off, nothing is kept.
//
//   engine::DebugLines::setEnabled(true);         // a development scene shows its gizmos
//   engine::DebugLines::setColor(Color::red());
//   engine::DebugLines::DrawLine(a, b);
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class DebugLines {
public:
    struct Line {
        Vector3 from, to;
        Color color;
    };
    static void setEnabled(bool on);
    static bool enabled();
    static void setColor(Color c);
    static Color color();
    static void DrawLine(Vector3 from, Vector3 to);
    // Lines waiting for the next draw.
    static const std::vector<Line>& pending();
    // Draws the pending lines through the main camera and drops them (the renderer's overlay pass).
    static void Flush();
};

} // namespace engine

#pragma once
// The services debug view's board: a column of lines, refreshed a few times a second, with the live
// state of every service the game talks to (what the game would send, and what it was answered).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace app {

class ServicesDebugView : public engine::Behaviour {
    ENGINE_COMPONENT(ServicesDebugView)
public:
    ServicesDebugView() = default;
    ServicesDebugView(const ServicesDebugView& other) : engine::Behaviour(other), lines(other.lines) {}

    // Scene data: the labels, top to bottom.
    std::vector<engine::Ref<engine::Text>> lines;

    void Update() override;
    // The text of the board right now, one entry a line.
    static std::vector<std::string> Describe();

private:
    float sinceRefresh_ = 1.0f;
};

} // namespace app

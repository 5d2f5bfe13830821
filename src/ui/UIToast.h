#pragma once
// A short message strip: Show puts a text up for 2.5 s of game time, replacing any toast still up.
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class Text;
}

class UIToast : public engine::Behaviour {
    ENGINE_COMPONENT(UIToast)
public:
    UIToast() = default;
    // A copy shows nothing yet.
    UIToast(const UIToast& other) : engine::Behaviour(other), _tmpContent(other._tmpContent) {}

    // Scene data.
    engine::Ref<engine::Text> _tmpContent;

    void Show(const std::string& str);

private:
    engine::Task Task_Show(std::string str);
    std::optional<engine::CancellationTokenSource> _cts;
};

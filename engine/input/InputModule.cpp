#include "engine/input/InputModule.h"

#include <SDL.h>

#include "engine/core/Time.h"
#include "engine/input/InputState.h"

namespace engine {

InputModule::InputModule() {
    input_detail::State& s = input_detail::S();
    // A new engine starts with nothing held; queued events (made just before this module) stay.
    auto pending = std::move(s.pending);
    auto scripted = std::move(s.scripted);
    input_detail::Reset();
    s.pending = std::move(pending);
    s.scripted = std::move(scripted);
    s.moduleAlive = true;
}

InputModule::~InputModule() {
    input_detail::State& s = input_detail::S();
    if (s.sensor) {
        SDL_SensorClose(s.sensor);
        s.sensor = nullptr;
    }
    s.moduleAlive = false;
}

void InputModule::OnPollInput() {
    input_detail::Poll(Time::frameCount(), Time::unscaledDeltaTime());
}

} // namespace engine

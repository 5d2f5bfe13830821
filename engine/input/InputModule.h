#pragma once
// Joins the frame loop: at the start of each frame, applies the input queued since the last one.
// Made on first use by HandleSdlEvent and ScriptedInput; the host may make it up front with
// Engine::Module<InputModule>().
#include "engine/core/Engine.h"

namespace engine {

class InputModule final : public EngineModule {
public:
    InputModule();
    ~InputModule() override;
    int order() const override { return -100; }
    void OnPollInput() override;
};

} // namespace engine

#pragma once
// The audio's place in the frame loop. Made by Engine::Module<AudioModule>() (the host at start-up, or the
// first AudioSource to wake): it makes "AudioMixer" assets loadable, starts the output chosen for the run
// unless something started one already, and at the end of every frame lets the frame-clocked backends
// mix that frame's unscaled delta. An output it started is stopped with the engine.
#include "engine/core/Engine.h"

namespace engine {

class AudioModule : public EngineModule {
public:
    AudioModule();
    ~AudioModule() override;
    void OnFrameEnd() override;
    // True when this module started the output (and will stop it).
    bool ownsOutput() const { return ownsOutput_; }

private:
    bool ownsOutput_ = false;
};

} // namespace engine

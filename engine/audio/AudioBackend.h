#pragma once
// What AudioEngine needs of an output backend.
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/audio/AudioEngine.h"

namespace engine::detail {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Answers false with a reason when the output cannot be opened.
    virtual bool Open(const AudioSettings& settings, std::string& reason) = 0;
    virtual void Close() = 0;
    // Frame-clocked backends mix `frames` more frames now; the real-time device ignores this.
    virtual void Advance(int frames) = 0;
    virtual bool frameClocked() const = 0;
    virtual std::vector<float> TakeCaptured() { return {}; }
    virtual std::string file() const { return {}; }
};

// The output format every SDL-driven backend asks for: float stereo at the mix rate, fed by `callback`.
SDL_AudioSpec FloatStereoSpec(const AudioSettings& settings, SDL_AudioCallback callback, void* userdata);

std::unique_ptr<AudioBackend> MakeSilentBackend();
std::unique_ptr<AudioBackend> MakeDeviceBackend();
std::unique_ptr<AudioBackend> MakeDiskBackend();

} // namespace engine::detail

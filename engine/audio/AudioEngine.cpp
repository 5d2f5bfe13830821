#include "engine/audio/AudioEngine.h"

#include <SDL.h>

#include <cmath>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixCore.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

struct EngineState {
    std::unique_ptr<detail::AudioBackend> backend;
    AudioBackendKind kind = AudioBackendKind::Silent;
    int sampleRate = 44100;
    double carry = 0.0; // fraction of a sample not yet mixed
};

EngineState& State() {
    static EngineState state;
    return state;
}

// Keeps each render call small so the scratch buffers stay small even after a long hitch.
constexpr int MaxChunkFrames = 4096;

} // namespace

const char* AudioEngine::BackendName(AudioBackendKind kind) {
    switch (kind) {
    case AudioBackendKind::Silent:
        return "silent";
    case AudioBackendKind::Device:
        return "device";
    case AudioBackendKind::Disk:
        return "disk";
    }
    return "?";
}

AudioBackendKind AudioEngine::ChooseBackend(bool headless) {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    if (driver && SDL_strcasecmp(driver, "disk") == 0) return AudioBackendKind::Disk;
    return headless ? AudioBackendKind::Silent : AudioBackendKind::Device;
}

bool AudioEngine::Start(AudioBackendKind kind, const AudioSettings& settings) {
    Shutdown();
    EngineState& s = State();
    s.sampleRate = settings.sampleRate > 0 ? settings.sampleRate : 44100;
    s.carry = 0.0;
    AudioSettings effective = settings;
    effective.sampleRate = s.sampleRate;
    if (effective.deviceBufferFrames < 64) effective.deviceBufferFrames = 64;
    detail::MixCore::Instance().SetOutputRate(s.sampleRate);
    detail::MixCore::Instance().SetMaxAudibleVoices(settings.maxAudibleVoices);

    std::unique_ptr<detail::AudioBackend> backend;
    switch (kind) {
    case AudioBackendKind::Silent:
        backend = detail::MakeSilentBackend();
        break;
    case AudioBackendKind::Device:
        backend = detail::MakeDeviceBackend();
        break;
    case AudioBackendKind::Disk:
        backend = detail::MakeDiskBackend();
        break;
    }
    std::string reason;
    bool ok = backend->Open(effective, reason);
    if (!ok) {
        Debug::LogWarning(std::string("Audio: cannot open the ") + BackendName(kind) + " output (" + reason +
                          "); using the silent backend");
        kind = AudioBackendKind::Silent;
        backend = detail::MakeSilentBackend();
        backend->Open(effective, reason);
    }
    s.backend = std::move(backend);
    s.kind = kind;
    Debug::Log(std::string("Audio: ") + BackendName(kind) + " output at " + std::to_string(s.sampleRate) +
               " Hz");
    return ok;
}

void AudioEngine::Shutdown() {
    EngineState& s = State();
    if (!s.backend) return;
    s.backend->Close();
    s.backend.reset();
}

bool AudioEngine::running() {
    return State().backend != nullptr;
}
AudioBackendKind AudioEngine::backend() {
    return State().kind;
}
int AudioEngine::sampleRate() {
    return State().sampleRate;
}
bool AudioEngine::frameClocked() {
    return State().backend && State().backend->frameClocked();
}

void AudioEngine::AdvanceFrame(double seconds) {
    EngineState& s = State();
    if (!s.backend || !s.backend->frameClocked() || !(seconds > 0.0)) return;
    const double exact = s.carry + seconds * s.sampleRate;
    // The small bias absorbs rounding in the delta (1/60 s * 44100 is 734.99999...).
    const double whole = std::floor(exact + 1e-6);
    s.carry = exact - whole;
    if (s.carry < 0.0) s.carry = 0.0;
    // A frame longer than a few seconds is a stall (a debugger, a suspended process): mix at most that.
    const double limit = 4.0 * s.sampleRate;
    AdvanceSamples(static_cast<int>(whole < limit ? whole : limit));
}

void AudioEngine::AdvanceSamples(int frames) {
    EngineState& s = State();
    if (!s.backend || !s.backend->frameClocked()) return;
    while (frames > 0) {
        const int chunk = frames < MaxChunkFrames ? frames : MaxChunkFrames;
        s.backend->Advance(chunk);
        frames -= chunk;
    }
}

std::uint64_t AudioEngine::framesMixed() {
    return detail::MixCore::Instance().framesRendered();
}

std::vector<float> AudioEngine::TakeCapturedOutput() {
    return State().backend ? State().backend->TakeCaptured() : std::vector<float>{};
}

std::string AudioEngine::diskFile() {
    return State().backend ? State().backend->file() : std::string{};
}

} // namespace engine

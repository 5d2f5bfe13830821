/*
 * Owns the one running output backend and converts frame time into sample counts for backends that
 * do not run in real time. Start closes any earlier backend, configures the shared MixCore and
 * opens the requested output, or the silent one if that fails. Time then flows from AdvanceFrame
 * through AdvanceTicks, which works out whole samples, to AdvanceSamples, which feeds the backend.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixCore.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct EngineState {
    std::unique_ptr<detail::AudioBackend> backend;
    AudioBackendKind kind = AudioBackendKind::Silent;
    int sampleRate = 44100;
    std::int64_t carry = 0; // ticks x sample rate not yet mixed (less than one sample's worth)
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
    // Checked before headless, so a headless run can still write its mix to a file. The comparison
    // ignores case.
    if (driver && SDL_strcasecmp(driver, "disk") == 0) return AudioBackendKind::Disk;
    return headless ? AudioBackendKind::Silent : AudioBackendKind::Device;
}

bool AudioEngine::Start(AudioBackendKind kind, const AudioSettings& settings) {
    Shutdown();
    EngineState& s = State();
    // This corrected rate must reach the mixer, the backend and the tick conversion alike, or
    // pitch and timing would disagree.
    s.sampleRate = settings.sampleRate > 0 ? settings.sampleRate : 44100;
    s.carry = 0;
    AudioSettings effective = settings;
    effective.sampleRate = s.sampleRate;
    if (effective.deviceBufferFrames < 64) effective.deviceBufferFrames = 64;
    // Configured before Open, since a real-time output may ask for samples as soon as it opens.
    detail::MixCore::Instance().SetOutputRate(s.sampleRate);
    detail::MixCore::Instance().SetMaxAudibleVoices(settings.maxAudibleVoices);
    detail::MixCore::Instance().ResetFramesRendered(); // counted from this start, as the disk file is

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
        // Changed only after the warning has named the output that failed; backend() then reports
        // the one really in use, while ok still tells the caller about the fallback.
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

// Does nothing when no backend is running. The kind and sample rate keep their last values
// afterwards, so use running() to tell whether there is an output.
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
    // The comparison is also false for NaN, which therefore never reaches the conversion.
    if (seconds > 0.0) AdvanceTicks(SecondsToTicks(seconds));
}

void AudioEngine::AdvanceTicks(std::int64_t ticks) {
    EngineState& s = State();
    if (!s.backend || !s.backend->frameClocked() || ticks <= 0) return;
    // A frame longer than a few seconds is a stall (a debugger, a suspended process): mix at most that.
    ticks = std::min<std::int64_t>(ticks, 4 * TicksPerSecond);
    // Ticks divide evenly into samples at the usual rates, so 1/60 s frames give exactly 735 samples.
    s.carry += ticks * s.sampleRate;
    // Dividing by TicksPerSecond gives whole samples, and the remainder stays in carry. If each
    // frame is worth 306.25 samples, three frames mix 306 and the fourth mixes 307, so no time is
    // lost.
    const std::int64_t frames = s.carry / TicksPerSecond;
    s.carry -= frames * TicksPerSecond;
    AdvanceSamples(static_cast<int>(frames));
}

void AudioEngine::AdvanceSamples(int frames) {
    EngineState& s = State();
    if (!s.backend || !s.backend->frameClocked()) return;
    // 10000 frames go out as 4096, 4096 and 1808; zero or a negative count mixes nothing.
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

#pragma once
// Start-up and the output side of the audio: which backend renders the mix, and the frame clock that
// drives the backends that do not run in real time.
//
//  - Device: SDL's audio device in real time; the mix is rendered on SDL's callback thread.
//  - Silent: no device; each frame mixes exactly the frame's (unscaled) delta worth of samples, so
//    playing positions follow the frame clock deterministically. Tests can keep what was mixed.
//  - Disk:   SDL's "disk" driver writing raw samples (32-bit float, stereo, interleaved) to a file, fed
//    frame by frame like Silent, so a test can read back exactly what would have been heard.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class AudioBackendKind { Silent, Device, Disk };

struct AudioSettings {
    int sampleRate = 44100;
    int deviceBufferFrames = 1024;
    int maxAudibleVoices = 32;
    // Silent backend: keep every mixed frame for TakeCapturedOutput().
    bool captureOutput = false;
    // Disk backend: the output file; empty means $SDL_DISKAUDIOFILE, else "sdlaudio.raw".
    std::string diskFile;
};

class AudioEngine {
public:
    // The backend for this run: Disk when SDL_AUDIODRIVER is "disk", Silent when headless, else Device.
    static AudioBackendKind ChooseBackend(bool headless);
    // Starts (or restarts) the output. A device that cannot be opened logs a warning and falls back to
    // Silent, so the game runs on without sound. Answers false when it had to fall back.
    static bool Start(AudioBackendKind kind, const AudioSettings& settings = {});
    // Stops the output; the disk backend first hands everything mixed to the file and closes it.
    static void Shutdown();

    static bool running();
    static AudioBackendKind backend();
    static const char* BackendName(AudioBackendKind kind);
    static int sampleRate();
    // True for Silent and Disk, whose mix advances only through AdvanceFrame.
    static bool frameClocked();

    // Mixes `seconds` worth of output on the frame-clocked backends (a no-op on the real-time device).
    // Fractions of a sample carry over, so 1/60 s frames at 44100 Hz give exactly 735 samples each.
    static void AdvanceFrame(double seconds);
    // The same in the engine's exact time ticks (Time.h); the remainder carries over exactly.
    static void AdvanceTicks(std::int64_t ticks);
    // Mixes an exact number of frames on the frame-clocked backends.
    static void AdvanceSamples(int frames);
    // Frames mixed since the output last started (Start): the disk backend's file holds at least these.
    static std::uint64_t framesMixed();

    // Silent backend with captureOutput: the interleaved stereo frames mixed since the last call.
    static std::vector<float> TakeCapturedOutput();
    // Disk backend: the file being written (read it after Shutdown).
    static std::string diskFile();
};

} // namespace engine

// The output backends: choosing one, SDL's disk driver recording exactly what was mixed (a cross-fade of
// two sources measured in the written file), and the device falling back safely.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<float> ReadFloats(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<float> out;
    float v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v))
        out.push_back(v);
    return out;
}

// Amplitude of the `hz` component in mono samples [from, from + n) (a single-bin DFT).
double ToneAmplitude(const std::vector<float>& mono, std::size_t from, std::size_t n, double hz, int rate) {
    double re = 0, im = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double ph = 2 * kPi * hz * static_cast<double>(i) / rate;
        re += mono[from + i] * std::cos(ph);
        im += mono[from + i] * std::sin(ph);
    }
    return 2 * std::sqrt(re * re + im * im) / static_cast<double>(n);
}

TEST(AudioBackendTest, ChoosesDiskWhenAskedElseSilentHeadlessAndTheDeviceWindowed) {
    const char* saved = SDL_getenv("SDL_AUDIODRIVER");
    const std::string restore = saved ? saved : "";
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(AudioEngine::ChooseBackend(true), AudioBackendKind::Silent);
    EXPECT_EQ(AudioEngine::ChooseBackend(false), AudioBackendKind::Device);
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    EXPECT_EQ(AudioEngine::ChooseBackend(true), AudioBackendKind::Disk);
    EXPECT_EQ(AudioEngine::ChooseBackend(false), AudioBackendKind::Disk);
    SDL_setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
}

// Fades one source out while another fades in, over `length` frames after `start` frames.
class CrossFader : public Behaviour {
    ENGINE_COMPONENT(CrossFader)
public:
    AudioSource* out = nullptr;
    AudioSource* in = nullptr;
    int frame = 0, start = 10, length = 60;
    void Update() override {
        const int f = ++frame - start;
        if (f < 1 || f > length) return;
        out->setVolume(1.0f - static_cast<float>(f) / length);
        in->setVolume(static_cast<float>(f) / length);
    }
};

TEST(AudioBackendTest, DiskOutputHoldsTwoSourcesCrossFading) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("brimful_crossfade_" + std::to_string(getpid()) + ".raw"))
            .string();
    AudioSettings settings;
    settings.diskFile = file;
    ASSERT_TRUE(AudioEngine::Start(AudioBackendKind::Disk, settings));
    ASSERT_EQ(AudioEngine::backend(), AudioBackendKind::Disk);
    EXPECT_TRUE(AudioEngine::frameClocked());

    // Two looping "tracks" of different pitch, both centred, faded by a component in its Update while the
    // engine's frames feed the disk writer. 420 and 660 Hz fit a 1/60 s frame a whole number of times, so
    // each frame's level of each track can be read apart.
    const double hzA = 420, hzB = 660;
    constexpr int FadeFrames = 60;
    const std::size_t totalFrames = 10 + FadeFrames + 10;
    {
        Engine engine;
        SceneObject* obj = SceneObject::Create("music");
        obj->SetActive(false);
        auto* a = obj->AddComponent<AudioSource>();
        auto* b = obj->AddComponent<AudioSource>();
        a->setClip(testing_audio::SineClip(hzA, 0.4f, 44100));
        b->setClip(testing_audio::SineClip(hzB, 0.4f, 44100));
        a->setLoop(true);
        b->setLoop(true);
        b->setVolume(0.0f);
        auto* fader = obj->AddComponent<CrossFader>();
        fader->out = a;
        fader->in = b;
        fader->length = FadeFrames;
        obj->SetActive(true);
        EXPECT_FALSE(engine.Module<AudioModule>().ownsOutput());
        engine.RunFrames(static_cast<int>(totalFrames));
    }
    AudioEngine::Shutdown();

    const std::vector<float> raw = ReadFloats(file);
    std::filesystem::remove(file);
    // SDL may write whole buffers of silence before the device is unpaused; skip them.
    const std::size_t buffer = static_cast<std::size_t>(settings.deviceBufferFrames) * 2;
    std::size_t start = 0;
    while (start + buffer <= raw.size() &&
           std::all_of(raw.begin() + static_cast<std::ptrdiff_t>(start),
                       raw.begin() + static_cast<std::ptrdiff_t>(start + buffer),
                       [](float v) { return v == 0.0f; }))
        start += buffer;
    constexpr std::size_t FrameSamples = 735;
    ASSERT_GE((raw.size() - start) / 2, totalFrames * FrameSamples);
    std::vector<float> left, right;
    for (std::size_t i = start; i + 1 < raw.size(); i += 2) {
        left.push_back(raw[i]);
        right.push_back(raw[i + 1]);
    }
    EXPECT_EQ(left, right); // both tracks are centred

    std::vector<double> levelA, levelB;
    for (std::size_t f = 0; f < totalFrames; ++f) {
        levelA.push_back(ToneAmplitude(left, f * FrameSamples, FrameSamples, hzA, 44100));
        levelB.push_back(ToneAmplitude(left, f * FrameSamples, FrameSamples, hzB, 44100));
    }
    // Before the fade: only A, at its full level.
    EXPECT_NEAR(levelA[5], 0.4, 0.01);
    EXPECT_LT(levelB[5], 0.005);
    // During the fade A falls while B rises, frame by frame, each close to its volume at that frame.
    for (int f = 1; f <= FadeFrames; ++f) {
        const std::size_t i = static_cast<std::size_t>(9 + f);
        const double volA = 1.0 - static_cast<double>(f) / FadeFrames;
        EXPECT_NEAR(levelA[i], 0.4 * volA, 0.012) << "frame " << f;
        EXPECT_NEAR(levelB[i], 0.4 * (1 - volA), 0.012) << "frame " << f;
        EXPECT_LT(levelA[i], levelA[i - 1] + 1e-4) << "frame " << f;
        EXPECT_GT(levelB[i], levelB[i - 1] - 1e-4) << "frame " << f;
    }
    // Half way both are heard at half level; after the fade only B.
    EXPECT_NEAR(levelA[39], 0.2, 0.012);
    EXPECT_NEAR(levelB[39], 0.2, 0.012);
    EXPECT_LT(levelA[totalFrames - 3], 0.005);
    EXPECT_NEAR(levelB[totalFrames - 3], 0.4, 0.01);
}

TEST(AudioBackendTest, DeviceWithTheDummyDriverRunsAndStopsCleanly) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioEngine::Start(AudioBackendKind::Device);
    ASSERT_TRUE(AudioEngine::running());
    AudioVoice v;
    v.SetClip(testing_audio::ConstantClip(0.2f, 4410));
    v.Play();
    AudioEngine::AdvanceFrame(1.0 / 60.0); // ignored by the real-time device, harmless on the fallback
    v.Stop();
    AudioEngine::Shutdown();
    EXPECT_FALSE(AudioEngine::running());
}

TEST(AudioBackendTest, ADeviceThatCannotOpenFallsBackToSilent) {
    SDL_setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Debug::ClearRecent();
    EXPECT_FALSE(AudioEngine::Start(AudioBackendKind::Device));
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "using the silent backend"));
    EXPECT_EQ(AudioEngine::backend(), AudioBackendKind::Silent);
    // The game goes on: sources still advance with the frames.
    AudioVoice v;
    v.SetClip(testing_audio::ConstantClip(0.2f, 44100));
    v.Play();
    AudioEngine::AdvanceFrame(0.1);
    EXPECT_EQ(v.timeSamples(), 4410);
    AudioEngine::Shutdown();
}

} // namespace
} // namespace engine

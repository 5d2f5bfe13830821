// Audio mixing cost: one frame's mix on the silent backend with a typical and a busy set of voices, and one
// real-time device buffer with every voice in use.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/MixCore.h"
#include "engine/core/Debug.h"

using namespace engine;

namespace {

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// `count` looping voices over the game's own sounds, with different pitches and pans, through the mixer.
std::vector<std::unique_ptr<AudioVoice>> StartVoices(int count, const AudioMixer& mixer) {
    const char* names[] = {"music", "pour_in", "pour_out", "drop", "ice", "fruit", "click", "drink_done"};
    std::vector<std::unique_ptr<AudioVoice>> voices;
    for (int i = 0; i < count; ++i) {
        auto v = std::make_unique<AudioVoice>();
        v->SetClip(AudioClip::LoadGenerated(names[i % 8]));
        v->SetLoop(true);
        v->SetPitch(0.8f + 0.05f * static_cast<float>(i % 9));
        v->SetPanStereo(-0.6f + 0.15f * static_cast<float>(i % 9));
        v->SetOutput(mixer.FindGroup(i == 0 ? "Music" : "SFX"));
        v->Play();
        voices.push_back(std::move(v));
    }
    return voices;
}

// Median time of one call of `step`, in microseconds.
template <class F> double TimeIt(int runs, F&& step) {
    using clock = std::chrono::steady_clock;
    std::vector<double> us;
    for (int r = 0; r < runs; ++r) {
        const auto t0 = clock::now();
        step();
        us.push_back(std::chrono::duration<double, std::micro>(clock::now() - t0).count());
    }
    return Median(us);
}

} // namespace

int main() {
    Debug::SetEchoToStderr(false);
    auto mixer = AudioMixer::CreateDefault();
    AudioEngine::Start(AudioBackendKind::Silent);
    {
        auto voices = StartVoices(6, *mixer); // music, a pour loop and a few effects
        const double us = TimeIt(600, [] { AudioEngine::AdvanceFrame(1.0 / 60.0); });
        std::printf("METRIC mix_frame_6_voices_us %.2f us\n", us);
    }
    {
        auto voices = StartVoices(32, *mixer);
        const double us = TimeIt(600, [] { AudioEngine::AdvanceFrame(1.0 / 60.0); });
        std::printf("METRIC mix_frame_32_voices_us %.2f us\n", us);
    }
    {
        // What the device callback does per 1024-frame buffer (23 ms of sound) with every voice busy and
        // as many again out-voiced.
        auto voices = StartVoices(64, *mixer);
        std::vector<float> buffer(1024 * 2);
        const double us = TimeIt(400, [&] { detail::MixCore::Instance().Render(buffer.data(), 1024); });
        std::printf("METRIC mix_device_buffer_64_voices_us %.2f us\n", us);
    }
    AudioEngine::Shutdown();
    return 0;
}

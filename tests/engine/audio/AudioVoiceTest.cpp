// Voices on the silent backend: the frame clock, pitch, looping, seeking, play/pause/stop, priority,
// pan and gain, checked against the playing position and the captured mix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AudioTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoice.h"

namespace engine {
namespace {

using testing_audio::ConstantClip;
using testing_audio::Left;
using testing_audio::Right;

class AudioVoiceTest : public ::testing::Test {
protected:
    void SetUp() override { Start(32); }
    void TearDown() override { AudioEngine::Shutdown(); }
    void Start(int voices) {
        AudioSettings s;
        s.captureOutput = true;
        s.maxAudibleVoices = voices;
        ASSERT_TRUE(AudioEngine::Start(AudioBackendKind::Silent, s));
    }
    // Runs `frames` frames of 1/60 s and answers what was mixed.
    static std::vector<float> Frames(int frames) {
        for (int i = 0; i < frames; ++i)
            AudioEngine::AdvanceFrame(1.0 / 60.0);
        return AudioEngine::TakeCapturedOutput();
    }
};

TEST_F(AudioVoiceTest, SilentBackendMixesExactlyTheFrameDelta) {
    AudioVoice v;
    v.SetClip(ConstantClip(0.5f, 44100 * 3));
    v.Play();
    const std::uint64_t before = AudioEngine::framesMixed();
    auto out = Frames(1);
    EXPECT_EQ(out.size(), 735u * 2);
    Frames(59);
    EXPECT_EQ(AudioEngine::framesMixed() - before, 44100u);
    EXPECT_EQ(v.timeSamples(), 44100);
    EXPECT_FLOAT_EQ(v.time(), 1.0f);
    // Uneven deltas carry their fractions: three frames of 1/3 of a 1/30 s frame make one such frame.
    for (int i = 0; i < 3; ++i)
        AudioEngine::AdvanceFrame(1.0 / 90.0);
    EXPECT_EQ(v.timeSamples(), 44100 + 1470);
}

TEST_F(AudioVoiceTest, PositionAdvancesAtPitchTimesTheClipRate) {
    struct Case {
        float pitch;
        int clipRate;
        int expectedAfterOneSecond;
    };
    const Case cases[] = {{1.0f, 44100, 44100}, {0.5f, 44100, 22050},
                          {1.5f, 44100, 66150}, {2.0f, 22050, 44100},
                          {1.0f, 22050, 22050}, {5.0f, 44100, 132300}}; // 5 is clamped to 3
    for (const Case& c : cases) {
        AudioVoice v;
        v.SetClip(ConstantClip(0.1f, c.clipRate * 4, c.clipRate));
        v.SetPitch(c.pitch);
        v.Play();
        Frames(60);
        EXPECT_EQ(v.timeSamples(), c.expectedAfterOneSecond) << "pitch " << c.pitch << " at " << c.clipRate;
        EXPECT_NEAR(v.time(), static_cast<float>(c.expectedAfterOneSecond) / c.clipRate, 1e-5f);
    }
}

TEST_F(AudioVoiceTest, NegativePitchPlaysBackwardsAndLoopsFromTheEnd) {
    AudioVoice v;
    v.SetClip(ConstantClip(0.1f, 44100));
    v.SetPitch(-1.0f);
    v.SetLoop(true);
    v.SetTime(0.5f);
    v.Play();
    Frames(15); // 0.25 s
    EXPECT_EQ(v.timeSamples(), 22050 - 11025);
    Frames(30); // crosses the start and wraps to the end
    EXPECT_EQ(v.timeSamples(), 44100 - 11025);
    EXPECT_TRUE(v.isPlaying());
}

TEST_F(AudioVoiceTest, LoopWrapsAndAOneShotEndsRewound) {
    AudioVoice looped, once;
    looped.SetClip(ConstantClip(0.1f, 1000));
    looped.SetLoop(true);
    once.SetClip(ConstantClip(0.1f, 1000));
    looped.Play();
    once.Play();
    AudioEngine::AdvanceSamples(2500);
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_EQ(looped.timeSamples(), 500);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_FALSE(once.isPaused());
    EXPECT_EQ(once.timeSamples(), 0);
    // The mix holds the one-shot's 1000 frames and then only the loop.
    auto out = AudioEngine::TakeCapturedOutput();
    EXPECT_NEAR(Left(out, 900), 0.2f, 1e-5f);
    EXPECT_NEAR(Left(out, 1200), 0.1f, 1e-5f);
    // Played again after ending, it starts from the top.
    once.Play();
    AudioEngine::AdvanceSamples(10);
    EXPECT_EQ(once.timeSamples(), 10);
}

TEST_F(AudioVoiceTest, LoopIsSeamlessAcrossTheWrap) {
    // A ramp clip that loops: the interpolated sample between the last and first frame uses the first.
    std::vector<float> ramp(100);
    for (int i = 0; i < 100; ++i)
        ramp[static_cast<std::size_t>(i)] = 0.5f * std::sin(2 * 3.14159265f * i / 100.0f);
    AudioVoice v;
    v.SetClip(AudioClip::Create("ring", ramp, 1, 44100));
    v.SetLoop(true);
    v.SetPitch(0.75f); // fractional positions, so interpolation runs across the wrap
    v.Play();
    AudioEngine::AdvanceSamples(2000);
    auto out = AudioEngine::TakeCapturedOutput();
    float worst = 0;
    for (std::size_t i = 200; i + 1 < 2000; ++i)
        worst = std::max(worst, std::abs(Left(out, i + 1) - Left(out, i)));
    EXPECT_LT(worst, 0.5f * 2 * 3.14159265f / 100.0f * 0.75f * 1.05f); // never more than the sine's own slope
}

TEST_F(AudioVoiceTest, SeekSetsAndReadsBackThePosition) {
    AudioVoice v;
    v.SetClip(ConstantClip(0.1f, 44100)); // one second
    v.SetTime(0.25f);                     // while stopped: the next Play starts there
    EXPECT_EQ(v.timeSamples(), 11025);
    v.Play();
    Frames(15);
    EXPECT_NEAR(v.time(), 0.5f, 1e-6f);
    v.SetTimeSamples(100);
    EXPECT_EQ(v.timeSamples(), 100);
    v.SetTime(7.0f); // beyond the end: clamped to the length, so the clip ends on the next frame
    EXPECT_FLOAT_EQ(v.time(), 1.0f);
    Frames(1);
    EXPECT_FALSE(v.isPlaying());
    v.SetTime(-3.0f);
    EXPECT_EQ(v.timeSamples(), 0);
}

TEST_F(AudioVoiceTest, PauseKeepsThePositionAndStopRewinds) {
    AudioVoice v;
    v.SetClip(ConstantClip(0.5f, 44100 * 2));
    v.Play();
    Frames(30);
    v.Pause();
    EXPECT_FALSE(v.isPlaying());
    EXPECT_TRUE(v.isPaused());
    Frames(30);
    EXPECT_EQ(v.timeSamples(), 22050);
    v.UnPause();
    Frames(6);
    EXPECT_EQ(v.timeSamples(), 22050 + 6 * 735);
    v.Pause();
    v.Play(); // Play on a paused voice resumes
    EXPECT_EQ(v.timeSamples(), 22050 + 6 * 735);
    EXPECT_TRUE(v.isPlaying());
    v.Play(); // Play on a playing voice restarts
    EXPECT_EQ(v.timeSamples(), 0);
    Frames(6);
    v.Stop();
    EXPECT_FALSE(v.isPlaying());
    EXPECT_FALSE(v.isPaused());
    EXPECT_EQ(v.timeSamples(), 0);
    v.UnPause(); // not paused: nothing happens
    EXPECT_FALSE(v.isPlaying());
    // Without a clip, Play does nothing.
    AudioVoice empty;
    empty.Play();
    EXPECT_FALSE(empty.isPlaying());
}

TEST_F(AudioVoiceTest, ChangingTheClipStopsThePlay) {
    AudioVoice v;
    v.SetClip(ConstantClip(0.5f, 44100));
    v.Play();
    Frames(10);
    v.SetClip(ConstantClip(0.2f, 44100));
    EXPECT_FALSE(v.isPlaying());
    EXPECT_EQ(v.timeSamples(), 0);
}

TEST_F(AudioVoiceTest, LeastImportantVoicesGoUnheardButKeepTime) {
    AudioEngine::Shutdown();
    Start(2);
    AudioVoice a, b, c;
    a.SetClip(ConstantClip(0.1f, 44100));
    a.SetPriority(10);
    b.SetClip(ConstantClip(0.2f, 44100));
    b.SetPriority(200);
    c.SetClip(ConstantClip(0.4f, 44100));
    c.SetPriority(100);
    a.Play();
    b.Play();
    c.Play();
    auto out = Frames(2);
    EXPECT_NEAR(Left(out, 2 * 735 - 1), 0.5f, 1e-5f); // a + c
    EXPECT_TRUE(a.isAudible());
    EXPECT_FALSE(b.isAudible());
    EXPECT_TRUE(b.isPlaying());
    EXPECT_EQ(b.timeSamples(), 2 * 735);
    a.Stop(); // a voice frees up: b is heard again, at its advanced position
    out = Frames(2);
    EXPECT_NEAR(Left(out, 2 * 735 - 1), 0.6f, 1e-5f);
    EXPECT_TRUE(b.isAudible());

    // Equal priorities: the sound that started first keeps its voice (a burst cannot cut a loop).
    AudioVoice loop, burst;
    loop.SetClip(ConstantClip(0.05f, 44100));
    loop.SetLoop(true);
    loop.SetPriority(100);
    burst.SetClip(ConstantClip(0.3f, 44100));
    burst.SetPriority(100);
    b.Stop();
    loop.Play();
    burst.Play();
    Frames(1);
    EXPECT_TRUE(c.isAudible());
    EXPECT_TRUE(loop.isAudible());
    EXPECT_FALSE(burst.isAudible());
}

TEST_F(AudioVoiceTest, VolumePanMuteAndGroupShapeTheMix) {
    auto mixer = AudioMixer::CreateDefault();
    mixer->SetFloat("SFXVolume", -6.0f);
    struct Case {
        float volume, pan;
        bool mute, toSfx;
        float left, right;
    };
    const Case cases[] = {
        {1.0f, 0.0f, false, false, 0.5f, 0.5f},  {0.5f, 0.0f, false, false, 0.25f, 0.25f},
        {1.0f, -1.0f, false, false, 0.5f, 0.0f}, {1.0f, 0.5f, false, false, 0.25f, 0.5f},
        {1.0f, 0.0f, true, false, 0.0f, 0.0f},   {1.0f, 0.0f, false, true, 0.2506f, 0.2506f},
        {2.0f, -2.0f, false, false, 0.5f, 0.0f}, // clamped to 1 and -1
    };
    for (const Case& c : cases) {
        AudioVoice v;
        v.SetClip(ConstantClip(0.5f, 44100));
        v.SetVolume(c.volume);
        v.SetPanStereo(c.pan);
        v.SetMute(c.mute);
        if (c.toSfx) v.SetOutput(mixer->FindGroup("SFX"));
        v.Play();
        auto out = Frames(1);
        EXPECT_NEAR(Left(out, 700), c.left, 1e-3f) << c.volume << " " << c.pan;
        EXPECT_NEAR(Right(out, 700), c.right, 1e-3f) << c.volume << " " << c.pan;
        EXPECT_EQ(v.timeSamples(), 735); // muted or not, time runs
        v.Stop();
        Frames(1);
    }
}

TEST_F(AudioVoiceTest, GainChangesAndStopsRampInsteadOfClicking) {
    AudioVoice v;
    v.SetClip(ConstantClip(0.8f, 44100 * 2));
    v.Play();
    Frames(2);
    v.SetVolume(0.0f);
    auto out = Frames(1);
    v.SetVolume(1.0f);
    auto back = Frames(1);
    out.insert(out.end(), back.begin(), back.end());
    v.Stop();
    auto stopped = Frames(1);
    out.insert(out.end(), stopped.begin(), stopped.end());
    float worst = 0;
    for (std::size_t i = 0; i + 1 < out.size() / 2; ++i)
        worst = std::max(worst, std::abs(Left(out, i + 1) - Left(out, i)));
    EXPECT_LE(worst, 0.8f / 128 + 1e-5f);
    EXPECT_NEAR(Left(out, 734), 0.0f, 1e-6f); // the ramp completed within the frame
    EXPECT_FLOAT_EQ(Left(out, out.size() / 2 - 1), 0.0f);
}

TEST_F(AudioVoiceTest, OneShotsPlayThroughTheVoiceAndStopWithIt) {
    AudioVoice v;
    v.SetVolume(0.5f);
    v.PlayOneShot(ConstantClip(0.4f, 735 * 3), 0.5f);
    EXPECT_FALSE(v.isPlaying()); // the voice itself is not playing
    auto out = Frames(1);
    EXPECT_NEAR(Left(out, 700), 0.1f, 1e-5f);
    v.PlayOneShot(ConstantClip(0.4f, 44100));
    out = Frames(1);
    EXPECT_NEAR(Left(out, 700), 0.3f, 1e-5f);
    v.Stop();
    out = Frames(2);
    EXPECT_FLOAT_EQ(Left(out, 1000), 0.0f);
}

TEST_F(AudioVoiceTest, ManyVoicesCanComeAndGo) {
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<AudioVoice>> voices;
        for (int i = 0; i < 100; ++i) {
            voices.push_back(std::make_unique<AudioVoice>());
            voices.back()->SetClip(ConstantClip(0.001f, 735));
            voices.back()->Play();
        }
        Frames(1);
        for (auto& v : voices)
            EXPECT_FALSE(v->isPlaying());
    }
}

} // namespace
} // namespace engine

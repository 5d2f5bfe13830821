// The sounds the build generates: present, the right format, audible, peaking near -3 dBFS, and the loops
// joining without a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

struct Expected {
    const char* name;
    int channels;
    float minSeconds, maxSeconds;
    bool loop;
};

const Expected kSounds[] = {
    {"click", 1, 0.03f, 0.3f, false},     {"back", 1, 0.05f, 0.5f, false},
    {"drop", 1, 0.1f, 0.6f, false},       {"fruit", 1, 0.1f, 0.6f, false},
    {"ice", 1, 0.2f, 1.0f, false},        {"pour_in", 1, 1.0f, 6.0f, true},
    {"pour_out", 1, 1.0f, 6.0f, true},    {"drink_done", 1, 0.6f, 3.0f, false},
    {"music", 2, 28.0f, 34.0f, true},     {"demo_jet", 1, 0.1f, 0.4f, false},
    {"demo_spawn", 1, 0.1f, 0.4f, false}, {"demo_score", 1, 0.3f, 1.2f, false},
};

TEST(GeneratedSoundsTest, EveryGameSoundIsThereAndSoundsRight) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        const std::string path = AudioClip::GeneratedSoundPath(e.name);
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        auto clip = AudioClip::LoadWav(path);
        ASSERT_FALSE(clip->isFallback());
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_EQ(clip->channels(), e.channels);
        EXPECT_GE(clip->length(), e.minSeconds);
        EXPECT_LE(clip->length(), e.maxSeconds);

        const auto data = clip->data();
        float peak = 0;
        double sumSquares = 0;
        for (float s : data) {
            peak = std::max(peak, std::abs(s));
            sumSquares += static_cast<double>(s) * s;
        }
        const double rms = std::sqrt(sumSquares / static_cast<double>(data.size()));
        EXPECT_NEAR(20 * std::log10(peak), -3.0, 0.6); // normalised to about -3 dBFS
        EXPECT_GT(rms, 0.02);                          // clearly audible, not a whisper

        const int ch = clip->channels();
        const std::size_t frames = static_cast<std::size_t>(clip->samples());
        for (int c = 0; c < ch; ++c) {
            // Typical sample-to-sample movement, to judge the seam against.
            double diffSquares = 0;
            for (std::size_t i = 1; i < frames; ++i) {
                const double d = data[i * ch + c] - data[(i - 1) * ch + c];
                diffSquares += d * d;
            }
            const double typicalStep = std::sqrt(diffSquares / static_cast<double>(frames - 1));
            const float first = data[static_cast<std::size_t>(c)];
            const float last = data[(frames - 1) * ch + c];
            if (e.loop) {
                // The wrap from the last sample to the first is an ordinary step, not a jump.
                EXPECT_LE(std::abs(last - first), 4 * typicalStep + 1e-3) << "channel " << c;
            } else {
                // One-shots start and end at rest, so they never click on or off.
                EXPECT_LE(std::abs(first), 0.01f) << "channel " << c;
                EXPECT_LE(std::abs(last), 0.01f) << "channel " << c;
            }
        }
    }
}

TEST(GeneratedSoundsTest, PouringLoopsKeepTheirLoudnessAcrossTheSeam) {
    // The level over the last 50 ms and the first 50 ms of each pouring loop match, so the wrap is not heard
    // as a change of loudness either. (The music is left out: its downbeat at the top is meant to stand out.)
    for (const char* name : {"pour_in", "pour_out"}) {
        SCOPED_TRACE(name);
        auto clip = AudioClip::LoadGenerated(name);
        const auto data = clip->data();
        const std::size_t window = 2205 * static_cast<std::size_t>(clip->channels());
        auto rms = [&](std::size_t from) {
            double s = 0;
            for (std::size_t i = from; i < from + window; ++i)
                s += static_cast<double>(data[i]) * data[i];
            return std::sqrt(s / static_cast<double>(window));
        };
        const double head = rms(0);
        const double tail = rms(data.size() - window);
        EXPECT_GT(head, 0.0);
        EXPECT_NEAR(20 * std::log10(head / tail), 0.0, 4.0);
    }
}

} // namespace
} // namespace engine

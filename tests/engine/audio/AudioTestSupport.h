#pragma once
// Small helpers shared by the audio tests.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::testing_audio {

// A clip holding one constant value (so the mixed output shows the gain directly).
inline std::shared_ptr<AudioClip> ConstantClip(float value, int frames, int frequency = 44100) {
    return AudioClip::Create("constant", std::vector<float>(static_cast<std::size_t>(frames), value), 1,
                             frequency);
}

// A mono sine of `hz` at `amplitude`.
inline std::shared_ptr<AudioClip> SineClip(double hz, float amplitude, int frames, int frequency = 44100) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[static_cast<std::size_t>(i)] =
            amplitude * static_cast<float>(std::sin(2 * 3.14159265358979 * hz * i / frequency));
    return AudioClip::Create("sine", std::move(s), 1, frequency);
}

// Frame `i` of interleaved stereo output.
inline float Left(const std::vector<float>& out, std::size_t i) {
    return out[2 * i];
}
inline float Right(const std::vector<float>& out, std::size_t i) {
    return out[2 * i + 1];
}

} // namespace engine::testing_audio

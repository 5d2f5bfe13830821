/*
 * Picks the next clip of a group by its sequence mode, keeping the last index between calls. All
 * groups draw from one random generator.
 */
#include "audio/AudioClipsGroup.h"

#include <random>

namespace {
std::mt19937& Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}
int32_t RandomIndex(int32_t n) {
    return std::uniform_int_distribution<int32_t>(0, n - 1)(Rng());
}
} // namespace

void AudioClipsGroup::SeedRandom(uint32_t seed) {
    Rng().seed(seed);
}

std::shared_ptr<const engine::AudioClip> AudioClipsGroup::GetNextClip() {
    const auto n = static_cast<int32_t>(audioClips.size());
    if (n == 0) return nullptr;
    // Returns without touching the indices, so both stay at -1 if the group never held more.
    if (n == 1) return audioClips[0];

    if (_nextClipToPlay == -1) {
        _nextClipToPlay = sequenceMode == SequenceMode::Sequential ? 0 : RandomIndex(n);
    } else {
        switch (sequenceMode) {
        case SequenceMode::Random:
            _nextClipToPlay = RandomIndex(n);
            break;
        case SequenceMode::RandomNoImmediateRepeat:
            // Redraws until the index differs from the last one; this ends because n is at least 2
            // here.
            do {
                _nextClipToPlay = RandomIndex(n);
            } while (_nextClipToPlay == _lastClipPlayed);
            break;
        case SequenceMode::Sequential:
            // With three clips, index 2 is followed by (2 + 1) % 3 = 0.
            _nextClipToPlay = (_nextClipToPlay + 1) % n;
            break;
        }
    }
    _lastClipPlayed = _nextClipToPlay;
    return audioClips[static_cast<std::size_t>(_nextClipToPlay)];
}

#pragma once
// One group of interchangeable clips in a sound cue, and the rule that picks the next one.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

class AudioClipsGroup {
public:
    enum class SequenceMode : int32_t {
        Random = 0,                  // any clip, repeats allowed
        RandomNoImmediateRepeat = 1, // any clip but the one just played
        Sequential = 2,              // in order, wrapping round
    };

    SequenceMode sequenceMode = SequenceMode::RandomNoImmediateRepeat;
    std::vector<std::shared_ptr<const engine::AudioClip>> audioClips;

    // The clip to play now; advances the sequence (a one-clip group has no sequence to advance).
    // A group without clips answers none.
    std::shared_ptr<const engine::AudioClip> GetNextClip();

    // Run-time state: the index chosen last and the index returned last, -1 before the first pick.
    int32_t nextClipToPlay() const { return _nextClipToPlay; }
    int32_t lastClipPlayed() const { return _lastClipPlayed; }

    // Re-seeds the random picks shared by every group (tests use it for repeatable runs).
    static void SeedRandom(uint32_t seed);

private:
    int32_t _nextClipToPlay = -1;
    int32_t _lastClipPlayed = -1;
};

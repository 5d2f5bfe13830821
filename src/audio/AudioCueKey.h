#pragma once
// Names one play of a cue, so that the play can be stopped, finished, paused or resumed later.
// {-1, none} (Invalid) stands for "no sound"; a key never set ({0, none}) is a different key.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

class AudioCueSO;

struct AudioCueKey {
    int32_t Value = 0;
    AudioCueSO* AudioCue = nullptr;

    static const AudioCueKey Invalid;

    AudioCueKey() = default;
    AudioCueKey(int32_t value, AudioCueSO* audioCue) : Value(value), AudioCue(audioCue) {}

    // Same number and same cue asset; a missing cue (none or destroyed) matches only a missing cue.
    bool Equals(const AudioCueKey& other) const;
    // Nothing but a key equals a key.
    template <class Other>
    bool Equals(const Other&) const requires(!std::is_convertible_v<const Other&, const AudioCueKey&>) {
        return false;
    }
    bool operator==(const AudioCueKey& other) const { return Equals(other); }

    // The number's hash combined by exclusive-or with the cue's (the number alone without a cue).
    int GetHashCode() const;
};

inline const AudioCueKey AudioCueKey::Invalid{-1, nullptr};

template <> struct std::hash<AudioCueKey> {
    std::size_t operator()(const AudioCueKey& key) const noexcept {
        return std::hash<int>{}(key.GetHashCode());
    }
};

/*
 * Equality and hashing both pass the cue through one none-check, so a destroyed cue and a null one
 * compare equal and hash alike.
 */
#include "audio/AudioCueKey.h"

#include "audio/AudioCueSO.h"

namespace {
const AudioCueSO* Present(const AudioCueSO* cue) {
    return engine::IsNone(cue) ? nullptr : cue;
}
} // namespace

bool AudioCueKey::Equals(const AudioCueKey& other) const {
    return Value == other.Value && Present(AudioCue) == Present(other.AudioCue);
}

int AudioCueKey::GetHashCode() const {
    const AudioCueSO* cue = Present(AudioCue);
    return cue ? (Value ^ cue->GetHashCode()) : Value;
}

/*
 * Keeps keys and emitter lists in two parallel vectors, where one index stands for one play, so
 * insertions and removals have to change both. Lookups go from a key to its emitters, while
 * Release goes from an emitter to the entry that holds it.
 */
#include "audio/SoundEmitterVault.h"

#include <algorithm>
#include <utility>

#include "audio/SoundEmitter.h"

AudioCueKey SoundEmitterVault::Add(AudioCueSO* cue, Emitters emitters) {
    AudioCueKey key = GetKey(cue);
    Add(key, std::move(emitters));
    return key;
}

void SoundEmitterVault::Add(AudioCueKey key, Emitters emitters) {
    _emittersKey.push_back(key);
    _emittersList.push_back(std::move(emitters));
}

// The counter advances even if the key is never stored, so successive calls give 0, 1, 2 and so
// on.
AudioCueKey SoundEmitterVault::GetKey(AudioCueSO* cue) {
    return AudioCueKey(_nextUniqueKey++, cue);
}

int SoundEmitterVault::FindIndex(const AudioCueKey& key) const {
    for (std::size_t i = 0; i < _emittersKey.size(); ++i)
        if (_emittersKey[i] == key) return static_cast<int>(i);
    return -1;
}

bool SoundEmitterVault::Get(const AudioCueKey& key, Emitters& emitters) const {
    int index = FindIndex(key);
    if (index < 0) {
        emitters.clear();
        return false;
    }
    emitters = _emittersList[static_cast<std::size_t>(index)];
    return true;
}

bool SoundEmitterVault::Remove(const AudioCueKey& key) {
    // A key that is not found gives -1, which RemoveAt turns down.
    return RemoveAt(FindIndex(key));
}

bool SoundEmitterVault::RemoveAt(int index) {
    if (index < 0 || index >= static_cast<int>(_emittersKey.size())) return false;
    _emittersKey.erase(_emittersKey.begin() + index);
    _emittersList.erase(_emittersList.begin() + index);
    return true;
}

bool SoundEmitterVault::Release(const SoundEmitter* emitter) {
    if (!emitter) return false;
    for (std::size_t i = 0; i < _emittersList.size(); ++i) {
        Emitters& list = _emittersList[i];
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const engine::Ref<SoundEmitter>& e) { return e.get() == emitter; });
        if (it == list.end()) continue;
        *it = nullptr;
        // With emitters A and B, releasing A leaves the entry with B alone, and releasing B drops
        // it. Handles to destroyed emitters count as empty too.
        bool empty = std::none_of(list.begin(), list.end(),
                                  [](const engine::Ref<SoundEmitter>& e) { return bool(e); });
        if (empty) RemoveAt(static_cast<int>(i));
        // Leaves at once, because RemoveAt may have invalidated `list` and `it`.
        return true;
    }
    return false;
}

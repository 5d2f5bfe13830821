#pragma once
// The audio manager's book of plays: for each key it handed out, the emitters playing that cue.
//
// Entries are searched from the front by key equality. An emitter that goes back to the pool is crossed
// out of its entry (Release), and an entry whose emitters have all gone back is dropped: a key that
// outlived its sound then finds nothing, so it can never reach an emitter that the pool has since lent
// to another play.
#include <cstdint>
#include <vector>

#include "audio/AudioCueKey.h"
#include "engine/core/Object.h"

class AudioCueSO;
class SoundEmitter;

class SoundEmitterVault {
public:
    using Emitters = std::vector<engine::Ref<SoundEmitter>>;

    // A new key for `cue`, stored with its emitters.
    AudioCueKey Add(AudioCueSO* cue, Emitters emitters);
    void Add(AudioCueKey key, Emitters emitters);
    // A new key for `cue`, not stored.
    AudioCueKey GetKey(AudioCueSO* cue);
    // The emitters of the first entry whose key equals `key`.
    bool Get(const AudioCueKey& key, Emitters& emitters) const;
    bool Remove(const AudioCueKey& key);
    bool RemoveAt(int index);
    // Crosses `emitter` out of the entry that holds it, dropping the entry when nothing of it is left.
    // Answers whether an entry held it.
    bool Release(const SoundEmitter* emitter);

    // Every live emitter of every entry.
    template <class F> void ForEachEmitter(F&& f) const {
        for (const Emitters& list : _emittersList)
            for (const engine::Ref<SoundEmitter>& e : list)
                if (e) f(e.get());
    }

    std::size_t Count() const { return _emittersKey.size(); }
    int32_t nextUniqueKey() const { return _nextUniqueKey; }

private:
    int FindIndex(const AudioCueKey& key) const;

    int32_t _nextUniqueKey = 0;
    std::vector<AudioCueKey> _emittersKey;
    std::vector<Emitters> _emittersList;
};

/*
 * Filters trigger entries by tag, then asks the AudioCue on the same object to play.
 */
#include "audio/AudioCueOnZoneEnter.h"

#include "audio/AudioCue.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

void AudioCueOnZoneEnter::OnTriggerEnter(engine::Collider* other) {
    // The none check comes first, because the tag can only be read from an existing collider.
    if (engine::IsNone(other) || !other->CompareTag(_tagToDetect)) return;
    if (AudioCue* cue = GetComponent<AudioCue>())
        cue->PlayAudioCue();
    else
        engine::Debug::LogWarning("AudioCueOnZoneEnter on '" + gameObject()->name() +
                                  "' has no AudioCue beside it");
}

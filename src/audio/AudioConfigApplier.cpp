/*
 * Pushes the assigned configuration onto the audio source of the same object, at start and again
 * on validation.
 */
#include "audio/AudioConfigApplier.h"

#include "audio/AudioConfigurationSO.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"

void AudioConfigApplier::Start() {
    Apply();
}

void AudioConfigApplier::OnValidate() {
    Apply();
}

void AudioConfigApplier::Apply() {
    // Having no configuration is allowed and silent, whereas a missing source is logged below.
    if (!config) return;
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source) {
        engine::Debug::LogWarning("AudioConfigApplier on '" + gameObject()->name() +
                                  "' has no AudioSource beside it");
        return;
    }
    config->ApplyTo(*source);
}

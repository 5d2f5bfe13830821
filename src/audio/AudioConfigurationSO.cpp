/*
 * Loads playback settings from JSON and copies them onto audio sources. The data carries only the
 * name of the output group, so ResolveOutputGroup has to run after Read and before ApplyTo for the
 * sound to reach that group. ApplyTo leaves the asset unchanged, so one configuration can serve
 * many sources.
 */
#include "audio/AudioConfigurationSO.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

void AudioConfigurationSO::ApplyTo(engine::AudioSource& audioSource) const {
    // The group is passed on even when it is null, which replaces any group the source had before.
    audioSource.setOutputAudioMixerGroup(OutputAudioMixerGroup);
    audioSource.setMute(Mute);
    audioSource.setBypassEffects(BypassEffects);
    audioSource.setBypassListenerEffects(BypassListenerEffects);
    audioSource.setBypassReverbZones(BypassReverbZones);
    audioSource.setPriority(Priority());
    audioSource.setVolume(Volume);
    audioSource.setPitch(Pitch);
    audioSource.setPanStereo(PanStereo);
    audioSource.setSpatialBlend(SpatialBlend);
    audioSource.setReverbZoneMix(ReverbZoneMix);
    audioSource.setDopplerLevel(DopplerLevel);
    audioSource.setSpread(static_cast<float>(Spread));
    audioSource.setRolloffMode(RolloffMode);
    audioSource.setMinDistance(MinDistance);
    audioSource.setMaxDistance(MaxDistance);
    audioSource.setIgnoreListenerVolume(IgnoreListenerVolume);
    audioSource.setIgnoreListenerPause(IgnoreListenerPause);
}

void AudioConfigurationSO::ResolveOutputGroup(const engine::AudioMixer& mixer) {
    // Without a name the current group is left as it is, so one assigned directly survives this
    // call.
    if (outputGroupName_.empty()) return;
    OutputAudioMixerGroup = mixer.FindGroup(outputGroupName_);
    if (!OutputAudioMixerGroup)
        engine::Debug::LogWarning("AudioConfigurationSO " + name() + ": the mixer has no group named '" +
                                  outputGroupName_ + "'; the sound goes straight to the output");
}

void AudioConfigurationSO::Read(engine::AssetReader& reader) {
    reader.Read("OutputAudioMixerGroup", outputGroupName_);

    // Read as raw JSON first because the value may be either a number or a name.
    nlohmann::json level;
    if (reader.Read("_priorityLevel", level)) {
        static const std::pair<const char*, PriorityLevel> names[] = {{"Highest", PriorityLevel::Highest},
                                                                      {"High", PriorityLevel::High},
                                                                      {"Standard", PriorityLevel::Standard},
                                                                      {"Low", PriorityLevel::Low},
                                                                      {"VeryLow", PriorityLevel::VeryLow}};
        bool ok = false;
        if (level.is_number_integer()) {
            // Any integer is stored as it stands: 100 matches no named level, yet Priority() gives
            // 100 back. A value written as 128.0 is not an integer to the JSON library and ends in
            // the error below.
            setPriority(level.get<int32_t>());
            ok = true;
        } else if (level.is_string()) {
            // Names must match exactly, case included: "Low" stores 194, while "low" matches
            // nothing, keeps the previous level and is reported.
            for (const auto& [n, v] : names)
                if (level.get<std::string>() == n) {
                    _priorityLevel = v;
                    ok = true;
                }
        }
        if (!ok) reader.Error("_priorityLevel", "expected a priority level name or a number");
    }

    reader.Read("Mute", Mute);
    reader.Read("Volume", Volume);
    reader.Read("Pitch", Pitch);
    reader.Read("PanStereo", PanStereo);
    reader.Read("ReverbZoneMix", ReverbZoneMix);
    reader.Read("SpatialBlend", SpatialBlend);
    reader.ReadEnum<engine::AudioRolloffMode>("RolloffMode", RolloffMode,
                                              {{"Logarithmic", engine::AudioRolloffMode::Logarithmic},
                                               {"Linear", engine::AudioRolloffMode::Linear},
                                               {"Custom", engine::AudioRolloffMode::Custom}});
    reader.Read("MinDistance", MinDistance);
    reader.Read("MaxDistance", MaxDistance);
    // Goes through a local that starts from the current value, and is stored only when the reader
    // reports success.
    int spread = Spread;
    if (reader.Read("Spread", spread)) Spread = spread;
    reader.Read("DopplerLevel", DopplerLevel);
    reader.Read("BypassEffects", BypassEffects);
    reader.Read("BypassListenerEffects", BypassListenerEffects);
    reader.Read("BypassReverbZones", BypassReverbZones);
    reader.Read("IgnoreListenerVolume", IgnoreListenerVolume);
    reader.Read("IgnoreListenerPause", IgnoreListenerPause);
}

/*
 * Holds a mixer as two flat lists: groups, each made with an optional parent, and exposed
 * parameters, each sharing ownership of the group it drives. The default tree and Read both fill
 * them through AddGroup and ExposeParameter, which refuse duplicate names. SetFloat, GetFloat and
 * ClearFloat find a parameter by name and work on its group's volume; the parameter itself stores
 * only its starting value.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

float AudioMixer::DecibelsToGain(float dB) {
    // NaN needs its own test because it fails every comparison and would reach pow. The formula
    // alone would give 0.0001 at -80 dB, so the cut-off is what makes silence exact.
    if (std::isnan(dB) || dB <= MinDecibels) return 0.0f;
    if (dB > MaxDecibels) dB = MaxDecibels;
    return std::pow(10.0f, dB / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
    // Written as a negation so that NaN is caught along with zero and negative gains, which have
    // no finite logarithm. A gain of 0.5 goes on to give about -6.02 dB.
    if (!(gain > 0.0f)) return MinDecibels;
    float dB = 20.0f * std::log10(gain);
    return dB < MinDecibels ? MinDecibels : (dB > MaxDecibels ? MaxDecibels : dB);
}

AudioMixer::AudioMixer(std::string name) {
    setName(std::move(name));
}

void AudioMixer::RegisterAssetType() {
    Assets::RegisterType<AudioMixer>("AudioMixer");
}

std::unique_ptr<AudioMixer> AudioMixer::CreateDefault(std::string name) {
    auto mixer = std::make_unique<AudioMixer>(std::move(name));
    mixer->BuildDefaultTree();
    return mixer;
}

void AudioMixer::BuildDefaultTree() {
    // Master comes first because the other two take it as parent. The mixer should not hold these
    // names yet: AddGroup answers null for a taken name, and ExposeParameter refuses a null group.
    auto master = AddGroup("Master");
    auto music = AddGroup("Music", master);
    auto sfx = AddGroup("SFX", master);
    ExposeParameter("MasterVolume", master);
    ExposeParameter("MusicVolume", music);
    ExposeParameter("SFXVolume", sfx);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string groupName,
                                                      std::shared_ptr<AudioMixerGroup> parent) {
    // Names are unique across the whole mixer, not just under one parent, because FindGroup looks
    // them up without a path.
    if (FindGroup(groupName)) {
        Debug::LogWarning("AudioMixer '" + name() + "': group '" + groupName + "' already exists");
        return nullptr;
    }
    auto group = std::make_shared<AudioMixerGroup>(std::move(groupName), std::move(parent));
    groups_.push_back(group);
    return group;
}

bool AudioMixer::ExposeParameter(std::string parameterName, std::shared_ptr<AudioMixerGroup> group,
                                 float decibels) {
    if (!group) {
        Debug::LogWarning("AudioMixer '" + name() + "': parameter '" + parameterName + "' has no group");
        return false;
    }
    if (FindParameter(parameterName)) {
        Debug::LogWarning("AudioMixer '" + name() + "': parameter '" + parameterName +
                          "' is already exposed");
        return false;
    }
    group->SetVolumeDecibels(decibels);
    // Read back from the group rather than copied from the argument, so ClearFloat restores the
    // volume the group actually took.
    const float initial = group->volumeDecibels();
    parameters_.push_back(Parameter{std::move(parameterName), std::move(group), initial});
    return true;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view groupName) const {
    for (const auto& g : groups_)
        if (g->name() == groupName) return g;
    return nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    // A plain, case-sensitive substring test: "SFX" finds "Master/SFX" and also any group whose
    // path runs through it.
    for (const auto& g : groups_)
        if (g->path().find(subPath) != std::string::npos) out.push_back(g);
    return out;
}

// The pointer leads into parameters_, so it is valid only until another parameter is added; the
// callers here use it at once.
const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view parameterName) const {
    for (const Parameter& p : parameters_)
        if (p.name == parameterName) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameterName, float decibels) {
    const Parameter* p = FindParameter(parameterName);
    if (!p) {
        Debug::LogWarning("AudioMixer '" + name() + "': no exposed parameter named '" +
                          std::string(parameterName) + "'");
        return false;
    }
    // NaN is treated as silence instead of being passed on to the group.
    if (std::isnan(decibels)) decibels = MinDecibels;
    p->group->SetVolumeDecibels(decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameterName, float& value) const {
    const Parameter* p = FindParameter(parameterName);
    if (!p) {
        Debug::LogWarning("AudioMixer '" + name() + "': no exposed parameter named '" +
                          std::string(parameterName) + "'");
        return false;
    }
    // Asks the group, so a volume set directly on it, or through another parameter for the same
    // group, shows up here.
    value = p->group->volumeDecibels();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameterName) {
    const Parameter* p = FindParameter(parameterName);
    if (!p) {
        Debug::LogWarning("AudioMixer '" + name() + "': no exposed parameter named '" +
                          std::string(parameterName) + "'");
        return false;
    }
    p->group->SetVolumeDecibels(p->initial);
    return true;
}

std::vector<std::string> AudioMixer::exposedParameterNames() const {
    std::vector<std::string> names;
    for (const Parameter& p : parameters_)
        names.push_back(p.name);
    return names;
}

void AudioMixer::Read(AssetReader& reader) {
    // Without groups, exposedParameters is not read either. The default tree is built only in an
    // empty mixer, so existing groups are left as they are.
    if (!reader.Has("groups")) {
        if (groups_.empty()) BuildDefaultTree();
        return;
    }
    reader.ReadArray("groups", [&](AssetReader& g, std::size_t) {
        std::string groupName;
        if (!g.Read("name", groupName)) {
            // Read fails for both a missing field and one of the wrong type; only the missing one
            // is reported here.
            if (!g.Has("name")) g.Error("name", "a group needs a name");
            return;
        }
        std::shared_ptr<AudioMixerGroup> parent;
        std::string parentName;
        if (g.Read("parent", parentName)) {
            // Searches only the groups added so far, which is why parents must come first; it also
            // means a file cannot describe a cycle.
            parent = FindGroup(parentName);
            if (!parent) {
                g.Error("parent", "no earlier group is named '" + parentName + "'");
                return;
            }
        } else if (g.Has("parent") && !g.json()["parent"].is_null()) {
            return; // wrong type, already reported
        }
        auto group = AddGroup(groupName, parent);
        if (!group) {
            g.Error("name", "a group named '" + groupName + "' already exists");
            return;
        }
        float volume = 0.0f;
        if (g.Read("volume", volume)) group->SetVolumeDecibels(volume);
    });
    // Runs after all groups are in place, so a parameter may name any of them.
    reader.ReadArray("exposedParameters", [&](AssetReader& p, std::size_t) {
        std::string parameterName, groupName;
        if (!p.Read("name", parameterName)) {
            if (!p.Has("name")) p.Error("name", "a parameter needs a name");
            return;
        }
        auto group = p.Read("group", groupName) ? FindGroup(groupName) : nullptr;
        if (!group) {
            p.Error("group", "no group is named '" + groupName + "'");
            return;
        }
        // Starts from the group's own volume because ExposeParameter overwrites it. A group at -6
        // dB whose parameter has no value thus stays at -6 instead of jumping to 0.
        float value = group->volumeDecibels();
        p.Read("value", value);
        // Checked here as well as in ExposeParameter so that the error points at the asset's
        // field.
        if (FindParameter(parameterName)) {
            p.Error("name", "a parameter named '" + parameterName + "' is already exposed");
            return;
        }
        ExposeParameter(parameterName, group, value);
    });
}

} // namespace engine

#include "engine/audio/AudioMixer.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace engine {

float AudioMixer::DecibelsToGain(float dB) {
    if (std::isnan(dB) || dB <= MinDecibels) return 0.0f;
    if (dB > MaxDecibels) dB = MaxDecibels;
    return std::pow(10.0f, dB / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
    if (!(gain > 0.0f)) return MinDecibels;
    float dB = 20.0f * std::log10(gain);
    return dB < MinDecibels ? MinDecibels : (dB > MaxDecibels ? MaxDecibels : dB);
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {}

std::shared_ptr<AudioMixer> AudioMixer::CreateDefault(std::string name) {
    auto mixer = std::make_shared<AudioMixer>(std::move(name));
    auto master = mixer->AddGroup("Master");
    auto music = mixer->AddGroup("Music", master);
    auto sfx = mixer->AddGroup("SFX", master);
    mixer->ExposeParameter("MasterVolume", master);
    mixer->ExposeParameter("MusicVolume", music);
    mixer->ExposeParameter("SFXVolume", sfx);
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string groupName,
                                                      std::shared_ptr<AudioMixerGroup> parent) {
    if (FindGroup(groupName)) {
        Debug::LogWarning("AudioMixer '" + name_ + "': group '" + groupName + "' already exists");
        return nullptr;
    }
    auto group = std::make_shared<AudioMixerGroup>(std::move(groupName), std::move(parent));
    groups_.push_back(group);
    return group;
}

bool AudioMixer::ExposeParameter(std::string parameterName, std::shared_ptr<AudioMixerGroup> group,
                                 float decibels) {
    if (!group) {
        Debug::LogWarning("AudioMixer '" + name_ + "': parameter '" + parameterName + "' has no group");
        return false;
    }
    if (FindParameter(parameterName)) {
        Debug::LogWarning("AudioMixer '" + name_ + "': parameter '" + parameterName + "' is already exposed");
        return false;
    }
    group->SetVolumeDecibels(decibels);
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
    for (const auto& g : groups_)
        if (g->path().find(subPath) != std::string::npos) out.push_back(g);
    return out;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view parameterName) const {
    for (const Parameter& p : parameters_)
        if (p.name == parameterName) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameterName, float decibels) {
    const Parameter* p = FindParameter(parameterName);
    if (!p) {
        Debug::LogWarning("AudioMixer '" + name_ + "': no exposed parameter named '" +
                          std::string(parameterName) + "'");
        return false;
    }
    if (std::isnan(decibels)) decibels = MinDecibels;
    p->group->SetVolumeDecibels(decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameterName, float& value) const {
    const Parameter* p = FindParameter(parameterName);
    if (!p) {
        Debug::LogWarning("AudioMixer '" + name_ + "': no exposed parameter named '" +
                          std::string(parameterName) + "'");
        return false;
    }
    value = p->group->volumeDecibels();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameterName) {
    const Parameter* p = FindParameter(parameterName);
    if (!p) {
        Debug::LogWarning("AudioMixer '" + name_ + "': no exposed parameter named '" +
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

bool AudioMixer::LoadFromJson(const nlohmann::json& json, std::string_view sourceName) {
    const std::string where = "AudioMixer '" + std::string(sourceName) + "'";
    bool ok = true;
    if (!json.is_object()) {
        Debug::LogError(where + ": expected an object");
        return false;
    }
    if (auto it = json.find("groups"); it != json.end()) {
        if (!it->is_array()) {
            Debug::LogError(where + ": field 'groups' must be an array");
            ok = false;
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const nlohmann::json& g = (*it)[i];
                const std::string field = "groups[" + std::to_string(i) + "]";
                if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) {
                    Debug::LogError(where + ": field '" + field + ".name' must be a string");
                    ok = false;
                    continue;
                }
                std::shared_ptr<AudioMixerGroup> parent;
                if (auto p = g.find("parent"); p != g.end() && !p->is_null()) {
                    parent = p->is_string() ? FindGroup(p->get<std::string>()) : nullptr;
                    if (!parent) {
                        Debug::LogError(where + ": field '" + field + ".parent' names no earlier group");
                        ok = false;
                        continue;
                    }
                }
                auto group = AddGroup(g["name"].get<std::string>(), parent);
                if (!group) {
                    ok = false;
                    continue;
                }
                if (auto v = g.find("volume"); v != g.end()) {
                    if (v->is_number())
                        group->SetVolumeDecibels(v->get<float>());
                    else {
                        Debug::LogError(where + ": field '" + field + ".volume' must be a number");
                        ok = false;
                    }
                }
            }
        }
    }
    if (auto it = json.find("exposedParameters"); it != json.end()) {
        if (!it->is_array()) {
            Debug::LogError(where + ": field 'exposedParameters' must be an array");
            ok = false;
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const nlohmann::json& p = (*it)[i];
                const std::string field = "exposedParameters[" + std::to_string(i) + "]";
                if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
                    Debug::LogError(where + ": field '" + field + ".name' must be a string");
                    ok = false;
                    continue;
                }
                auto group = p.contains("group") && p["group"].is_string()
                                 ? FindGroup(p["group"].get<std::string>())
                                 : nullptr;
                if (!group) {
                    Debug::LogError(where + ": field '" + field + ".group' names no group");
                    ok = false;
                    continue;
                }
                float value = group->volumeDecibels();
                if (auto v = p.find("value"); v != p.end()) {
                    if (v->is_number())
                        value = v->get<float>();
                    else {
                        Debug::LogError(where + ": field '" + field + ".value' must be a number");
                        ok = false;
                    }
                }
                if (!ExposeParameter(p["name"].get<std::string>(), group, value)) ok = false;
            }
        }
    }
    return ok;
}

} // namespace engine

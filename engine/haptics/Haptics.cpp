/*
 * Static entry points that look up the current engine's haptics module on each call and forward to
 * it, falling back to an empty, zero or false result when no engine runs. No state is kept here,
 * so the record and the controllers live and die with the engine. The two preset tables need no
 * engine.
 */
#include "engine/haptics/Haptics.h"

#include "engine/core/Engine.h"
#include "engine/haptics/HapticsModule.h"

namespace engine {
namespace {

HapticsModule* Module() {
    Engine* engine = Engine::Current();
    return engine ? &engine->Module<HapticsModule>() : nullptr;
}

} // namespace

void Haptics::Init() {
    // The result is dropped on purpose: fetching the module is what constructs it.
    Module();
}

void Haptics::Play(HapticPreset preset) {
    if (HapticsModule* m = Module()) m->Play(preset);
}

std::vector<HapticPlay> Haptics::Recorded() {
    HapticsModule* m = Module();
    // Returns a copy, so later pulses do not change a list the caller holds.
    return m ? m->recorded() : std::vector<HapticPlay>{};
}

void Haptics::ClearRecorded() {
    if (HapticsModule* m = Module()) m->ClearRecorded();
}

bool Haptics::UseControllers() {
    HapticsModule* m = Module();
    return m && m->StartControllers();
}

int Haptics::RumbleControllerCount() {
    HapticsModule* m = Module();
    return m ? m->RumbleControllerCount() : 0;
}

RumblePattern Haptics::PatternOf(HapticPreset preset) {
    // Impacts are short taps whose weight moves from the high-frequency motor (crisp) to the low one
    // (heavy); notifications are longer and mix both.
    switch (preset) {
    case HapticPreset::Selection:
        // The low motor stays still and the high one gets 12288 of 65535, about 19%, for 20 ms.
        return {0x0000, 0x3000, 20};
    case HapticPreset::Success:
        return {0x4000, 0x8000, 120};
    case HapticPreset::Warning:
        return {0x6000, 0x6000, 150};
    case HapticPreset::Failure:
        return {0x9000, 0x4000, 200};
    case HapticPreset::LightImpact:
        return {0x2000, 0x5000, 40};
    case HapticPreset::MediumImpact:
        return {0x5000, 0x8000, 60};
    case HapticPreset::HeavyImpact:
        return {0xA000, 0xA000, 90};
    case HapticPreset::RigidImpact:
        return {0x3000, 0xC000, 30};
    case HapticPreset::SoftImpact:
        return {0x6000, 0x2000, 70};
    }
    // Reached only by a value outside the enum; the pattern is then all zeros.
    return {};
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view Haptics::PresetName(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::Selection:
        return "Selection";
    case HapticPreset::Success:
        return "Success";
    case HapticPreset::Warning:
        return "Warning";
    case HapticPreset::Failure:
        return "Failure";
    case HapticPreset::LightImpact:
        return "LightImpact";
    case HapticPreset::MediumImpact:
        return "MediumImpact";
    case HapticPreset::HeavyImpact:
        return "HeavyImpact";
    case HapticPreset::RigidImpact:
        return "RigidImpact";
    case HapticPreset::SoftImpact:
        return "SoftImpact";
    }
    return "Unknown";
}

} // namespace engine

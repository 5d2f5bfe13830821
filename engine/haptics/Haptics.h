#pragma once
// Short vibration pulses. The game asks for a named preset; the platform plays it on whatever can
// vibrate: here a game controller's rumble motors, when one with rumble is connected. Every request is
// also recorded, so tests (and the debug overlay) can see what was asked for even on a machine with
// nothing to shake.
//
//   engine::Haptics::Play(engine::HapticPreset::LightImpact);
//
// Controllers are used in windowed runs. Headless runs (tests, CI) leave the controller subsystem
// alone unless a test asks for it with UseControllers().
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

// How a preset drives a controller: strength of the low- and high-frequency motors (0..65535) and how
// long the pulse lasts.
struct RumblePattern {
    std::uint16_t lowFrequency = 0;
    std::uint16_t highFrequency = 0;
    std::uint32_t durationMs = 0;
};

// One request, as recorded.
struct HapticPlay {
    HapticPreset preset;
    std::int64_t frame;     // Time::frameCount() when it was asked for
    int controllersRumbled; // how many controllers took the pulse (0 without any)
};

class Haptics {
public:
    // Gets the haptics ready for this engine (in windowed runs: the controller subsystem), so that the
    // first pulse does not wait on the device scan. Play does it on first use otherwise.
    static void Init();
    // Plays the preset on every connected controller that has rumble, and records it. Without a running
    // engine nothing is recorded and nothing plays.
    static void Play(HapticPreset preset);

    // The latest requests (at most RecordSize) since the engine started or since ClearRecorded, oldest
    // first.
    static std::vector<HapticPlay> Recorded();
    static void ClearRecorded();

    // Starts the game-controller subsystem for this engine even when headless. False (logged) when SDL
    // cannot start it; haptics then only record.
    static bool UseControllers();
    // Controllers with rumble that a pulse would reach right now.
    static int RumbleControllerCount();

    static RumblePattern PatternOf(HapticPreset preset);
    static std::string_view PresetName(HapticPreset preset);

    static constexpr std::size_t RecordSize = 256;
};

} // namespace engine

// Haptic pulses: every request is recorded, and with a game controller connected it becomes a rumble
// of the preset's strength and length (a virtual controller stands in for a real one).
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"

namespace engine {
namespace {

// Checks that haptic requests are recorded with their frame and reach a controller as rumble. Most
// tests play presets and read the record back, which works without any device. The last one
// attaches a virtual SDL controller whose rumble callback writes into a log owned by the test,
// then compares the logged strengths with the preset's pattern. Recording depends on a live
// engine, so each test creates its own, apart from those that check the patterns or the absence of
// an engine.
struct RumbleLog {
    std::vector<RumblePattern> pulses;
};

int SDLCALL OnRumble(void* userdata, Uint16 low, Uint16 high) {
    // SDL passes no duration to this callback, so the length is stored as 0 and only the two
    // strengths can be compared.
    static_cast<RumbleLog*>(userdata)->pulses.push_back({low, high, 0});
    // Zero tells SDL that the rumble succeeded.
    return 0;
}

TEST(HapticsTest, EveryRequestIsRecordedInOrderWithItsFrame) {
    Engine engine;
    EXPECT_TRUE(Haptics::Recorded().empty());
    Haptics::Play(HapticPreset::LightImpact);
    engine.RunFrames(3);
    Haptics::Play(HapticPreset::Success);
    std::vector<HapticPlay> plays = Haptics::Recorded();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].preset, HapticPreset::LightImpact);
    EXPECT_EQ(plays[1].preset, HapticPreset::Success);
    // The difference is compared, not the frame numbers, so the frame the engine starts on does
    // not matter.
    EXPECT_EQ(plays[1].frame - plays[0].frame, 3);
    EXPECT_EQ(plays[0].controllersRumbled, 0); // headless: no controllers looked for
    Haptics::ClearRecorded();
    EXPECT_TRUE(Haptics::Recorded().empty());
}

TEST(HapticsTest, TheRecordKeepsTheLatestRequests) {
    Engine engine;
    // Ten more requests than the record holds. The first ten are HeavyImpact, so a Selection at
    // the front proves that the oldest were dropped; had the newest been dropped, HeavyImpact
    // would still be there.
    for (std::size_t i = 0; i < Haptics::RecordSize + 10; ++i)
        Haptics::Play(i < 10 ? HapticPreset::HeavyImpact : HapticPreset::Selection);
    std::vector<HapticPlay> plays = Haptics::Recorded();
    ASSERT_EQ(plays.size(), Haptics::RecordSize);
    EXPECT_EQ(plays.front().preset, HapticPreset::Selection);
}

TEST(HapticsTest, WithoutAnEngineNothingIsRecordedAndNothingBreaks) {
    Haptics::Play(HapticPreset::LightImpact);
    EXPECT_TRUE(Haptics::Recorded().empty());
    EXPECT_EQ(Haptics::RumbleControllerCount(), 0);
}

TEST(HapticsTest, EveryPresetIsAShortPulseAndImpactsGrowWithTheirWeight) {
    const HapticPreset all[] = {
        HapticPreset::Selection,   HapticPreset::Success,     HapticPreset::Warning,
        HapticPreset::Failure,     HapticPreset::LightImpact, HapticPreset::MediumImpact,
        HapticPreset::HeavyImpact, HapticPreset::RigidImpact, HapticPreset::SoftImpact};
    for (HapticPreset p : all) {
        RumblePattern r = Haptics::PatternOf(p);
        EXPECT_GT(r.durationMs, 0u) << Haptics::PresetName(p);
        EXPECT_LE(r.durationMs, 250u) << Haptics::PresetName(p);
        // One of the two motors may be at zero, but not both, or the pulse could not be felt.
        EXPECT_GT(r.lowFrequency + r.highFrequency, 0) << Haptics::PresetName(p);
    }
    auto strength = [](HapticPreset p) {
        RumblePattern r = Haptics::PatternOf(p);
        // Added as int, so two strong 16-bit values cannot wrap round to a small sum.
        return static_cast<int>(r.lowFrequency) + r.highFrequency;
    };
    EXPECT_LT(strength(HapticPreset::LightImpact), strength(HapticPreset::MediumImpact));
    EXPECT_LT(strength(HapticPreset::MediumImpact), strength(HapticPreset::HeavyImpact));
}

TEST(HapticsTest, AConnectedControllerRumblesWithThePresetsPattern) {
    Engine engine;
    // Controllers are used only after this call; without it an engine run in a test records pulses
    // and rumbles nothing.
    ASSERT_TRUE(Haptics::UseControllers());
    // The baseline for the counts below, so the test expects a machine with no other rumble
    // controller connected.
    EXPECT_EQ(Haptics::RumbleControllerCount(), 0);

    RumbleLog log;
    SDL_VirtualJoystickDesc desc;
    // Clears the callbacks and fields not set below, which would otherwise hold stray values that
    // SDL would read.
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 6;
    desc.nbuttons = 15;
    desc.name = "Test pad";
    // SDL keeps this pointer and hands it to OnRumble, so log must exist until the device is
    // detached.
    desc.userdata = &log;
    desc.Rumble = &OnRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // SDL must accept the device as a game controller and not just as a joystick, hence the type,
    // axes and buttons given above.
    ASSERT_TRUE(SDL_IsGameController(index));
    EXPECT_EQ(Haptics::RumbleControllerCount(), 1);

    Haptics::Play(HapticPreset::LightImpact);
    // Checked with ASSERT because the next lines index the first pulse.
    ASSERT_EQ(log.pulses.size(), 1u);
    const RumblePattern light = Haptics::PatternOf(HapticPreset::LightImpact);
    EXPECT_EQ(log.pulses[0].lowFrequency, light.lowFrequency);
    EXPECT_EQ(log.pulses[0].highFrequency, light.highFrequency);
    EXPECT_EQ(Haptics::Recorded().back().controllersRumbled, 1);

    // Unplugged: back to recording only.
    SDL_JoystickDetachVirtual(index);
    Haptics::Play(HapticPreset::HeavyImpact);
    // Still the one pulse from before: the second request reached no device, yet it is recorded,
    // with a controller count of 0.
    EXPECT_EQ(log.pulses.size(), 1u);
    EXPECT_EQ(Haptics::Recorded().back().controllersRumbled, 0);
    EXPECT_EQ(Haptics::Recorded().size(), 2u);
}

} // namespace
} // namespace engine

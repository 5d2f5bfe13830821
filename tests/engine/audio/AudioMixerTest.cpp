// The mixer asset: decibel mapping, exposed parameters, the group tree, and loading it from JSON.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

TEST(AudioMixerTest, DecibelsMapToLinearGain) {
    struct Case {
        float dB;
        float gain;
    };
    // Gain is 10^(dB/20), so -20 gives 0.1. At -80 the formula would still give 0.0001, but the
    // floor counts as true silence, while -79.9 just above it stays audible.
    const Case cases[] = {
        {0.0f, 1.0f},         {-6.0f, 0.501187f}, {-20.0f, 0.1f},  {-40.0f, 0.01f},
        {-79.9f, 1.0116e-4f}, {-80.0f, 0.0f},     {-120.0f, 0.0f}, {6.0f, 1.995262f},
        {20.0f, 10.0f},       {35.0f, 10.0f}, // louder than +20 dB is clamped there
    };
    for (const Case& c : cases) {
        // The tolerance scales with the gain, 0.001 at a gain of 10; the small constant keeps it
        // above zero where the expected gain is 0.
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.dB), c.gain, c.gain * 1e-4f + 1e-7f) << c.dB << " dB";
    }
    EXPECT_FLOAT_EQ(AudioMixer::GainToDecibels(1.0f), 0.0f);
    // 20 * log10(0.5) = -6.0206.
    EXPECT_NEAR(AudioMixer::GainToDecibels(0.5f), -6.0206f, 1e-3f);
    // The logarithm of zero is minus infinity, so silence is pinned to the -80 dB floor.
    EXPECT_FLOAT_EQ(AudioMixer::GainToDecibels(0.0f), -80.0f);
    // Comparisons with NaN are false, so an ordinary range clamp can let it through; here it has
    // to end as silence rather than reach the samples.
    EXPECT_FLOAT_EQ(AudioMixer::DecibelsToGain(std::nanf("")), 0.0f);
}

TEST(AudioMixerTest, ExposedParametersDriveTheirGroupsThroughTheTree) {
    auto mixer = AudioMixer::CreateDefault();
    auto master = mixer->FindGroup("Master");
    auto music = mixer->FindGroup("Music");
    auto sfx = mixer->FindGroup("SFX");
    // Asserted together because the lines below dereference these groups.
    ASSERT_TRUE(master && music && sfx);
    EXPECT_EQ(music->parent(), master);
    EXPECT_EQ(sfx->path(), "Master/SFX");

    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -40.0f)); // a normalised volume of 0.5 in the game's scale
    EXPECT_TRUE(mixer->SetFloat("MasterVolume", -6.0f));
    float value = 1.0f;
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -40.0f);
    // A group's gain is multiplied by its parent's: -40 dB is 0.01 and -6 dB is 0.501187, giving
    // 0.00501187, the same as adding the decibels to -46.
    EXPECT_NEAR(music->EffectiveGain(), 0.01f * 0.501187f, 1e-6f);
    EXPECT_NEAR(sfx->EffectiveGain(), 0.501187f, 1e-6f); // a sibling is not touched

    // Out-of-range values are accepted, not refused: the call answers true and the limit is what
    // reads back.
    EXPECT_TRUE(mixer->SetFloat("SFXVolume", 40.0f));
    EXPECT_TRUE(mixer->GetFloat("SFXVolume", value));
    EXPECT_FLOAT_EQ(value, AudioMixer::MaxDecibels);
    EXPECT_TRUE(mixer->SetFloat("SFXVolume", -200.0f));
    EXPECT_TRUE(mixer->GetFloat("SFXVolume", value));
    EXPECT_FLOAT_EQ(value, AudioMixer::MinDecibels);
    // Zero at this group wins over whatever the master contributes, here still 0.501187.
    EXPECT_FLOAT_EQ(sfx->EffectiveGain(), 0.0f);

    // Clearing drops the -40 set above and the parameter reads 0 dB again.
    EXPECT_TRUE(mixer->ClearFloat("MusicVolume"));
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST(AudioMixerTest, UnknownParameterAnswersFalseWithAWarningAndChangesNothing) {
    auto mixer = AudioMixer::CreateDefault();
    Debug::ClearRecent();
    EXPECT_FALSE(mixer->SetFloat("VoiceVolume", -10.0f));
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "VoiceVolume"));
    // A value the mixer could not hold, so finding it again proves a failed GetFloat leaves the
    // caller's variable alone.
    float value = 123.0f;
    EXPECT_FALSE(mixer->GetFloat("musicvolume", value)); // names are case-sensitive
    EXPECT_FLOAT_EQ(value, 123.0f);
    // One warning from the SetFloat above and one from the GetFloat.
    EXPECT_EQ(Debug::Count(LogLevel::Warning, "no exposed parameter"), 2u);
    for (const auto& g : mixer->groups())
        EXPECT_FLOAT_EQ(g->volumeDecibels(), 0.0f);
}

TEST(AudioMixerTest, ReadsItsTreeFromAnAssetAndNamesBadFields) {
    AudioMixer mixer("Loaded");
    // Music has both a group volume of -3 and an exposed value of -10; the exposed value is the
    // one read back below.
    const auto good = nlohmann::json::parse(R"({
        "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master", "volume": -3},
                   {"name": "SFX", "parent": "Master"}],
        "exposedParameters": [{"name": "MasterVolume", "group": "Master"},
                              {"name": "MusicVolume", "group": "Music", "value": -10}]
    })");
    AssetReader goodReader(good, "mixer.json", "Loaded");
    Debug::ClearRecent();
    mixer.Read(goodReader);
    EXPECT_EQ(Debug::Count(LogLevel::Error, ""), 0u);
    float value = 0;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -10.0f);
    EXPECT_EQ(mixer.FindGroup("SFX")->parent(), mixer.FindGroup("Master"));
    // Matches on the path: Master/Music and Master/SFX contain the slash, while the root's own
    // path is just "Master".
    EXPECT_EQ(mixer.FindMatchingGroups("Master/").size(), 2u);

    AudioMixer broken("Broken");
    // Each fault sits at a known index: groups[1] has an unknown parent, groups[2] no name and
    // groups[3] a name already taken. exposedParameters[0] then fails because its SFX group was
    // dropped, and exposedParameters[2] repeats a name.
    const auto bad = nlohmann::json::parse(R"({
        "groups": [{"name": "Master"}, {"name": "SFX", "parent": "Nowhere"}, {"parent": "Master"},
                   {"name": "Master"}],
        "exposedParameters": [{"name": "SFXVolume", "group": "SFX"}, {"name": "MasterVolume", "group": "Master"},
                              {"name": "MasterVolume", "group": "Master"}]
    })");
    AssetReader badReader(bad, "broken.json", "Broken");
    Debug::ClearRecent();
    // Reading carries on past a bad entry, so a single pass reports all five faults, each with its
    // index and field.
    broken.Read(badReader);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "asset 'Broken.groups[1]', field 'parent'"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "asset 'Broken.groups[2]', field 'name'"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "asset 'Broken.groups[3]', field 'name'"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "asset 'Broken.exposedParameters[0]', field 'group'"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "asset 'Broken.exposedParameters[2]', field 'name'"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Asset file 'broken.json'"));
    // What was valid is kept.
    EXPECT_EQ(broken.groups().size(), 1u);
    // The first MasterVolume survives; only its repeat is turned away.
    EXPECT_TRUE(broken.GetFloat("MasterVolume", value));

    // An asset that names no groups gets the standard tree.
    AudioMixer plain("Plain");
    const auto empty = nlohmann::json::object();
    AssetReader emptyReader(empty, "plain.json", "Plain");
    plain.Read(emptyReader);
    // The vector comparison checks the order of the names as well as the set.
    EXPECT_EQ(plain.exposedParameterNames(),
              (std::vector<std::string>{"MasterVolume", "MusicVolume", "SFXVolume"}));
}

} // namespace
} // namespace engine

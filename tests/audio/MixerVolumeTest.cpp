// The mixer's three volumes: the 0..1 to decibel mapping through the float channels, the inverse, and a
// parameter the mixer does not have.
#include <cmath>

#include "AudioManagerFixture.h"

using namespace engine;
using audio_test::AudioManagerFixture;

namespace {

class MixerVolumeTest : public AudioManagerFixture {};

TEST_F(MixerVolumeTest, EachChannelSetsItsParameterLinearlyInDecibels) {
    struct Case {
        float normalized;
        float decibels;
    };
    // The scale is a straight line of 80 dB, from -80 at 0 to 0 at 1, so 0.75 gives (0.75 - 1) x
    // 80 = -20.
    const Case cases[] = {{1.0f, 0.0f}, {0.75f, -20.0f}, {0.5f, -40.0f}, {0.25f, -60.0f}, {0.0f, -80.0f}};
    struct Route {
        FloatEventChannelSO* channel;
        const char* parameter;
    };
    const Route routes[] = {
        {masterVolume, "MasterVolume"}, {musicVolume, "MusicVolume"}, {sfxVolume, "SFXVolume"}};
    for (const Route& r : routes) {
        for (const Case& c : cases) {
            // Raised on the channel and not set on the manager, so the subscription is tested
            // along with the mapping.
            r.channel->RaiseEvent(c.normalized);
            EXPECT_FLOAT_EQ(Decibels(r.parameter), c.decibels) << r.parameter << " at " << c.normalized;
            EXPECT_FLOAT_EQ(manager->GetGroupVolume(r.parameter), c.normalized);
        }
    }
    // Only its own parameter moves.
    musicVolume->RaiseEvent(0.5f);
    // Music stays at half while the other two go to full afterwards; a channel wired to the wrong
    // parameter would overwrite the -40 dB.
    sfxVolume->RaiseEvent(1.0f);
    masterVolume->RaiseEvent(1.0f);
    EXPECT_FLOAT_EQ(Decibels("MusicVolume"), -40.0f);
    EXPECT_FLOAT_EQ(Decibels("SFXVolume"), 0.0f);
    // -40 dB is an amplitude of 10^(-40 / 20) = 0.01, and a master at 0 dB multiplies that by 1.
    EXPECT_FLOAT_EQ(mixer->FindGroup("Music")->EffectiveGain(), std::pow(10.0f, -2.0f));
}

TEST_F(MixerVolumeTest, TheMappingAndItsInverse) {
    EXPECT_FLOAT_EQ(AudioManager::NormalizedToMixerValue(0.5f), -40.0f);
    EXPECT_FLOAT_EQ(AudioManager::MixerValueToNormalized(-20.0f), 0.75f);
    for (float v : {0.0f, 0.1f, 0.6f, 1.0f})
        EXPECT_FLOAT_EQ(AudioManager::MixerValueToNormalized(AudioManager::NormalizedToMixerValue(v)), v);
}

TEST_F(MixerVolumeTest, AnUnknownParameterIsAnErrorAndChangesNothing) {
    musicVolume->RaiseEvent(0.5f);
    Debug::ClearRecent();
    manager->SetGroupVolume("VoiceVolume", 0.25f);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "The AudioMixer parameter was not found"));
    EXPECT_FLOAT_EQ(manager->GetGroupVolume("VoiceVolume"), 0.0f);
    // One error came from the setter, already seen above, and the second from the getter, which
    // answers 0 as well.
    EXPECT_EQ(Debug::Count(LogLevel::Error, "The AudioMixer parameter was not found"), 2u);
    EXPECT_FLOAT_EQ(Decibels("MusicVolume"), -40.0f);

    // Without this the two earlier errors would satisfy the next check on their own.
    Debug::ClearRecent();
    manager->audioMixer = nullptr;
    manager->SetGroupVolume("MusicVolume", 1.0f);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "The AudioMixer parameter was not found"));
    EXPECT_FLOAT_EQ(Decibels("MusicVolume"), -40.0f);
}

TEST_F(MixerVolumeTest, EditorValuesApplyOnValidateWhileTheGameRuns) {
    // Three different values, so that two swapped parameters would show.
    manager->_masterVolume = 0.5f;
    manager->_musicVolume = 0.75f;
    manager->_sfxVolume = 0.0f;
    manager->OnValidate();
    EXPECT_FLOAT_EQ(Decibels("MasterVolume"), -40.0f);
    EXPECT_FLOAT_EQ(Decibels("MusicVolume"), -20.0f);
    EXPECT_FLOAT_EQ(Decibels("SFXVolume"), -80.0f);
}

} // namespace

// The sound facade over the game's own cues and table, the volumes taken from the save record, and the
// haptic facade obeying the record's haptics switch.
#include <string>
#include <vector>

#include "ManagersSceneFixture.h"
#include "audio/AudioConfigurationSO.h"
#include "audio/AudioCueEventChannelSO.h"
#include "audio/AudioCueSO.h"
#include "audio/HapticManager.h"
#include "audio/SoundEmitter.h"
#include "audio/SoundTableSO.h"
#include "engine/audio/AudioMixer.h"
#include "engine/haptics/Haptics.h"
#include "foundation/FloatEventChannelSO.h"

using namespace engine;
using audio_test::ManagersSceneFixture;

namespace {

// What a sound type must resolve to: the name of its clip and whether its emitter loops.
struct Expected {
    TypeSound type;
    const char* clip;
    bool looping;
};
// The first test walks this table and not the enumeration, so a new sound type is covered once it
// has a row here. The two water sounds are the ones that loop.
const Expected kTable[] = {
    {TypeSound::SFX_Click, "click", false},      {TypeSound::SFX_Back, "back", false},
    {TypeSound::SFX_Drop, "drop", false},        {TypeSound::SFX_Fruit, "fruit", false},
    {TypeSound::SFX_Ice, "ice", false},          {TypeSound::SFX_WaterIn, "pour_in", true},
    {TypeSound::SFX_WaterOut, "pour_out", true}, {TypeSound::SFX_DrinkDone, "drink_done", false},
};

class SoundFacadeTest : public ManagersSceneFixture {
protected:
    // Finds the emitter playing under a key through the manager's vault. Null stands both for a
    // key the vault does not know and for one with no emitter or several, so callers check the
    // result before using it.
    SoundEmitter* EmitterOf(const AudioCueKey& key) const {
        SoundEmitterVault::Emitters emitters;
        if (!manager->soundEmitterVault().Get(key, emitters) || emitters.size() != 1) return nullptr;
        return emitters[0].get();
    }
};

TEST_F(SoundFacadeTest, EveryTypeSoundPlaysItsGeneratedSoundThroughTheEffectsGroup) {
    LoadManagers();
    SoundManager* sound = SoundManager::I();
    // An ASSERT that fails inside LoadManagers leaves that helper and not the test, so the facade
    // is checked here before its first use.
    ASSERT_NE(sound, nullptr);
    auto* mixer = Assets::Get<AudioMixer>(audio_assets::Mixer);
    for (const Expected& e : kTable) {
        // Adds the type's name to a failure message, since the same checks run for eight rows.
        SCOPED_TRACE(TypeSoundName(e.type));
        AudioCueKey key = sound->PlaySFX(e.type);
        ASSERT_NE(key, AudioCueKey::Invalid);
        SoundEmitter* emitter = EmitterOf(key);
        ASSERT_NE(emitter, nullptr);
        ASSERT_NE(emitter->GetClip(), nullptr);
        EXPECT_EQ(emitter->GetClip()->name(), e.clip);
        EXPECT_FALSE(emitter->GetClip()->isFallback());
        EXPECT_TRUE(emitter->IsPlaying());
        EXPECT_EQ(emitter->IsLooping(), e.looping);
        EXPECT_EQ(emitter->audioSource()->outputAudioMixerGroup(), mixer->FindGroup("SFX"));
        // Zero is fully two-dimensional: a play without a position sounds the same wherever the
        // listener is.
        EXPECT_FLOAT_EQ(emitter->audioSource()->spatialBlend(), 0.0f);
        if (e.looping) {
            // A loop is stopped with its key, and a second stop changes nothing.
            sound->StopSFX(key);
            EXPECT_FALSE(emitter->IsPlaying());
            // Emptied after the first stop, so the empty log below shows that the second stop
            // raised no complaint.
            Debug::ClearRecent();
            sound->StopSFX(key);
            EXPECT_TRUE(Debug::Recent().empty());
            EXPECT_EQ(EmitterOf(key), nullptr);
        }
    }
}

TEST_F(SoundFacadeTest, PositionalAndDirectPlaysUseTheirConfigurations) {
    LoadManagers();
    SoundManager* sound = SoundManager::I();
    SoundEmitter* at = EmitterOf(sound->PlaySFX(TypeSound::SFX_Ice, Vector3{1, 2, 3}));
    ASSERT_NE(at, nullptr);
    // The extra parentheses keep the macro from splitting the braced vector at its commas.
    EXPECT_EQ(at->transform()->position(), (Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(at->audioSource()->spatialBlend(), 1.0f);

    // A volume of 0.2 at the source can then be traced to the configuration passed in.
    auto* quiet = Assets::Create<AudioConfigurationSO>("Quiet");
    quiet->Volume = 0.2f;
    SoundEmitter* withConfig = EmitterOf(sound->PlaySFX(TypeSound::SFX_Click, quiet));
    ASSERT_NE(withConfig, nullptr);
    EXPECT_FLOAT_EQ(withConfig->audioSource()->volume(), 0.2f);

    // Here the cue asset itself is passed, without a lookup by type; with no position given the
    // emitter goes to the origin.
    SoundEmitter* direct = EmitterOf(sound->PlaySFX(Assets::Get<AudioCueSO>("CueBack")));
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->GetClip()->name(), "back");
    EXPECT_EQ(direct->transform()->position(), Vector3::zero());
}

TEST_F(SoundFacadeTest, ATypeWithoutACueWarnsNamingItAndAnswersInvalid) {
    LoadManagers();
    SoundManager* sound = SoundManager::I();
    // Removes the mapping after start-up, so the lookup misses although the cue asset itself still
    // exists.
    sound->_mapper.erase(TypeSound::SFX_Drop);
    Debug::ClearRecent();
    EXPECT_EQ(sound->PlaySFX(TypeSound::SFX_Drop), AudioCueKey::Invalid);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "SFX_Drop"));
    EXPECT_EQ(sound->PlaySFX(static_cast<TypeSound>(42)), AudioCueKey::Invalid);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "TypeSound(42)"));
    // Neither refused play may leave an entry behind in the vault.
    EXPECT_EQ(manager->soundEmitterVault().Count(), 0u);
}

TEST_F(SoundFacadeTest, WithoutAnAudioManagerPlaysWarnAndAnswerInvalidAndStopsWarn) {
    LoadManagers();
    SoundManager* sound = SoundManager::I();
    // The fixture's manager pointer must not be used from here on. The facade lives on and raises
    // its requests with nobody listening.
    Object::DestroyImmediate(manager->gameObject());
    Debug::ClearRecent();
    EXPECT_EQ(sound->PlaySFX(TypeSound::SFX_Click), AudioCueKey::Invalid);
    EXPECT_TRUE(
        Debug::Contains(LogLevel::Warning, "An AudioCue play event was requested, but nobody picked it up."));
    // The key is made by hand, because the play above had none to give.
    sound->StopSFX(AudioCueKey(0, nullptr));
    EXPECT_TRUE(
        Debug::Contains(LogLevel::Warning, "An AudioCue stop event was requested, but nobody picked it up."));
}

TEST_F(SoundFacadeTest, TheMixerStartsFromTheSaveRecordsVolumes) {
    // The callback runs inside the scene builder before AddAudioManagers, so the volumes are in
    // the record before the audio objects exist.
    LoadManagers([](SaveData& record) {
        record.MusicVolume = 0.5f;
        record.SoundVolume = 0.25f;
        record.MasterVolume = 0.0f;
    });
    auto* mixer = Assets::Get<AudioMixer>(audio_assets::Mixer);
    // None of the expected levels is 1, so a parameter GetFloat failed to fill in would fail its
    // check.
    float music = 1, sfx = 1, master = 1;
    mixer->GetFloat("MusicVolume", music);
    mixer->GetFloat("SFXVolume", sfx);
    mixer->GetFloat("MasterVolume", master);
    // By the 80 dB scale, 0.5 gives -40, 0.25 gives -60 and 0 gives -80. The record's SoundVolume
    // is the one that feeds SFXVolume.
    EXPECT_FLOAT_EQ(music, -40.0f);
    EXPECT_FLOAT_EQ(sfx, -60.0f);
    EXPECT_FLOAT_EQ(master, -80.0f);
    // Later changes arrive on the game's volume channels.
    Assets::Get<FloatEventChannelSO>(audio_assets::MusicVolumeChannel)->RaiseEvent(1.0f);
    mixer->GetFloat("MusicVolume", music);
    EXPECT_FLOAT_EQ(music, 0.0f);
}

TEST_F(SoundFacadeTest, HapticsPlayOnlyWhileTheRecordHasThemOn) {
    LoadManagers();
    HapticManager* haptics = HapticManager::I();
    ASSERT_NE(haptics, nullptr);
    // A reference to the live record: the switch flipped below has to take effect on the next
    // call, with no notice given to the haptic manager.
    SaveData& record = DataManager::I()->saveData();
    ASSERT_TRUE(record.IsHaptic); // the default record

    haptics->PlayHaptic(HapticPreset::LightImpact);
    ASSERT_EQ(Haptics::Recorded().size(), 1u);
    EXPECT_EQ(Haptics::Recorded()[0].preset, HapticPreset::LightImpact);

    record.IsHaptic = false;
    // Several presets, so that the switch is seen to hold back strong and light ones alike.
    for (HapticPreset p : {HapticPreset::LightImpact, HapticPreset::HeavyImpact, HapticPreset::Success})
        haptics->PlayHaptic(p);
    EXPECT_EQ(Haptics::Recorded().size(), 1u);

    record.IsHaptic = true;
    haptics->PlayHaptic(HapticPreset::Selection);
    // Two and not five: what was asked for while the switch was off is dropped, not kept for
    // later.
    EXPECT_EQ(Haptics::Recorded().size(), 2u);
}

} // namespace

// AudioSource as a component: the lifecycle (play-on-awake, disable, destroy, copies), and the engine's
// frames driving the silent backend through the audio module.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixCore.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

using testing_audio::ConstantClip;

// Each test gets a new fixture and so a new engine, built before the body runs. Tests make their
// sources through MakeSource and then move time on with engine.RunFrames, so positions are exact:
// at 44100 Hz a 1/60 s frame is 735 samples.
class AudioSourceTest : public ::testing::Test {
protected:
    // An object holding a source with `clip`, activated only after the clip is set.
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool playOnAwake = true) {
        SceneObject* obj = SceneObject::Create("speaker");
        // The object is inactive while it is being set up. Otherwise the source could be enabled
        // as soon as it is added, and play-on-awake would run with no clip and before playOnAwake
        // is set.
        obj->SetActive(false);
        auto* source = obj->AddComponent<AudioSource>();
        source->setClip(std::move(clip));
        source->setPlayOnAwake(playOnAwake);
        // This enables the source, so with playOnAwake it is already playing when the caller gets
        // it.
        obj->SetActive(true);
        return source;
    }
    Engine engine; // headless, 1/60 s frames
};

TEST_F(AudioSourceTest, TheModuleStartsTheSilentOutputAndFramesAdvanceIt) {
    auto* source = MakeSource(ConstantClip(0.2f, 44100 * 2));
    // The test never asks for the module itself; using a source was enough to bring it in.
    ASSERT_NE(engine.FindModule<AudioModule>(), nullptr);
    EXPECT_TRUE(engine.FindModule<AudioModule>()->ownsOutput());
    EXPECT_EQ(AudioEngine::backend(), AudioBackendKind::Silent);
    EXPECT_TRUE(source->isPlaying()); // play-on-awake
    // 60 frames of 735 samples make 44100, half of this 88200-sample clip.
    engine.RunFrames(60);
    EXPECT_EQ(source->timeSamples(), 44100);
    // Sound runs on unscaled time: a paused game keeps its music going.
    Time::setTimeScale(0.0f);
    engine.RunFrames(30);
    EXPECT_EQ(source->timeSamples(), 44100 + 22050);
    Time::setTimeScale(1.0f);
    // The last 22050 samples bring the position to 88200, the end of the clip, and as it does not
    // loop it stops there.
    engine.RunFrames(30);
    EXPECT_FALSE(source->isPlaying()); // a two-second clip, played out
}

TEST_F(AudioSourceTest, PitchAndSeekThroughTheComponent) {
    auto* source = MakeSource(ConstantClip(0.2f, 44100 * 4), false);
    EXPECT_FALSE(source->isPlaying());
    source->setPitch(1.5f);
    // Seeking before Play must hold: the sound starts at sample 44100, not at 0. Then 30 frames at
    // pitch 1.5 add 30 * 735 * 1.5 = 33075, which gives 77175, or 1.75 s.
    source->setTime(1.0f);
    source->Play();
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(source->time(), 1.75f);
    EXPECT_EQ(source->timeSamples(), 77175);
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsAndEnablingPlaysAgain) {
    auto* source = MakeSource(ConstantClip(0.2f, 44100 * 4));
    source->setLoop(true);
    engine.RunFrames(10);
    // Disabling rewinds as well as stops: the position had reached 7350 after ten frames and reads
    // 0 below.
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
    source->setEnabled(true); // play-on-awake plays on every enable
    EXPECT_TRUE(source->isPlaying());
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());

    Debug::ClearRecent();
    // The component itself is enabled here, but its object is inactive, and that alone is enough
    // for Play to be refused with a warning naming the object.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "cannot play a disabled audio source"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "'speaker'"));
}

TEST_F(AudioSourceTest, ADestroyedSourceFallsSilentAndFreesItsVoice) {
    auto* source = MakeSource(ConstantClip(0.2f, 44100 * 4));
    source->setLoop(true);
    engine.RunFrames(2);
    // Taken as a baseline so the check below is about this one voice being released, whatever else
    // is registered.
    const int voices = detail::MixCore::Instance().VoiceCount();
    EXPECT_EQ(detail::MixCore::Instance().ActiveVoiceCount(), 1);
    // The source pointer must not be used from here on. A frame is run before counting, so the
    // test does not depend on the object going away within the call itself.
    Object::Destroy(source->gameObject());
    engine.RunFrames(1);
    EXPECT_EQ(detail::MixCore::Instance().ActiveVoiceCount(), 0);
    // Falling silent is not enough: the voice must also leave the mix, or each destroyed source
    // would leave one behind.
    EXPECT_EQ(detail::MixCore::Instance().VoiceCount(), voices - 1);
}

TEST_F(AudioSourceTest, CopiesKeepTheSettingsButNotThePlay) {
    auto mixer = AudioMixer::CreateDefault();
    // Play-on-awake is off because the copy takes over that setting too; left on, the copy would
    // start by itself and hide whether the play had been copied.
    auto* source = MakeSource(ConstantClip(0.2f, 44100), false);
    // The values differ from the defaults, such as volume 1, pitch 1 and priority 128, so a
    // setting the copy forgets shows up as its default.
    source->setVolume(0.4f);
    source->setPitch(0.8f);
    source->setPanStereo(-0.3f);
    source->setLoop(true);
    source->setMute(true);
    source->setPriority(40);
    source->setOutputAudioMixerGroup(mixer->FindGroup("Music"));
    source->setSpatialBlend(0.7f);
    source->setMinDistance(2.0f);
    source->setMaxDistance(30.0f);
    source->setRolloffMode(AudioRolloffMode::Linear);
    source->setIgnoreListenerPause(true);
    source->Play();
    // Copied while the original is playing, which is what makes the isPlaying checks at the end
    // mean something.
    SceneObject* copyObj = Instantiate(source->gameObject());
    auto* copy = copyObj->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip(), source->clip());
    EXPECT_FLOAT_EQ(copy->volume(), 0.4f);
    EXPECT_FLOAT_EQ(copy->pitch(), 0.8f);
    EXPECT_FLOAT_EQ(copy->panStereo(), -0.3f);
    EXPECT_TRUE(copy->loop());
    EXPECT_TRUE(copy->mute());
    EXPECT_EQ(copy->priority(), 40);
    EXPECT_EQ(copy->outputAudioMixerGroup(), mixer->FindGroup("Music"));
    EXPECT_FLOAT_EQ(copy->spatialBlend(), 0.7f);
    EXPECT_FLOAT_EQ(copy->minDistance(), 2.0f);
    EXPECT_FLOAT_EQ(copy->maxDistance(), 30.0f);
    EXPECT_EQ(copy->rolloffMode(), AudioRolloffMode::Linear);
    EXPECT_TRUE(copy->ignoreListenerPause());
    EXPECT_FALSE(copy->playOnAwake());
    EXPECT_FALSE(copy->isPlaying());
    // Copying must not disturb the original's playback either.
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, SettingsHaveTheirDefaultsAndRanges) {
    auto* source = MakeSource(nullptr);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
    EXPECT_EQ(source->priority(), 128);
    EXPECT_TRUE(source->playOnAwake());
    EXPECT_FLOAT_EQ(source->spatialBlend(), 0.0f);
    EXPECT_FLOAT_EQ(source->dopplerLevel(), 1.0f);
    EXPECT_FLOAT_EQ(source->reverbZoneMix(), 1.0f);
    EXPECT_EQ(source->rolloffMode(), AudioRolloffMode::Logarithmic);
    EXPECT_FALSE(source->isPlaying()); // play-on-awake without a clip plays nothing
    // Values out of range are clamped to the nearest limit, not rejected: volume 3 becomes 1,
    // priority 300 becomes 256 and spread -5 becomes 0. Pitch keeps its sign, so -9 becomes -3.
    source->setVolume(3.0f);
    source->setPitch(-9.0f);
    source->setPriority(300);
    source->setSpatialBlend(2.0f);
    source->setSpread(-5.0f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_FLOAT_EQ(source->pitch(), -3.0f);
    EXPECT_EQ(source->priority(), 256);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(source->spread(), 0.0f);
}

TEST_F(AudioSourceTest, MixerAssetsLoadFromFilesOnceTheModuleRuns) {
    // Asked for before loading, since this test makes no source that would bring the module in,
    // and the text below needs the AudioMixer type to be known.
    engine.Module<AudioModule>();
    const int loaded = Assets::LoadText(R"({"type": "AudioMixer", "name": "MainMixer",
        "groups": [{"name": "Master"}, {"name": "SFX", "parent": "Master"}],
        "exposedParameters": [{"name": "SFXVolume", "group": "SFX", "value": -20}]})",
                                        "mixer.json");
    EXPECT_EQ(loaded, 1);
    // Looked up by the "name" in the text, not by the file name passed to LoadText.
    auto* mixer = Assets::Get<AudioMixer>("MainMixer");
    ASSERT_NE(mixer, nullptr);
    float value = 0;
    EXPECT_TRUE(mixer->GetFloat("SFXVolume", value));
    EXPECT_FLOAT_EQ(value, -20.0f);
}

// Ownership decides who stops the output: a module that finds none running starts one and ends it
// with its engine, while one that finds an output already running uses it and leaves it on.
TEST(AudioModuleTest, AnOutputStartedByTheModuleEndsWithTheEngine) {
    {
        // The inner scope destroys the engine before the check after it.
        Engine engine;
        engine.Module<AudioModule>();
        EXPECT_TRUE(AudioEngine::running());
    }
    EXPECT_FALSE(AudioEngine::running());
    // An output started by someone else is left alone.
    AudioEngine::Start(AudioBackendKind::Silent);
    {
        Engine engine;
        EXPECT_FALSE(engine.Module<AudioModule>().ownsOutput());
    }
    // The second engine is gone by now, yet the output it did not own still runs.
    EXPECT_TRUE(AudioEngine::running());
    // Whoever started the output has to stop it. Left running, it would be found by the next
    // engine in this process, whose module would then not own its output.
    AudioEngine::Shutdown();
}

} // namespace
} // namespace engine

// The scene's sound components: the music player on scene-ready, the cue component's delayed play,
// stop and finish, the zone trigger's tag test through the 3D layer, and the configuration applier.
#include "AudioManagerFixture.h"
#include "audio/AudioConfigApplier.h"
#include "audio/AudioCue.h"
#include "audio/AudioCueOnZoneEnter.h"
#include "audio/MusicPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "foundation/VoidEventChannelSO.h"

using namespace engine;
using audio_test::AudioManagerFixture;
using audio_test::Clip;

namespace {

// Only the opening words of the warning. The tests look for it as a fragment, so the advice that
// follows in the full text need not be repeated here.
const char StopWarning[] = "An AudioCue stop event was requested, but nobody picked it up.";

// Adds builders for the two components to the running manager of the fixture. Both builders return
// a component that is already enabled but has not yet had a frame of its own, so a test decides
// when time passes.
class AudioComponentsTest : public AudioManagerFixture {
protected:
    MusicPlayer* MakeMusicPlayer(VoidEventChannelSO* ready, AudioCueSO* track) {
        // The object stays inactive until every field is set, so the player is first enabled with
        // its channels, track and configuration in place. Enabling is when it begins to listen for
        // the ready event, and an unset channel at that moment would leave it deaf.
        SceneObject* obj = SceneObject::Create("MusicPlayer");
        obj->SetActive(false);
        auto* player = obj->AddComponent<MusicPlayer>();
        player->_onSceneReady = ready;
        // Playing through the manager's music channel is what lets the tests find the result with
        // musicSoundEmitter().
        player->_playMusicOn = music;
        player->_musicTrack = track;
        player->_audioConfig = config;
        obj->SetActive(true);
        return player;
    }
    AudioCue* MakeCue(AudioCueSO* cue, bool playOnStart, Vector3 at = {}) {
        SceneObject* obj = SceneObject::Create("Speaker");
        obj->SetActive(false);
        // The position is set while the object is inactive, so it already holds when the cue later
        // plays from it.
        obj->transform()->setPosition(at);
        auto* c = obj->AddComponent<AudioCue>();
        c->_audioCue = cue;
        c->_playOnStart = playOnStart;
        c->_audioCueEventChannel = sfx;
        c->_audioConfiguration = config;
        obj->SetActive(true);
        return c;
    }
};

TEST_F(AudioComponentsTest, TheMusicPlayerStartsTheTrackOnSceneReadyAndStopsItWhenDisabled) {
    auto* ready = Assets::Create<VoidEventChannelSO>("SceneReady");
    AudioCueSO* track = Cue("Track", true, {Clip("music", 4.0f)});
    MusicPlayer* player = MakeMusicPlayer(ready, track);
    // Ten frames are a sixth of a second at 60 frames per second. They show that start-up alone
    // plays nothing.
    engine.RunFrames(10);
    EXPECT_EQ(manager->musicSoundEmitter(), nullptr);
    // A default key is {0, none} and differs from Invalid, which is {-1, none}. The comparison
    // therefore tells a key that was never assigned from one that a play request has set.
    EXPECT_EQ(player->keyBG(), AudioCueKey()); // never set

    ready->RaiseEvent();
    SoundEmitter* e = manager->musicSoundEmitter();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->IsPlaying());
    // The key turns Invalid although the track is playing, so it cannot be used to find the music.
    // The test takes the emitter from the manager instead.
    EXPECT_EQ(player->keyBG(), AudioCueKey::Invalid);
    ready->RaiseEvent(); // the same track: plays on
    EXPECT_EQ(manager->musicSoundEmitter(), e);

    // Disabling has two effects, checked below: the track stops, and the player leaves the ready
    // channel so that a later event cannot start it again.
    player->setEnabled(false);
    EXPECT_FALSE(e->IsPlaying());
    EXPECT_FALSE(bool(ready->OnEventRaised));
}

TEST_F(AudioComponentsTest, TheMusicPlayerWithoutAnAudioManagerLogsTheStopWarning) {
    Object::Destroy(manager->gameObject());
    // The step lets the destruction take effect, so the manager has left the music channel before
    // the player is made.
    engine.Step();
    auto* ready = Assets::Create<VoidEventChannelSO>("SceneReady");
    MusicPlayer* player = MakeMusicPlayer(ready, Cue("Track", true, {Clip("music", 4.0f)}));
    // Cleared just before the player is deactivated, so the warning can only come from that. The
    // ready event was never raised: the player asks for a stop even when it has not started
    // anything.
    Debug::ClearRecent();
    player->gameObject()->SetActive(false);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, StopWarning));
}

TEST_F(AudioComponentsTest, ACuePlaysByItselfOneSecondAfterStartUpFromItsPosition) {
    AudioCue* c = MakeCue(Cue("Hum", true, {Clip("hum", 0.5f)}), true, Vector3{3, 0, 0});
    // The two runs bracket the one-second delay: 54 frames end at 0.9 s with no key yet, and 12
    // more end at 1.1 s with the cue playing.
    RunSeconds(0.9f);
    EXPECT_EQ(c->controlKey, AudioCueKey::Invalid);
    RunSeconds(0.2f);
    std::vector<SoundEmitter*> emitters = EmittersOf(c->controlKey);
    ASSERT_EQ(emitters.size(), 1u);
    EXPECT_TRUE(emitters[0]->IsPlaying());
    EXPECT_EQ(emitters[0]->transform()->position(), (Vector3{3, 0, 0}));
}

TEST_F(AudioComponentsTest, ACueDisabledInItsFirstSecondNeverPlaysByItself) {
    AudioCue* c = MakeCue(Cue("Hum", true, {Clip("hum", 0.5f)}), true);
    RunSeconds(0.5f);
    // Disabling halfway through the wait drops the pending play, and enabling again does not begin
    // a new wait. The run that follows goes on to 2.5 s, well past the delay.
    c->setEnabled(false);
    c->setEnabled(true);
    RunSeconds(2.0f);
    EXPECT_EQ(c->controlKey, AudioCueKey::Invalid);
    EXPECT_EQ(pool->AvailableCount(), static_cast<std::size_t>(InitialSize));
}

TEST_F(AudioComponentsTest, StoppingACueTwiceKeepsTheKeyFirstAndResetsItSecond) {
    AudioCue* c = MakeCue(Cue("Hum", true, {Clip("hum", 0.5f)}), false);
    c->PlayAudioCue();
    const AudioCueKey key = c->controlKey;
    // The emitter is fetched before the stop, because afterwards the key no longer leads to it.
    SoundEmitter* e = EmittersOf(key).at(0);
    c->StopAudioCue();
    EXPECT_FALSE(e->IsPlaying());
    // The first stop finds the sound and leaves the key as it was. The second finds nothing under
    // that key, and this failed request is what resets it.
    EXPECT_EQ(c->controlKey, key);
    c->StopAudioCue();
    EXPECT_EQ(c->controlKey, AudioCueKey::Invalid);
}

TEST_F(AudioComponentsTest, FinishingACueWhoseSoundIsGoneResetsTheKey) {
    AudioCue* c = MakeCue(Cue("Hum", true, {Clip("hum", 0.5f)}), false);
    c->PlayAudioCue();
    const AudioCueKey key = c->controlKey;
    c->FinishAudioCue();
    // The loop is still sounding, so the finish is accepted and the key stays. Once the
    // half-second pass has ended, the same call finds nothing and resets it.
    EXPECT_EQ(c->controlKey, key);
    RunSeconds(0.6f); // the last pass is over and the play is retired
    c->FinishAudioCue();
    EXPECT_EQ(c->controlKey, AudioCueKey::Invalid);
}

// Places a cue inside a trigger volume and sends tagged bodies through it, so the play request
// comes from a physics contact and not from a direct call.
class ZoneTriggerTest : public AudioComponentsTest {
protected:
    // A trigger sphere at the origin carrying the cue and the zone component.
    AudioCue* MakeZone() {
        SceneObject* obj = SceneObject::Create("Zone");
        obj->SetActive(false);
        obj->AddComponent<SphereCollider>()->setIsTrigger(true);
        auto* c = obj->AddComponent<AudioCue>();
        c->_audioCue = Cue("Chime", true, {Clip("chime", 0.5f)});
        c->_audioCueEventChannel = sfx;
        c->_audioConfiguration = config;
        // The zone component sits on the same object as the cue that it plays.
        obj->AddComponent<AudioCueOnZoneEnter>();
        obj->SetActive(true);
        return c;
    }
    // A body falling from above into the zone.
    void DropBody(const std::string& tag) {
        SceneObject* obj = SceneObject::Create("Body");
        obj->setTag(tag);
        obj->transform()->setPosition(Vector3{0, 3, 0});
        obj->AddComponent<SphereCollider>()->setRadius(0.25f);
        // Falling 3 units at 6 units per second brings the body to the zone's centre in about half
        // a second, well within the one second that the tests run.
        obj->AddComponent<Rigidbody>()->setVelocity(Vector3{0, -6, 0});
    }
};

TEST_F(ZoneTriggerTest, AnObjectWithTheTagEnteringTheTriggerPlaysTheCue) {
    AudioCue* zone = MakeZone();
    DropBody("Player");
    RunSeconds(1.0f);
    std::vector<SoundEmitter*> emitters = EmittersOf(zone->controlKey);
    ASSERT_EQ(emitters.size(), 1u);
    // The chime loops, so it is still sounding at the check although the body entered earlier.
    EXPECT_TRUE(emitters[0]->IsPlaying());
}

TEST_F(ZoneTriggerTest, AnObjectWithoutTheTagPlaysNothing) {
    AudioCue* zone = MakeZone();
    DropBody("Untagged");
    DropBody("player"); // tags compare exactly
    RunSeconds(1.0f);
    EXPECT_EQ(zone->controlKey, AudioCueKey::Invalid);
    // A full pool also rules out a play whose key was not stored.
    EXPECT_EQ(pool->AvailableCount(), static_cast<std::size_t>(InitialSize));
}

TEST_F(AudioComponentsTest, TheConfigApplierCopiesItsConfigurationAtStartUp) {
    // The values differ from the source's defaults, so each match below shows that the setting was
    // really copied.
    config->Volume = 0.4f;
    config->Pitch = 1.5f;
    config->setPriority(200);
    config->OutputAudioMixerGroup = mixer->FindGroup("SFX");
    SceneObject* obj = SceneObject::Create("Radio");
    obj->SetActive(false);
    auto* source = obj->AddComponent<AudioSource>();
    source->setPlayOnAwake(false);
    obj->AddComponent<AudioConfigApplier>()->config = config;
    obj->SetActive(true);
    // Activation alone copies nothing; the first step does. Code that reads the source in between
    // still sees its own settings.
    EXPECT_FLOAT_EQ(source->volume(), 1.0f); // not before start-up
    engine.Step();
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
    EXPECT_EQ(source->priority(), 200);
    EXPECT_EQ(source->outputAudioMixerGroup(), mixer->FindGroup("SFX"));

    // Without a configuration nothing happens.
    SceneObject* other = SceneObject::Create("Plain");
    other->SetActive(false);
    auto* plain = other->AddComponent<AudioSource>();
    other->AddComponent<AudioConfigApplier>();
    other->SetActive(true);
    engine.Step();
    EXPECT_FLOAT_EQ(plain->volume(), 1.0f);
}

} // namespace

// The audio manager's music: the first play, a request for the track already playing, the cross-fade
// of a track switch (the old emitter goes back once, at the end of its fade, and the new track plays
// on), stop, pause and resume.
#include <algorithm>

#include "AudioManagerFixture.h"

using namespace engine;
using audio_test::AudioManagerFixture;
using audio_test::Clip;

namespace {

class MusicTrackTest : public AudioManagerFixture {
protected:
    void SetUp() override {
        AudioManagerFixture::SetUp();
        trackA = Cue("TrackA", true, {Clip("a", 4.0f, 0.1f)});
        trackB = Cue("TrackB", true, {Clip("b", 4.0f, 0.2f)});
        trackC = Cue("TrackC", true, {Clip("c", 1.0f, 0.3f)});
    }
    AudioCueKey Play(AudioCueSO* track) { return music->RaisePlayEvent(track, config, Vector3{5, 5, 5}); }
    float Volume(SoundEmitter* e) const { return e->audioSource()->volume(); }

    AudioCueSO* trackA = nullptr;
    AudioCueSO* trackB = nullptr;
    AudioCueSO* trackC = nullptr;
};

TEST_F(MusicTrackTest, TheFirstTrackFadesInOverOneSecondAtTheOriginAndLoops) {
    config->Volume = 0.3f; // the fade goes to full volume whatever the configuration says
    EXPECT_EQ(Play(trackA), AudioCueKey::Invalid);
    SoundEmitter* e = manager->musicSoundEmitter();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetClip(), trackA->audioClipGroups()[0].audioClips[0]);
    EXPECT_TRUE(e->IsLooping());
    EXPECT_EQ(e->transform()->position(), Vector3::zero());
    EXPECT_FLOAT_EQ(Volume(e), 0.0f);
    RunSeconds(0.5f);
    EXPECT_GT(Volume(e), 0.0f);
    EXPECT_LT(Volume(e), 1.0f);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(Volume(e), 1.0f);
    EXPECT_EQ(pool->AvailableCount(), InitialSize - 1u);
}

TEST_F(MusicTrackTest, RequestingTheTrackAlreadyPlayingChangesNothing) {
    Play(trackA);
    RunSeconds(1.5f);
    SoundEmitter* e = manager->musicSoundEmitter();
    const float position = e->audioSource()->time();
    EXPECT_EQ(Play(trackA), AudioCueKey::Invalid);
    EXPECT_EQ(manager->musicSoundEmitter(), e);
    EXPECT_FLOAT_EQ(e->audioSource()->time(), position);
    EXPECT_FLOAT_EQ(Volume(e), 1.0f);
    EXPECT_EQ(manager->fadingMusicCount(), 0u);
    EXPECT_EQ(pool->AvailableCount(), InitialSize - 1u);
}

TEST_F(MusicTrackTest, ASwitchCrossFadesAndTheNewTrackPlaysOnAfterTheOldFadeHasEnded) {
    Play(trackA);
    RunSeconds(1.5f);
    SoundEmitter* old = manager->musicSoundEmitter();
    const float position = old->audioSource()->time();
    ASSERT_NEAR(position, 1.5f, 1e-3f);

    EXPECT_EQ(Play(trackB), AudioCueKey::Invalid);
    SoundEmitter* now = manager->musicSoundEmitter();
    ASSERT_NE(now, nullptr);
    ASSERT_NE(now, old);
    EXPECT_EQ(now->GetClip(), trackB->audioClipGroups()[0].audioClips[0]);
    EXPECT_NEAR(now->audioSource()->time(), position, 1e-3f); // picks up where the old track was
    EXPECT_EQ(pool->AvailableCount(), InitialSize - 2u);

    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(Volume(now), 1.0f);
    EXPECT_GT(Volume(old), 0.0f);
    EXPECT_TRUE(old->IsPlaying());
    EXPECT_FALSE(Parked(old));

    RunSeconds(1.0f); // the old fade ends: its emitter goes back, the new one stays
    EXPECT_TRUE(Parked(old));
    EXPECT_EQ(manager->musicSoundEmitter(), now);
    EXPECT_EQ(manager->fadingMusicCount(), 0u);
    EXPECT_EQ(pool->AvailableCount(), InitialSize - 1u);

    RunSeconds(5.0f);
    EXPECT_TRUE(now->IsPlaying());
    EXPECT_FLOAT_EQ(Volume(now), 1.0f);
    EXPECT_FALSE(Parked(now));
    // The pool holds the old emitter once and never the music emitter.
    std::vector<SoundEmitter*> lent{pool->Request(), pool->Request()};
    EXPECT_NE(lent[0], lent[1]);
    EXPECT_EQ(std::count(lent.begin(), lent.end(), now), 0);
}

TEST_F(MusicTrackTest, ASwitchDuringASwitchReturnsEachOldEmitterOnce) {
    Play(trackA);
    RunSeconds(1.0f);
    SoundEmitter* a = manager->musicSoundEmitter();
    Play(trackB);
    RunSeconds(0.5f);
    SoundEmitter* b = manager->musicSoundEmitter();
    Play(trackA); // back to A while A is still fading out: a fresh emitter, A's old one keeps fading
    SoundEmitter* again = manager->musicSoundEmitter();
    EXPECT_NE(again, a);
    EXPECT_NE(again, b);
    EXPECT_EQ(manager->fadingMusicCount(), 2u);
    RunSeconds(2.0f);
    EXPECT_TRUE(Parked(a));
    EXPECT_TRUE(Parked(b));
    EXPECT_EQ(manager->fadingMusicCount(), 0u);
    EXPECT_EQ(pool->AvailableCount(), InitialSize - 1u);
    EXPECT_TRUE(again->IsPlaying());
    EXPECT_EQ(again->GetClip(), trackA->audioClipGroups()[0].audioClips[0]);
}

TEST_F(MusicTrackTest, ANewTrackShorterThanTheOldPositionStartsFromItsBeginning) {
    Play(trackA);
    RunSeconds(2.0f);
    Play(trackC); // one second long, the old track was at two
    EXPECT_FLOAT_EQ(manager->musicSoundEmitter()->audioSource()->time(), 0.0f);
}

TEST_F(MusicTrackTest, StopKeepsTheMusicEmitterAndTheNextPlayStartsFromTheBeginning) {
    EXPECT_FALSE(music->RaiseStopEvent(AudioCueKey::Invalid)); // nothing plays yet
    Play(trackA);
    RunSeconds(2.0f);
    SoundEmitter* e = manager->musicSoundEmitter();
    EXPECT_TRUE(music->RaiseStopEvent(AudioCueKey::Invalid));
    EXPECT_FALSE(e->IsPlaying());
    EXPECT_FALSE(Parked(e));
    EXPECT_EQ(manager->musicSoundEmitter(), e);
    EXPECT_FALSE(music->RaiseStopEvent(AudioCueKey::Invalid));

    Play(trackA);
    EXPECT_EQ(manager->musicSoundEmitter(), e);
    EXPECT_TRUE(e->IsPlaying());
    EXPECT_FLOAT_EQ(e->audioSource()->time(), 0.0f);
}

TEST_F(MusicTrackTest, StoppingDuringASwitchSilencesTheFadingTrackToo) {
    Play(trackA);
    RunSeconds(1.0f);
    SoundEmitter* old = manager->musicSoundEmitter();
    Play(trackB);
    RunSeconds(0.5f);
    EXPECT_TRUE(music->RaiseStopEvent(AudioCueKey::Invalid));
    EXPECT_FALSE(old->IsPlaying());
    EXPECT_TRUE(Parked(old));
    EXPECT_EQ(manager->fadingMusicCount(), 0u);
    RunSeconds(2.0f); // the old fade is gone with it: nothing goes back a second time
    EXPECT_EQ(pool->AvailableCount(), InitialSize - 1u);
}

TEST_F(MusicTrackTest, PauseHoldsThePositionAndResumeCarriesOn) {
    EXPECT_FALSE(music->RaisePauseEvent(AudioCueKey::Invalid)); // no music emitter yet
    EXPECT_FALSE(music->RaiseResumeEvent(AudioCueKey::Invalid));
    Play(trackA);
    RunSeconds(1.0f);
    SoundEmitter* e = manager->musicSoundEmitter();
    EXPECT_TRUE(music->RaisePauseEvent(AudioCueKey::Invalid));
    const float position = e->audioSource()->time();
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(e->audioSource()->time(), position);
    EXPECT_TRUE(music->RaiseResumeEvent(AudioCueKey::Invalid));
    EXPECT_TRUE(e->IsPlaying());
    EXPECT_TRUE(music->RaiseResumeEvent(AudioCueKey::Invalid)); // resuming a playing track leaves it be
    EXPECT_FLOAT_EQ(e->audioSource()->time(), position);
    RunSeconds(0.5f);
    EXPECT_NEAR(e->audioSource()->time(), position + 0.5f, 1e-3f);
}

} // namespace

// The audio manager's sound effects: cues over several groups, stop and finish of looping and one-shot
// cues, keys that outlive their sound, and the pool's emitters going back exactly once.
#include <algorithm>

#include "AudioManagerFixture.h"

using namespace engine;
using audio_test::AudioManagerFixture;
using audio_test::Clip;

namespace {

// Adds nothing to the fixture and only gives these tests their own suite name.
class AudioManagerTest : public AudioManagerFixture {};

TEST_F(AudioManagerTest, TwoGroupCuePlaysBothClipsAtOnceUnderOneKey) {
    auto shortClip = Clip("short", 0.5f);
    auto longClip = Clip("long", 1.0f);
    AudioCueSO* cue = Cue("Chord", false, {shortClip, longClip});

    AudioCueKey key = sfx->RaisePlayEvent(cue, config, Vector3{1, 2, 0});
    // Key numbers start at 0, and the key also carries the cue that was played.
    EXPECT_EQ(key, AudioCueKey(0, cue));
    std::vector<SoundEmitter*> emitters = EmittersOf(key);
    ASSERT_EQ(emitters.size(), 2u);
    ASSERT_NE(emitters[0], emitters[1]);
    // Emitters are listed in the order of the cue's groups, so the first one holds the short clip.
    EXPECT_EQ(emitters[0]->GetClip(), shortClip);
    EXPECT_EQ(emitters[1]->GetClip(), longClip);
    for (SoundEmitter* e : emitters) {
        EXPECT_TRUE(e->IsPlaying());
        EXPECT_FALSE(e->IsLooping());
        EXPECT_EQ(e->transform()->position(), (Vector3{1, 2, 0}));
    }
    // Two of the three emitters are out, which leaves one.
    EXPECT_EQ(pool->AvailableCount(), InitialSize - 2u);

    // Each emitter goes back when its own clip has ended; the key lasts while anything of it plays.
    RunSeconds(0.5f);
    EXPECT_TRUE(Parked(emitters[0]));
    EXPECT_TRUE(emitters[1]->IsPlaying());
    // The first emitter is parked but still listed, because the entry is kept whole until the last
    // one has ended. Being listed under a key therefore does not mean that an emitter is still
    // playing.
    EXPECT_EQ(EmittersOf(key).size(), 2u);
    RunSeconds(0.5f);
    EXPECT_TRUE(Parked(emitters[1]));
    EXPECT_EQ(pool->AvailableCount(), static_cast<std::size_t>(InitialSize));
    // With the longer clip over as well, the entry is gone and the key leads nowhere.
    EXPECT_EQ(manager->soundEmitterVault().Count(), 0u);

    // Keys count up for the life of the manager.
    EXPECT_EQ(sfx->RaisePlayEvent(cue, config, Vector3{}).Value, 1);
}

TEST_F(AudioManagerTest, StoppingALoopingCueParksItsEmittersAtOnceAndASecondStopFindsNothing) {
    AudioCueSO* cue = Cue("Pour", true, {Clip("a", 0.5f), Clip("b", 0.5f)});
    AudioCueKey key = sfx->RaisePlayEvent(cue, config, Vector3{});
    std::vector<SoundEmitter*> emitters = EmittersOf(key);
    ASSERT_EQ(emitters.size(), 2u);
    // Three times the length of the clips, so only looping can keep them playing.
    RunSeconds(1.5f); // loops on past its length
    for (SoundEmitter* e : emitters) {
        EXPECT_TRUE(e->IsPlaying());
        EXPECT_TRUE(e->IsLooping());
    }

    EXPECT_TRUE(sfx->RaiseStopEvent(key));
    for (SoundEmitter* e : emitters) {
        EXPECT_FALSE(e->IsPlaying());
        EXPECT_TRUE(Parked(e));
    }
    EXPECT_EQ(pool->AvailableCount(), static_cast<std::size_t>(InitialSize));
    EXPECT_FALSE(sfx->RaiseStopEvent(key));
    // The count must not rise above the initial size, which it would if the second stop returned
    // the emitters again.
    EXPECT_EQ(pool->AvailableCount(), static_cast<std::size_t>(InitialSize));
}

TEST_F(AudioManagerTest, FinishingALoopingCueLetsThePassEndAndThenParksEachEmitterOnce) {
    AudioCueSO* cue = Cue("Pour", true, {Clip("loop", 1.0f)});
    AudioCueKey key = sfx->RaisePlayEvent(cue, config, Vector3{});
    SoundEmitter* e = EmittersOf(key).at(0);
    // The clip lasts 1 s, so 0.75 s of the second pass are left. The runs below stop at 1.75 s,
    // where it still sounds, and at 2 s, where it has ended.
    RunSeconds(1.25f); // a quarter into the second pass

    EXPECT_TRUE(sfx->RaiseFinishEvent(key));
    EXPECT_TRUE(sfx->RaiseFinishEvent(key)); // a second finish changes nothing
    EXPECT_FALSE(e->IsLooping());
    RunSeconds(0.5f);
    EXPECT_TRUE(e->IsPlaying()); // the pass plays to its end
    RunSeconds(0.25f);
    EXPECT_TRUE(Parked(e));
    EXPECT_EQ(pool->AvailableCount(), static_cast<std::size_t>(InitialSize));
    // Parked once: three different emitters for the next three requests.
    std::vector<SoundEmitter*> lent{pool->Request(), pool->Request(), pool->Request()};
    // Sorting brings equal pointers together, and unique returns the end only when there are none.
    // An emitter returned twice would be lent twice and show up here as a pair.
    std::sort(lent.begin(), lent.end());
    EXPECT_EQ(std::unique(lent.begin(), lent.end()), lent.end());
}

TEST_F(AudioManagerTest, FinishingAOneShotPlaysOnAsBefore) {
    AudioCueSO* cue = Cue("Click", false, {Clip("click", 1.0f)});
    AudioCueKey key = sfx->RaisePlayEvent(cue, config, Vector3{});
    SoundEmitter* e = EmittersOf(key).at(0);
    RunSeconds(0.5f);
    // A finish is accepted for a one-shot too, but there is no loop to end. The clip still parks
    // at 1 s, just as it would without the request.
    EXPECT_TRUE(sfx->RaiseFinishEvent(key));
    RunSeconds(0.25f);
    EXPECT_TRUE(e->IsPlaying());
    RunSeconds(0.25f);
    EXPECT_TRUE(Parked(e));
    EXPECT_EQ(pool->AvailableCount(), static_cast<std::size_t>(InitialSize));
}

// A key whose sound ended by itself must never reach the emitter that the pool has since lent to
// another play: neither through a stop nor through a finish.
TEST_F(AudioManagerTest, AKeyWhoseSoundEndedByItselfNeverReachesAnEmitterLentAgain) {
    AudioCueSO* click = Cue("Click", false, {Clip("click", 0.25f)});
    AudioCueSO* pour = Cue("Pour", true, {Clip("pour", 0.5f)});
    AudioCueKey old = sfx->RaisePlayEvent(click, config, Vector3{});
    SoundEmitter* e = EmittersOf(old).at(0);
    // Twice the length of the click, so its emitter is certainly back in the pool.
    RunSeconds(0.5f);
    ASSERT_TRUE(Parked(e));

    AudioCueKey current = sfx->RaisePlayEvent(pour, config, Vector3{});
    // The test depends on this reuse: unless the old emitter is lent again, the old key could do
    // no harm and the checks below would prove nothing.
    ASSERT_EQ(EmittersOf(current).at(0), e); // the pool lends the emitter just returned first

    // Cleared so that the warning found below belongs to the old key's requests.
    Debug::ClearRecent();
    EXPECT_FALSE(sfx->RaiseStopEvent(old));
    EXPECT_FALSE(sfx->RaiseFinishEvent(old));
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning,
                                "Finishing an AudioCue was requested, but the AudioCue was not found."));
    // Two passes of the half-second loop. If the old key's finish had reached this emitter, it
    // would have stopped at the end of a pass.
    RunSeconds(1.0f);
    EXPECT_TRUE(e->IsPlaying());
    EXPECT_TRUE(e->IsLooping());
    EXPECT_EQ(EmittersOf(current).at(0), e);
    EXPECT_TRUE(sfx->RaiseStopEvent(current));
    EXPECT_TRUE(Parked(e));
}

TEST_F(AudioManagerTest, StoppingAHalfEndedCueStopsOnlyTheEmitterStillItsOwn) {
    AudioCueSO* chord = Cue("Chord", false, {Clip("short", 0.25f), Clip("long", 2.0f)});
    AudioCueSO* pour = Cue("Pour", true, {Clip("pour", 0.5f)});
    AudioCueKey key = sfx->RaisePlayEvent(chord, config, Vector3{});
    std::vector<SoundEmitter*> own = EmittersOf(key);
    // The short clip has ended at 0.25 s and the long one runs until 2 s, so the cue is half over.
    RunSeconds(0.5f);
    ASSERT_TRUE(Parked(own[0]));
    AudioCueKey other = sfx->RaisePlayEvent(pour, config, Vector3{});
    // The emitter is still listed under the first key while it plays for the second, which is the
    // situation that the stop has to tell apart.
    ASSERT_EQ(EmittersOf(other).at(0), own[0]);

    // True because the long clip still belongs to this key and can be stopped.
    EXPECT_TRUE(sfx->RaiseStopEvent(key));
    EXPECT_TRUE(Parked(own[1]));
    EXPECT_TRUE(own[0]->IsPlaying()); // lent to the other play, untouched
    // Only the pour's emitter is out. Had the stop returned the reused one as well, the pool would
    // be full.
    EXPECT_EQ(pool->AvailableCount(), InitialSize - 1u);
}

TEST_F(AudioManagerTest, AFinishedLoopLeavesNoKeyThatCouldStopItsEmitterLater) {
    AudioCueSO* pour = Cue("Pour", true, {Clip("pour", 0.5f)});
    AudioCueKey key = sfx->RaisePlayEvent(pour, config, Vector3{});
    SoundEmitter* e = EmittersOf(key).at(0);
    // Finished during its first pass, so the sound ends at 0.5 s and is parked by 0.75 s.
    sfx->RaiseFinishEvent(key);
    RunSeconds(0.75f);
    ASSERT_TRUE(Parked(e));
    AudioCueKey next = sfx->RaisePlayEvent(pour, config, Vector3{});
    ASSERT_EQ(EmittersOf(next).at(0), e);
    // The retired key is refused although the same cue plays again on the same emitter. The new
    // play has its own number, so the two keys differ.
    EXPECT_FALSE(sfx->RaiseStopEvent(key));
    EXPECT_TRUE(e->IsPlaying());
}

TEST_F(AudioManagerTest, EmittersComeFromThePoolUnderTheManagerAndItGrowsWhenEmpty) {
    // The pool's root hangs under the manager, so parked emitters share its place in the scene.
    EXPECT_EQ(pool->PoolRoot()->parent(), manager->transform());
    EXPECT_EQ(pool->AvailableCount(), static_cast<std::size_t>(InitialSize));
    // Four clips need one emitter more than the pool holds, so it has to make the fourth during
    // the play request.
    AudioCueSO* cue = Cue("Many", true, {Clip("a", 1.0f), Clip("b", 1.0f), Clip("c", 1.0f), Clip("d", 1.0f)});
    AudioCueKey key = sfx->RaisePlayEvent(cue, config, Vector3{});
    std::vector<SoundEmitter*> emitters = EmittersOf(key);
    ASSERT_EQ(emitters.size(), 4u);
    for (SoundEmitter* e : emitters)
        EXPECT_TRUE(e->IsPlaying());
    sfx->RaiseStopEvent(key);
    // The extra emitter stays in the pool after the stop, so the pool keeps its larger size.
    EXPECT_EQ(pool->AvailableCount(), 4u);
}

TEST_F(AudioManagerTest, EnablingTheManagerAgainDoesNotPlayEverySoundTwice) {
    manager->setEnabled(false);
    manager->setEnabled(true);
    // Disabling and enabling again must leave one listener per event. Two would start each sound
    // twice, and the caller would get only the last one's key, leaving the other sound out of its
    // reach.
    EXPECT_EQ(sfx->OnAudioCuePlayRequested.size(), 1u);
    EXPECT_EQ(music->OnAudioCueStopRequested.size(), 1u);
    EXPECT_EQ(musicVolume->OnEventRaised.size(), 1u);
    AudioCueSO* cue = Cue("Click", false, {Clip("click", 0.25f)});
    sfx->RaisePlayEvent(cue, config, Vector3{});
    // The same seen from outside: one request takes one emitter.
    EXPECT_EQ(pool->AvailableCount(), InitialSize - 1u);
}

TEST_F(AudioManagerTest, ADestroyedManagerNoLongerListens) {
    Object::Destroy(manager->gameObject());
    // The manager lets go of its channels when the destruction takes effect in this step. The
    // channels live on as assets, so a listener left behind would be called on a dead object.
    engine.Step();
    Debug::ClearRecent();
    EXPECT_EQ(sfx->RaisePlayEvent(Cue("Click", false, {Clip("click", 0.25f)}), config, Vector3{}),
              AudioCueKey::Invalid);
    EXPECT_TRUE(
        Debug::Contains(LogLevel::Warning, "An AudioCue play event was requested, but nobody picked it up."));
    // The volume channels are released too, not only the cue channels.
    EXPECT_FALSE(bool(musicVolume->OnEventRaised));
}

} // namespace

// Sound cues: clip sequencing per group, cues over several groups, playback configurations applied to a
// source, and cue keys.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "audio/AudioClipsGroup.h"
#include "audio/AudioConfigurationSO.h"
#include "audio/AudioCueKey.h"
#include "audio/AudioCueSO.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

using namespace engine;
using Mode = AudioClipsGroup::SequenceMode;

namespace {

// The 64 silent samples do not matter, since the tests compare clips by identity or name. Each
// call makes a separate clip, so two clips differ even under the same name.
std::shared_ptr<const AudioClip> Clip(const std::string& name) {
    return AudioClip::Create(name, std::vector<float>(64, 0.0f), 1, 44100);
}

AudioClipsGroup Group(Mode mode, int clips) {
    // Clips are named by index, so a group of three holds clip0, clip1 and clip2.
    AudioClipsGroup g;
    g.sequenceMode = mode;
    for (int i = 0; i < clips; ++i)
        g.audioClips.push_back(Clip("clip" + std::to_string(i)));
    return g;
}

// The index of each clip the group hands out.
std::vector<int> Picks(AudioClipsGroup& g, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        auto clip = g.GetNextClip();
        // Turns the clip back into its index by comparing pointers. A clip that is not in the
        // group adds nothing, so the result comes out shorter than count; that is why the random
        // tests check the size first.
        for (std::size_t k = 0; k < g.audioClips.size(); ++k)
            if (g.audioClips[k] == clip) out.push_back(static_cast<int>(k));
    }
    return out;
}

} // namespace

TEST(AudioClipsGroupTest, OneClipGroupAlwaysAnswersItAndKeepsNoSequence) {
    // The single clip must be answered in every mode, even in the one that forbids repeats, where
    // there is no other clip to choose. The sequence is bypassed, so both positions stay at -1.
    for (Mode mode : {Mode::Random, Mode::RandomNoImmediateRepeat, Mode::Sequential}) {
        AudioClipsGroup g = Group(mode, 1);
        EXPECT_EQ(Picks(g, 3), (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(g.nextClipToPlay(), -1);
        EXPECT_EQ(g.lastClipPlayed(), -1);
    }
}

TEST(AudioClipsGroupTest, SequentialStartsAtTheFirstClipAndWraps) {
    AudioClipsGroup g = Group(Mode::Sequential, 3);
    // Seven picks from three clips make two full rounds and one more, which ends on index 0.
    EXPECT_EQ(Picks(g, 7), (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(g.lastClipPlayed(), 0);
}

TEST(AudioClipsGroupTest, NoImmediateRepeatNeverPlaysTheSameClipTwiceInARow) {
    for (uint32_t seed : {1u, 2u, 3u, 42u}) {
        // Seeding is static, so it acts on the generator that the groups share. Fixed seeds make a
        // failing run repeatable, and several of them lessen the chance of passing by luck.
        AudioClipsGroup::SeedRandom(seed);
        AudioClipsGroup two = Group(Mode::RandomNoImmediateRepeat, 2);
        std::vector<int> p = Picks(two, 20);
        ASSERT_EQ(p.size(), 20u);
        for (std::size_t i = 1; i < p.size(); ++i)
            EXPECT_NE(p[i], p[i - 1]) << "seed " << seed << " at " << i; // two clips: strict alternation

        // With four clips there is a real choice at each pick, unlike the forced alternation of
        // two.
        AudioClipsGroup four = Group(Mode::RandomNoImmediateRepeat, 4);
        p = Picks(four, 200);
        for (std::size_t i = 1; i < p.size(); ++i)
            EXPECT_NE(p[i], p[i - 1]) << "seed " << seed << " at " << i;
        // All four clips must turn up in 200 picks, so repeats are not avoided by swinging between
        // only a few of them.
        EXPECT_EQ(std::set<int>(p.begin(), p.end()).size(), 4u);
    }
}

TEST(AudioClipsGroupTest, RandomReachesEveryClipAndMayRepeat) {
    AudioClipsGroup::SeedRandom(7);
    AudioClipsGroup g = Group(Mode::Random, 3);
    std::vector<int> p = Picks(g, 300);
    ASSERT_EQ(p.size(), 300u);
    EXPECT_EQ(std::set<int>(p.begin(), p.end()), (std::set<int>{0, 1, 2}));
    int repeats = 0;
    for (std::size_t i = 1; i < p.size(); ++i)
        repeats += p[i] == p[i - 1];
    // Tells this mode from the one without immediate repeats. With three clips, about a third of
    // the 299 neighbouring pairs would match by chance, so at least one repeat is a very loose
    // bound.
    EXPECT_GT(repeats, 0);
    EXPECT_EQ(g.lastClipPlayed(), p.back());
}

TEST(AudioClipsGroupTest, EmptyGroupAnswersNone) {
    AudioClipsGroup g = Group(Mode::Sequential, 0);
    // No clips is a valid state for a group and answers null, so callers have to expect it.
    EXPECT_EQ(g.GetNextClip(), nullptr);
}

TEST(AudioCueTest, GetClipsTakesOneClipPerGroupInOrderAndAdvancesEach) {
    Engine engine;
    auto* cue = Assets::Create<AudioCueSO>("Pour");
    // Groups of two, one and three clips wrap at different times, so a position shared between
    // them would show up as a wrong clip.
    cue->audioClipGroups().push_back(Group(Mode::Sequential, 2));
    cue->audioClipGroups().push_back(Group(Mode::Sequential, 1));
    cue->audioClipGroups().push_back(Group(Mode::Sequential, 3));
    const auto& groups = cue->audioClipGroups();
    // On the last call, number 3, the groups give indexes 3 % 2 = 1, 0 and 3 % 3 = 0.
    for (int call = 0; call < 4; ++call) {
        auto clips = cue->GetClips();
        ASSERT_EQ(clips.size(), 3u);
        EXPECT_EQ(clips[0], groups[0].audioClips[call % 2]) << call;
        EXPECT_EQ(clips[1], groups[1].audioClips[0]) << call;
        EXPECT_EQ(clips[2], groups[2].audioClips[call % 3]) << call;
    }
}

TEST(AudioCueTest, CueLoadsFromJsonWithFreshSequences) {
    Engine engine;
    // The asset types have to be known before the text is loaded, because each JSON entry names
    // its type.
    RegisterSoundCueAssetTypes();
    // Covers three ways to give the mode: by name, left out, and as a number. The third group is
    // empty on purpose.
    Assets::LoadText(R"([
        {"type": "AudioCueSO", "name": "CueFruit", "looping": true,
         "_audioClipGroups": [{"sequenceMode": "Sequential", "audioClips": ["drop", "fruit"]},
                              {"audioClips": ["ice"]},
                              {"sequenceMode": 0, "audioClips": []}]}
    ])",
                     "cues.json");
    auto* cue = Assets::Get<AudioCueSO>("CueFruit");
    ASSERT_NE(cue, nullptr);
    EXPECT_TRUE(cue->looping);
    const auto& groups = cue->audioClipGroups();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].sequenceMode, Mode::Sequential);
    // A mode that is left out falls back to random without immediate repeats.
    EXPECT_EQ(groups[1].sequenceMode, Mode::RandomNoImmediateRepeat);
    EXPECT_EQ(groups[2].sequenceMode, Mode::Random);
    ASSERT_EQ(groups[0].audioClips.size(), 2u);
    EXPECT_EQ(groups[0].audioClips[1]->name(), "fruit");
    // A loaded group has not started its sequence, so its first sequential pick is "drop".
    EXPECT_EQ(groups[0].nextClipToPlay(), -1);
    // An empty group is reported but still kept, so the cue has three groups.
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "a clip group needs at least one clip"));
    auto clips = cue->GetClips();
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0]->name(), "drop");
    // The empty group leaves a null in its place instead of being skipped, so each position in the
    // result still matches its group.
    EXPECT_EQ(clips[2], nullptr);
}

TEST(AudioConfigurationTest, DefaultsAndPriorityLevels) {
    Engine engine;
    auto* c = Assets::Create<AudioConfigurationSO>("Sfx");
    // The default priority equals the Standard level below.
    EXPECT_EQ(c->Priority(), 128);
    EXPECT_EQ(c->OutputAudioMixerGroup, nullptr);
    EXPECT_FALSE(c->Mute);
    EXPECT_FLOAT_EQ(c->Volume, 1.0f);
    EXPECT_FLOAT_EQ(c->Pitch, 1.0f);
    EXPECT_FLOAT_EQ(c->PanStereo, 0.0f);
    EXPECT_FLOAT_EQ(c->ReverbZoneMix, 1.0f);
    EXPECT_FLOAT_EQ(c->SpatialBlend, 1.0f);
    EXPECT_EQ(c->RolloffMode, AudioRolloffMode::Logarithmic);
    EXPECT_FLOAT_EQ(c->MinDistance, 0.1f);
    EXPECT_FLOAT_EQ(c->MaxDistance, 50.0f);
    EXPECT_EQ(c->Spread, 0);
    EXPECT_FLOAT_EQ(c->DopplerLevel, 1.0f);

    using P = AudioConfigurationSO::PriorityLevel;
    struct Case {
        P level;
        // The levels are names for plain numbers and are not evenly spaced: Low is 194 while the
        // others are multiples of 64.
        int value;
    } levels[] = {{P::Highest, 0}, {P::High, 64}, {P::Standard, 128}, {P::Low, 194}, {P::VeryLow, 256}};
    for (const Case& l : levels) {
        c->setPriorityLevel(l.level);
        EXPECT_EQ(c->Priority(), l.value);
    }
    c->setPriority(200); // no level has this value; it is kept as it is
    EXPECT_EQ(c->Priority(), 200);
}

TEST(AudioConfigurationTest, ApplyToCopiesEverySettingOntoTheSource) {
    Engine engine;
    auto mixer = AudioMixer::CreateDefault();
    RegisterSoundCueAssetTypes();
    // Every value differs from the defaults in the test above, so a setting that ApplyTo left out
    // would fail its check.
    Assets::LoadText(R"({"type": "AudioConfigurationSO", "name": "Music", "OutputAudioMixerGroup": "Music",
        "_priorityLevel": 200, "Mute": true, "Volume": 0.5, "Pitch": 1.5, "PanStereo": -0.25,
        "ReverbZoneMix": 0.75, "SpatialBlend": 0.25, "RolloffMode": "Linear", "MinDistance": 2,
        "MaxDistance": 30, "Spread": 90, "DopplerLevel": 0.5, "BypassEffects": true,
        "BypassListenerEffects": true, "BypassReverbZones": true, "IgnoreListenerVolume": true,
        "IgnoreListenerPause": true})",
                     "music.json");
    auto* c = Assets::Get<AudioConfigurationSO>("Music");
    ASSERT_NE(c, nullptr);
    // The JSON holds only the group's name. Resolving it against a mixer sets the pointer, and
    // this has to happen before ApplyTo, which hands that pointer to the source.
    c->ResolveOutputGroup(*mixer);
    ASSERT_NE(c->OutputAudioMixerGroup, nullptr);

    auto* source = SceneObject::Create("Emitter")->AddComponent<AudioSource>();
    c->ApplyTo(*source);
    EXPECT_EQ(source->outputAudioMixerGroup(), mixer->FindGroup("Music"));
    EXPECT_TRUE(source->mute());
    EXPECT_EQ(source->priority(), 200);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
    EXPECT_FLOAT_EQ(source->panStereo(), -0.25f);
    EXPECT_FLOAT_EQ(source->reverbZoneMix(), 0.75f);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 0.25f);
    EXPECT_EQ(source->rolloffMode(), AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(source->minDistance(), 2.0f);
    EXPECT_FLOAT_EQ(source->maxDistance(), 30.0f);
    EXPECT_FLOAT_EQ(source->spread(), 90.0f);
    EXPECT_FLOAT_EQ(source->dopplerLevel(), 0.5f);
    EXPECT_TRUE(source->bypassEffects());
    EXPECT_TRUE(source->bypassListenerEffects());
    EXPECT_TRUE(source->bypassReverbZones());
    EXPECT_TRUE(source->ignoreListenerVolume());
    EXPECT_TRUE(source->ignoreListenerPause());
}

TEST(AudioConfigurationTest, PriorityByNameAndBadFieldsAreLogged) {
    Engine engine;
    RegisterSoundCueAssetTypes();
    Assets::LoadText(R"([
        {"type": "AudioConfigurationSO", "name": "Low", "_priorityLevel": "Low"},
        {"type": "AudioConfigurationSO", "name": "Bad", "_priorityLevel": "Loud", "OutputAudioMixerGroup": "Nope"}
    ])",
                     "configs.json");
    EXPECT_EQ(Assets::Get<AudioConfigurationSO>("Low")->Priority(), 194);
    auto* bad = Assets::Get<AudioConfigurationSO>("Bad");
    // An unknown level name logs an error that mentions the field and leaves the default of 128.
    // The asset itself still loads.
    EXPECT_EQ(bad->Priority(), 128);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "_priorityLevel"));
    // The group's name is not looked up until it is resolved, so a wrong one shows up here and not
    // on loading. It gives a warning, and the pointer stays null.
    bad->ResolveOutputGroup(*AudioMixer::CreateDefault());
    EXPECT_EQ(bad->OutputAudioMixerGroup, nullptr);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "no group named 'Nope'"));
}

TEST(AudioCueKeyTest, EqualityComparesTheNumberAndTheCueAsset) {
    Engine engine;
    auto* cue = Assets::Create<AudioCueSO>("Click");
    auto* other = Assets::Create<AudioCueSO>("Back");
    const AudioCueKey invalid = AudioCueKey::Invalid;
    EXPECT_EQ(invalid.Value, -1);
    EXPECT_EQ(invalid.AudioCue, nullptr);

    EXPECT_TRUE(invalid == AudioCueKey(-1, nullptr));
    EXPECT_FALSE(invalid == AudioCueKey()); // never set: {0, none}
    // The number alone is not enough: -1 together with a cue is a different key from Invalid.
    EXPECT_FALSE(invalid == AudioCueKey(-1, cue));
    EXPECT_TRUE(AudioCueKey(3, cue) == AudioCueKey(3, cue));
    EXPECT_TRUE(AudioCueKey(3, cue) != AudioCueKey(3, other));
    EXPECT_TRUE(AudioCueKey(3, cue) != AudioCueKey(4, cue));
    EXPECT_TRUE(AudioCueKey(3, cue).Equals(AudioCueKey(3, cue)));
    // Equals accepts values of other types and answers false for them, even for the integer that
    // matches the key's own number.
    EXPECT_FALSE(AudioCueKey(3, cue).Equals(3));
    EXPECT_FALSE(invalid.Equals(std::string("key")));
}

TEST(AudioCueKeyTest, HashCombinesTheNumberWithTheCueAndServesHashedSets) {
    Engine engine;
    auto* cue = Assets::Create<AudioCueSO>("Click");
    // A key without a cue hashes to its bare number, so Invalid gives -1. With a cue, the number
    // is XORed with the cue's hash.
    EXPECT_EQ(AudioCueKey::Invalid.GetHashCode(), -1);
    EXPECT_EQ(AudioCueKey(7, nullptr).GetHashCode(), 7);
    EXPECT_EQ(AudioCueKey(7, cue).GetHashCode(), 7 ^ cue->GetHashCode());

    std::unordered_set<AudioCueKey> playing{AudioCueKey(1, cue), AudioCueKey(2, cue), AudioCueKey::Invalid};
    // Lookups use newly built keys, so they succeed by value. Key 1 without its cue is missed
    // although the number is in the set.
    EXPECT_EQ(playing.count(AudioCueKey(1, cue)), 1u);
    EXPECT_EQ(playing.count(AudioCueKey(-1, nullptr)), 1u);
    EXPECT_EQ(playing.count(AudioCueKey(1, nullptr)), 0u);
}

TEST(AudioCueKeyTest, KeyOfADestroyedCueMatchesAKeyWithoutCue) {
    Engine engine;
    auto* cue = Assets::Create<AudioCueSO>("Gone");
    AudioCueKey key(5, cue);
    // Destroyed at once, since no frame runs here in which a deferred destruction could take
    // effect.
    Object::DestroyImmediate(cue);
    EXPECT_TRUE(key == AudioCueKey(5, nullptr));
    // The dead cue now counts as none, so the hash drops to the bare number 5. A key's hash
    // therefore depends on whether its cue is still alive.
    EXPECT_EQ(key.GetHashCode(), 5);
}

// The audio cue channel: each raise without a listener warns and answers the neutral value; with
// listeners every one is called and the last one answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "audio/AudioCueEventChannelSO.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Builds the full warning text. The verb is the only part that differs between the five events.
std::string Warning(const char* verb) {
    return std::string("An AudioCue ") + verb +
           " event was requested, but nobody picked it up. Check why there is no AudioManager already "
           "loaded, "
           "and make sure it's listening on this AudioCue Event channel.";
}

TEST(AudioCueChannelTest, EachRaiseWithoutAListenerWarnsAndAnswersTheNeutralValue) {
    Engine engine;
    auto* channel = Assets::Create<AudioCueEventChannelSO>("Channel");
    struct Case {
        const char* verb;
        // Returns true when the neutral value came back. That is Invalid for play and false for
        // the other four, and wrapping the comparison lets both kinds share one table. The lambdas
        // refer to the locals here, so they must not outlive this test.
        std::function<bool()> raiseAnswersNeutral;
    };
    const AudioCueKey key(3, nullptr);
    const Case cases[] = {
        {"play",
         [&] { return channel->RaisePlayEvent(nullptr, nullptr, Vector3{}) == AudioCueKey::Invalid; }},
        {"stop", [&] { return !channel->RaiseStopEvent(key); }},
        {"finish", [&] { return !channel->RaiseFinishEvent(key); }},
        {"pause", [&] { return !channel->RaisePauseEvent(key); }},
        {"resume", [&] { return !channel->RaiseResumeEvent(key); }},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the counts below belong to a single raise. The total of one
        // also shows that nothing else was logged at any level.
        Debug::ClearRecent();
        EXPECT_TRUE(c.raiseAnswersNeutral()) << c.verb;
        EXPECT_EQ(Debug::Count(LogLevel::Warning, Warning(c.verb)), 1u) << c.verb;
        EXPECT_EQ(Debug::Recent().size(), 1u) << c.verb;
    }
    // The channel's published constant must stay equal to the text that it logs for a stop.
    EXPECT_EQ(std::string(AudioCueEventChannelSO::StopWarning), Warning("stop"));
}

TEST(AudioCueChannelTest, EachRaiseChecksTheDelegateItCalls) {
    Engine engine;
    auto* channel = Assets::Create<AudioCueEventChannelSO>("Channel");
    // Only the stop delegate gets a listener. Finish must still warn, which it would not if a
    // raise looked at another event's delegate.
    channel->OnAudioCueStopRequested.Add([](AudioCueKey) { return true; });
    Debug::ClearRecent();
    EXPECT_TRUE(channel->RaiseStopEvent(AudioCueKey::Invalid));
    EXPECT_FALSE(channel->RaiseFinishEvent(AudioCueKey::Invalid)); // a stop listener is no finish listener
    EXPECT_EQ(Debug::Count(LogLevel::Warning, Warning("finish")), 1u);
    EXPECT_EQ(Debug::Count(LogLevel::Warning, Warning("stop")), 0u);
}

TEST(AudioCueChannelTest, EveryListenerIsCalledAndTheLastOneAnswers) {
    Engine engine;
    auto* channel = Assets::Create<AudioCueEventChannelSO>("Channel");
    // Collects the calls in order, while each listener answers with its own key. Raised at x = 7,
    // the text becomes "first@7 second" and the answer is key 2.
    std::string calls;
    channel->OnAudioCuePlayRequested.Add([&](AudioCueSO*, AudioConfigurationSO*, Vector3 p) {
        calls += "first@" + std::to_string(static_cast<int>(p.x)) + " ";
        return AudioCueKey(1, nullptr);
    });
    // The handle is kept because removal needs it to pick out this one listener.
    DelegateKey second =
        channel->OnAudioCuePlayRequested.Add([&](AudioCueSO*, AudioConfigurationSO*, Vector3) {
            calls += "second";
            return AudioCueKey(2, nullptr);
        });
    EXPECT_EQ(channel->RaisePlayEvent(nullptr, nullptr, Vector3{7, 0, 0}), AudioCueKey(2, nullptr));
    EXPECT_EQ(calls, "first@7 second");
    channel->OnAudioCuePlayRequested.Remove(second);
    // With the second listener gone the first is now the last, so its key 1 is the answer.
    EXPECT_EQ(channel->RaisePlayEvent(nullptr, nullptr, Vector3{}), AudioCueKey(1, nullptr));
}

} // namespace

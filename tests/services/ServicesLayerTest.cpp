// The services layer itself: its switches and settings files, the main-loop hand-over, and the secret
// SDK key that appears nowhere but in its setting.
#include "AdsTestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace adstest;
using engine::Debug;
using engine::LogLevel;

namespace {

using ServicesLayerTest = AdsTest;

// The good file moves several switches off their defaults, so when the first broken file is read
// the defaults must really come back and nothing may carry over from the earlier load.
TEST_F(ServicesLayerTest, SwitchesComeFromTheDataFolderAndABrokenFileGivesDefaultsWithOneWarning) {
    folder.Plant(
        "services.json",
        R"({"network": {"reachable": false}, "ads": {"load_latency": 0.25, "interstitial": {"fill": false},
                     "auto_close": 1.5, "worker_thread": true}})");
    engine::Services::Reset();
    EXPECT_FALSE(Switches().networkReachable);
    EXPECT_DOUBLE_EQ(Switches().adsLoadLatency, 0.25);
    EXPECT_FALSE(Switches().interstitial.fill);
    // The file says nothing about rewarded ads, so a section that is left out keeps its default
    // even when its neighbours are set.
    EXPECT_TRUE(Switches().rewarded.fill);
    EXPECT_EQ(Switches().autoClose, 1.5);
    EXPECT_TRUE(Switches().workerThread);

    for (const char* broken : {"{\"network\": ", "[1, 2]", "\x01\x02"}) {
        SCOPED_TRACE(broken);
        Debug::ClearRecent();
        folder.Plant("services.json", broken);
        engine::Services::Reset();
        EXPECT_TRUE(Switches().networkReachable);
        EXPECT_TRUE(Switches().interstitial.fill);
        EXPECT_EQ(Debug::Count(LogLevel::Warning, "services.json"), 1u);
        EXPECT_FALSE(Switches().autoClose.has_value());
    }
}

TEST_F(ServicesLayerTest, ABrokenSettingsFileGivesDefaultsWithOneWarningNamingIt) {
    engine::ServiceSettings s;
    const std::string path = folder.Full("settings.json");
    folder.Plant("settings.json", "{\"ad_sdk_key\": ");
    EXPECT_FALSE(engine::ServiceSettings::LoadFile(path, s));
    EXPECT_EQ(Debug::Count(LogLevel::Warning, path), 1u);
    // The text breaks off right after the key's name, and no partial value may reach the settings.
    EXPECT_TRUE(s.adSdkKey.empty());
    EXPECT_FALSE(engine::ServiceSettings::LoadFile(folder.Full("missing.json"), s));
    // The shipped settings hold placeholders of the documented shapes.
    const auto& shipped = Settings();
    EXPECT_EQ(shipped.adSdkKey.size(), 86u);
    // The search gives npos when no character lies outside the set. Together with the length this
    // fixes the whole shape: 86 letters, digits, underscores or hyphens.
    EXPECT_EQ(shipped.adSdkKey.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-"),
              std::string::npos);
    for (const std::string* unit :
         {&shipped.interstitialAdUnitId, &shipped.rewardedAdUnitId, &shipped.bannerAdUnitId}) {
        EXPECT_EQ(unit->size(), 16u);
        EXPECT_EQ(unit->find_first_not_of("0123456789abcdef"), std::string::npos);
    }
}

TEST_F(ServicesLayerTest, CallsPostedFromAnotherThreadRunOnTheMainLoopInArrivalOrder) {
    // Attaching here makes the test's own thread the main one, which is what the worker's check
    // and the thread ids at the end rely on.
    engine::ServiceQueue::Attach();
    engine.RunFrames(1);
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        EXPECT_FALSE(engine::ServiceQueue::IsMainThread());
        for (int i = 0; i < 3; ++i)
            engine::ServiceQueue::RunOnMainThread([&, i] {
                // The number is captured by value because the worker's loop has ended by the time
                // this runs. The two lists need no lock, since they are touched only on the main
                // thread and after the worker has been joined.
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    worker.join();
    // All three calls have been posted once the join returns, so an empty list proves that posting
    // does not run them on the spot.
    EXPECT_TRUE(order.empty());
    // A single frame has to run everything that is waiting, not one call per frame.
    engine.RunFrames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (auto id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

// Two ads are asked for and time is run, so that the log, the service record and the files have
// content. Each of the three is then searched for the key.
TEST_F(ServicesLayerTest, TheSdkKeyAppearsInNoLogLineNoEventAndNoFileTheGameWrote) {
    AllowInterstitials();
    Launch();
    Ads().ShowAdUnit([] {}, "play", false);
    Ads().ShowRewardVideo([] {}, "unlock_glass");
    Seconds(3.0);
    Sdk().CloseShownAd();
    Seconds(2.0);
    // Saving puts the preferences on disk before the folder is walked, so they are searched too.
    engine::Preferences::Save();
    const std::string key = Settings().adSdkKey;
    ASSERT_FALSE(key.empty());
    // The SDK did receive the key, so its absence elsewhere is not simply because it was never
    // used.
    EXPECT_TRUE(Sdk().hasSdkKey());
    for (const auto& line : Debug::Recent())
        EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
    for (const auto& e : engine::ServiceRecord::Entries())
        for (const auto& [k, v] : e.fields)
            EXPECT_EQ(v.find(key), std::string::npos) << e.name;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Full(""))) {
        if (!entry.is_regular_file()) continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find(key), std::string::npos) << entry.path();
    }
    // The count guards against a walk that found no files and so proved nothing.
    EXPECT_GE(files, 2); // the preferences and the services log at least
}

// With no interstitial to show, the caller's action must still run, and exactly once, before
// ShowAdUnit returns; no frame is run in between. Both "inter_ad" events fail with an error and
// leave no record, while the attribution event still arrives.
TEST_F(ServicesLayerTest, AFailingAnalyticsBackendIsLoggedAndTheAdsCarryOn) {
    AllowInterstitials();
    Switches().interstitial.fill = false;
    Launch();
    ClearRecord();
    engine::Services::SetAnalyticsFailing(true);
    int done = 0;
    Ads().ShowAdUnit([&] { ++done; }, "home", false);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Debug::Count(LogLevel::Error, "Analytics event 'inter_ad' failed"), 2u);
    EXPECT_TRUE(Placements("inter_ad").empty());
    EXPECT_EQ(Attribution("af_inters_ad_eligible"), 1);
}

// The doubled counts are the behaviour this test holds in place, so a change that subscribes the
// handlers only once has to change the numbers here too.
TEST_F(ServicesLayerTest, AnSdkThatReportsItselfReadyTwiceHasEveryEventHandledTwice) {
    Launch();
    Sdk().initialized.Raise(); // a second initialised report: every handler is subscribed once more
    engine.RunFrames(1);
    // Clearing after the extra frame keeps the events of the launch and of the second report out
    // of the counts below.
    ClearRecord();
    AllowInterstitials();
    Ads().ShowAdUnit([] {}, "play", false);
    engine.RunFrames(2);
    Sdk().CloseShownAd();
    Seconds(2.0);
    EXPECT_EQ(Count(Placements("inter_ad"), "InterstitialAdClosedEvent_play"), 2);
    EXPECT_EQ(Count(Placements("inter_ad"), "InterstitialAdLoadedEvent"), 2);
}

// Each entry carries 1000 bytes of padding, so 600 of them come to more than 600000 bytes, enough
// to force a rotation. The current file and the single older one are each held to the limit, so
// together they take at most twice that.
TEST_F(ServicesLayerTest, TheServicesLogStaysBoundedByRotatingIntoOneOlderFile) {
    const std::string padding(1000, 'x');
    for (int i = 0; i < 600; ++i)
        engine::ServiceRecord::Add({"analytics", "bulk", {{"i", std::to_string(i)}, {"p", padding}}});
    namespace fs = std::filesystem;
    const fs::path log = folder.Full(engine::ServiceRecord::FileName);
    ASSERT_TRUE(fs::exists(log));
    EXPECT_LE(fs::file_size(log), engine::ServiceRecord::MaxFileBytes);
    EXPECT_TRUE(fs::exists(log.string() + ".1"));
    EXPECT_LE(fs::file_size(log.string() + ".1"), engine::ServiceRecord::MaxFileBytes);
    // The newest entry is in the current file, one JSON object per line.
    const std::string text = folder.Slurp(engine::ServiceRecord::FileName);
    // The entries run from 0 to 599, so this is the last one added. The search relies on the JSON
    // being written without spaces after the colon.
    EXPECT_NE(text.find("\"i\":\"599\""), std::string::npos);
    // The count still covers all 600 entries, whatever rotation has done to the files.
    EXPECT_EQ(engine::ServiceRecord::Count("analytics", "bulk"), 600);
}

} // namespace

// The services' own files, damaged: the pending notifications kept in the data folder, the switches in
// services.json, and the shipped settings and notification entries when something other than a plain file
// sits at their names. A bad entry or value costs only itself (one warning naming the file and the field);
// a file the game could not use is kept aside before it would be written over.
#include "AdsTestSupport.h"

#include <climits>
#include <filesystem>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/platform/DataFolder.h"
#include "engine/services/LocalPlayerServices.h"
#include "services/NotificationConfig.h"
#include "support/DeadProcess.h"

using namespace adstest;
using engine::Debug;
using engine::LogLevel;

namespace {

// Plants damaged or unusual files in the test's data folder, has the services read them, and
// checks what loads, what is warned about and what is left on disk. The notification tests go
// through Reload, which resets the services so that the list comes from disk, while the switch
// tests mostly hand their text straight to ServiceSwitches::Parse. Warnings are counted in a
// record shared by the whole run, so a test clears it just before the step it measures. Where a
// write is tested, the service is fetched after the last Reload and initialised before it
// schedules anything.
class ServiceFilesTest : public AdsTest {
protected:
    static constexpr const char* File = engine::LocalNotificationService::FileName;

    // Each field that the bad-entry table damages is present here and of the right kind, so a row
    // can spoil one of them and the single warning must come from that one. The badge is left out
    // because it is optional; the badge test adds it.
    static nlohmann::json GoodEntry(int id, const std::string& title) {
        return {{"id", id},
                {"title", title},
                {"body", "b"},
                {"group", "g"},
                {"small_icon", "s"},
                {"large_icon", "l"},
                {"delivery", "2027-02-01 15:00:00"}};
    }
    // Reads the pending list as a new process does.
    static std::vector<engine::LocalNotification> Reload() {
        // The reset has to come first, so that Pending() answers from the file just planted and
        // not from a service that is already up.
        engine::Services::Reset();
        return engine::Services::Notifications().Pending();
    }
    // Passing a file's full path counts the warnings that name that file, so unrelated warnings do
    // not disturb the totals.
    static std::size_t Warnings(const std::string& text) { return Debug::Count(LogLevel::Warning, text); }
    static engine::LocalNotification Any() {
        engine::LocalNotification n;
        n.title = "new";
        // A fixed moment 58 years of 365 days, or 21170 days, after the clock's epoch; counted
        // from 1970 that is 18 December 2027. The leap days are not counted, which is why it falls
        // short of 2028.
        n.deliveryTime = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 58);
        return n;
    }
};

// ---- notifications.json: one bad entry among good ones ----

struct BadEntry {
    const char* name;
    const char* field; // named by the warning
    const char* key;   // the member replaced (nullptr: the entry itself is replaced by `value`)
    const char* value; // JSON text; "" removes the member
};

// The bad entry stands between two good ones, so a reader that stops at the first fault loses
// "third" and one that throws the list away loses both. Either way the size check fails.
TEST_F(ServiceFilesTest, AnEntryWithAFieldOfTheWrongKindIsSkippedAndTheRestLoads) {
    // Several rows are valid JSON of the right kind but out of range. 3000000000 is past
    // 2147483647, so a plain conversion to a 32-bit int would give some other id. A clock that
    // counts nanoseconds in 64 bits reaches from about 1677 to 2262, so the years 1013 and 9999
    // would overflow it and come out as wrong dates.
    const BadEntry table[] = {
        {"id as text", "id", "id", R"("1")"},
        {"id null", "id", "id", "null"},
        {"id fraction", "id", "id", "1.5"},
        {"id past int", "id", "id", "3000000000"},
        {"id far below", "id", "id", "-3000000000"},
        {"title number", "title", "title", "5"},
        {"title null", "title", "title", "null"},
        {"body array", "body", "body", "[1]"},
        {"group object", "group", "group", "{}"},
        {"small icon switch", "small_icon", "small_icon", "true"},
        {"large icon number", "large_icon", "large_icon", "1.5"},
        {"delivery number", "delivery", "delivery", "12345"},
        {"delivery null", "delivery", "delivery", "null"},
        {"delivery no date", "delivery", "delivery", R"("soon")"},
        {"delivery 30 February", "delivery", "delivery", R"("2027-02-30 10:00:00")"},
        {"delivery missing", "delivery", "delivery", ""},
        {"delivery a thousand years ago", "delivery", "delivery", R"("1013-01-04 18:30:00")"},
        {"delivery at the end of time", "delivery", "delivery", R"("9999-12-31 23:59:59")"},
        {"entry a number", "not an object", nullptr, "7"},
        {"entry null", "not an object", nullptr, "null"},
        {"entry a list", "not an object", nullptr, "[1, 2]"},
    };
    for (const BadEntry& row : table) {
        SCOPED_TRACE(row.name);
        nlohmann::json bad = GoodEntry(2, "bad");
        // The order of these cases matters. A null key cannot index the object, so it is tested
        // first, and the empty value is not JSON text and would make parse throw, so it is caught
        // before the last branch parses it.
        if (!row.key)
            bad = nlohmann::json::parse(row.value);
        else if (!*row.value)
            bad.erase(row.key);
        else
            bad[row.key] = nlohmann::json::parse(row.value);
        // The outer braces become a JSON object because their one element is a pair that starts
        // with a string. The inner braces become an array because their first element is an
        // object, and that holds even when `bad` is a bare number.
        folder.Plant(File,
                     nlohmann::json{{"pending", {GoodEntry(1, "first"), bad, GoodEntry(3, "third")}}}.dump());
        Debug::ClearRecent();
        std::vector<engine::LocalNotification> pending;
        // The JSON library throws when a value is read as the wrong type, so a field read without
        // checking its kind would show up here as a failed row.
        ASSERT_NO_THROW(pending = Reload());
        ASSERT_EQ(pending.size(), 2u);
        EXPECT_EQ(pending[0].title, "first");
        EXPECT_EQ(pending[1].title, "third");
        // The third entry keeps its own id; it is not renumbered to fill the gap the skipped one
        // left.
        EXPECT_EQ(pending[1].id, 3);
        // The delivery text is taken as local time, so turning the loaded moment back into local
        // text must give the text that was planted, whatever time zone the test runs in.
        EXPECT_EQ(engine::WallClock::LocalText(pending[1].deliveryTime), "2027-02-01 15:00:00");
        // One warning, naming the file, the entry and the field.
        ASSERT_EQ(Warnings(folder.Full(File)), 1u);
        // The number is the entry's place in the list counted from one. It cannot be the id, since
        // rows such as 7 or null have no id to quote.
        EXPECT_EQ(Debug::Count(LogLevel::Warning, "entry 2"), 1u);
        EXPECT_EQ(Debug::Count(LogLevel::Warning, row.field), 1u);
    }
}

// Unlike the other fields, the badge is optional, so a bad one is cleared and the notification
// survives. 1e20 and 3000000000 are numbers but do not fit an int, and 2.5 would lose its
// fraction.
TEST_F(ServiceFilesTest, ABadgeOfTheWrongKindIsDroppedAndItsEntryStays) {
    for (const char* badge : {R"("5")", "null", "1e20", "3000000000", "2.5"}) {
        SCOPED_TRACE(badge);
        nlohmann::json e = GoodEntry(4, "badged");
        e["badge"] = nlohmann::json::parse(badge);
        folder.Plant(File, nlohmann::json{{"pending", {e}}}.dump());
        Debug::ClearRecent();
        std::vector<engine::LocalNotification> pending;
        ASSERT_NO_THROW(pending = Reload());
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_FALSE(pending[0].badgeNumber.has_value());
        EXPECT_EQ(Warnings(folder.Full(File)), 1u);
        EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "badge"));
    }
    // A good badge still loads, without a word.
    nlohmann::json e = GoodEntry(4, "badged");
    e["badge"] = 7;
    folder.Plant(File, nlohmann::json{{"pending", {e}}}.dump());
    Debug::ClearRecent();
    const auto pending = Reload();
    ASSERT_EQ(pending.size(), 1u);
    // An optional compared with a plain number is equal only when it holds a value, so this also
    // proves that the badge is present.
    EXPECT_EQ(pending[0].badgeNumber, 7);
    EXPECT_EQ(Warnings(folder.Full(File)), 0u);
}

// With INT_MAX in the list, choosing the next id as the largest plus one would overflow. The
// entries 1 and INT_MAX - 1 also catch the simple ways out, which are wrapping round to 1 or
// stepping down by one.
TEST_F(ServiceFilesTest, TheLargestIdLoadsAndNewNotificationsStillGetFreshPositiveIds) {
    folder.Plant(File, nlohmann::json{{"pending",
                                       {GoodEntry(INT_MAX, "last"), GoodEntry(1, "one"),
                                        GoodEntry(INT_MAX - 1, "next to last")}}}
                           .dump());
    ASSERT_EQ(Reload().size(), 3u);
    engine::LocalNotificationService& service = engine::Services::LocalNotifications();
    service.Initialize({});
    // The set starts with the three loaded ids, so a failed insert reveals a clash with those as
    // well as one between two new ids.
    std::set<int> ids{INT_MAX, 1, INT_MAX - 1};
    for (int i = 0; i < 5; ++i) {
        const int id = service.Schedule(Any());
        EXPECT_GT(id, 0);
        EXPECT_TRUE(ids.insert(id).second) << "id " << id << " given twice";
    }
    // Three loaded entries plus five scheduled ones.
    EXPECT_EQ(service.Pending().size(), 8u);
    // What was written reads back whole.
    EXPECT_EQ(Reload().size(), 8u);
}

// A temporary file's name ends with the id of the process that wrote it. One from a process that
// has ended can be removed, but one whose process still runs may be in the middle of a write and
// must stay; the test's own id plays that part.
TEST_F(ServiceFilesTest, StaleTemporaryFilesOfAKilledGameAreRemovedWhenTheListIsRead) {
    // The id must belong to no running process. A made-up number could happen to match a live one,
    // and the stale file would then rightly be kept.
    const pid_t child = testsupport::DeadProcessId();
    ASSERT_GT(child, 0);
    const std::string stale = std::string(File) + ".tmp." + std::to_string(child);
    const std::string live = std::string(File) + ".tmp." + std::to_string(getpid());
    folder.Plant(stale, "{\"pending\": [");
    folder.Plant(live, "{\"pending\": [");
    // A good list lies beside the two half-written files, so the single entry loaded must have
    // come from the real file and the clean-up must not have cost it.
    folder.Plant(File, nlohmann::json{{"pending", {GoodEntry(1, "one")}}}.dump());
    EXPECT_EQ(Reload().size(), 1u);
    EXPECT_FALSE(folder.OnDisk(stale));
    EXPECT_TRUE(folder.OnDisk(live));
}

// ---- notifications.json that could not be used is kept aside before the next write ----

TEST_F(ServiceFilesTest, ADamagedPendingFileIsMovedAsideBeforeTheNextWriteAndOlderCopiesAge) {
    // The rows share one folder, so each pass puts its text in ".damaged" and pushes the earlier
    // copies back by one. After these seven rows ".damaged" holds the seventh, ".damaged.1" the
    // sixth and ".damaged.2" the fifth, while the fourth has dropped off the end.
    const char* table[] = {
        "{\"pending\": 3",                                // cut short
        "not json at all",                                //
        "[]",                                             // not an object
        "{}",                                             // no list
        "{\"pending\": {\"id\": 1}}",                     // the list is not a list
        "{\"pending\": [{\"id\": \"1\", \"title\": 5}]}", // an entry skipped
        "\x01\x02\xff",                                   //
    };
    std::vector<std::string> planted;
    for (const char* text : table) {
        SCOPED_TRACE(text);
        folder.Plant(File, text);
        planted.push_back(text);
        Debug::ClearRecent();
        ASSERT_NO_THROW(Reload());
        EXPECT_GE(Warnings(folder.Full(File)), 1u);
        // Still on disk as it was until something is written.
        EXPECT_EQ(folder.Slurp(File), text);
        // Reading alone has left the file in place, as just checked. Writing can start only from
        // these calls, and the damaged text must have been moved by the time the new list is
        // stored.
        engine::Services::LocalNotifications().Initialize({});
        engine::Services::LocalNotifications().Schedule(Any());
        // The copy must match byte for byte, so the file has to be moved or copied as it is and
        // not written out again from whatever could be parsed.
        EXPECT_EQ(folder.Slurp(std::string(File) + ".damaged"), text);
        EXPECT_TRUE(Debug::Contains(LogLevel::Warning, folder.Full(std::string(File) + ".damaged")));
        // The new list replaced it and reads back.
        EXPECT_EQ(Reload().size(), 1u);
    }
    // The latest three are kept, newest first.
    const std::size_t n = planted.size();
    EXPECT_EQ(folder.Slurp(std::string(File) + ".damaged.1"), planted[n - 2]);
    EXPECT_EQ(folder.Slurp(std::string(File) + ".damaged.2"), planted[n - 3]);
    EXPECT_FALSE(folder.OnDisk(std::string(File) + ".damaged.3"));
}

// This runs in two stages. First a fifo sits at the file's name and can be moved aside, so the new
// list is written. Then that good list can be neither read nor moved, so the service has to give
// up writing. Opening a fifo that has no writer blocks, so a reader that opened it without
// checking would hang the test.
TEST_F(ServiceFilesTest, AnUnreadablePendingFileIsKeptAsideAndWhatCannotMoveIsNeverWrittenOver) {
    // Something other than a file at the name, and a file the system refuses to read.
    ASSERT_EQ(::mkfifo(folder.Full(File).c_str(), 0600), 0);
    Debug::ClearRecent();
    EXPECT_TRUE(Reload().empty());
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, folder.Full(File)));
    engine::Services::LocalNotifications().Initialize({});
    engine::Services::LocalNotifications().Schedule(Any());
    std::error_code ec;
    // The fifo itself has taken the new name, which shows that it was moved and not read and
    // copied.
    EXPECT_TRUE(std::filesystem::is_fifo(folder.Full(std::string(File) + ".damaged"), ec));
    EXPECT_EQ(Reload().size(), 1u);

    // This is the one-entry list the first stage wrote, and it has to come through the second
    // stage unchanged.
    const std::string kept = folder.Slurp(File);
    // A true answer makes the step fail. Only reads and moves are hit, so a plain write could
    // still succeed; what protects the file is the service declining to write, not a disk that
    // refuses. The hook is global, so no ASSERT may stand between setting and clearing it, because
    // leaving the test early would keep it in place.
    engine::DataFolder::SetFaultHook([](engine::FileStep step, const std::string& path) {
        // Matching part of the path also catches names that add a suffix, such as the ".damaged"
        // copies.
        return path.find("notifications.json") != std::string::npos &&
               (step == engine::FileStep::Read || step == engine::FileStep::Move);
    });
    Debug::ClearRecent();
    EXPECT_TRUE(Reload().empty());
    EXPECT_GE(Warnings(folder.Full(File)), 1u);
    engine::LocalNotificationService& service = engine::Services::LocalNotifications();
    service.Initialize({});
    // Two additions and a cancel give three occasions to write the list, yet the warning checked
    // below may appear only once.
    service.Schedule(Any());
    service.Schedule(Any());
    service.CancelAllPending();
    engine::DataFolder::SetFaultHook(nullptr);
    // It could not be moved aside, so it was left as it was, and that was said once.
    EXPECT_EQ(folder.Slurp(File), kept);
    EXPECT_EQ(Debug::Count(LogLevel::Warning, "not written over"), 1u);
}

// ---- services.json ----

struct BadSwitch {
    const char* text;
    const char* field; // the name the warning gives
};

// Each row holds a single fault, so exactly one warning is right. When a whole section is of the
// wrong kind the warning names the section, as with "network"; when a member is wrong it gives the
// dotted path, as with "network.reachable".
TEST_F(ServiceFilesTest, ASwitchOfTheWrongKindOrAnUnknownNameGivesOneWarningAndKeepsItsDefault) {
    const BadSwitch table[] = {
        {R"({"network": {"reachable": "no"}})", "network.reachable"},
        {R"({"network": true})", "network"},
        {R"({"ads": {"init": 1}})", "ads.init"},
        {R"({"ads": {"init_latency": "fast"}})", "ads.init_latency"},
        {R"({"ads": {"init_latency": [1]}})", "ads.init_latency"},
        {R"({"ads": {"load_latency": null}})", "ads.load_latency"},
        {R"({"ads": {"interstitial": {"fill": "false"}}})", "ads.interstitial.fill"},
        {R"({"ads": {"rewarded": 0}})", "ads.rewarded"},
        {R"({"ads": {"auto_close": "soon"}})", "ads.auto_close"},
        {R"({"ads": {"worker_thread": "yes"}})", "ads.worker_thread"},
        {R"({"social": {"init": null}})", "social.init"},
        {R"({"cloud": {"available_after": "2"}})", "cloud.available_after"},
        {R"({"cloud": {"fetch": 3}})", "cloud.fetch"},
        {R"({"cloud": {"fetch_latency": {}}})", "cloud.fetch_latency"},
        {R"({"remote": [1]})", "remote"},
        {R"({"notifications": {"supported": "yes"}})", "notifications.supported"},
        {R"({"review": false})", "review"},
        // Names the game does not know (a typing mistake would otherwise be silently ignored).
        {R"({"netwrok": {"reachable": false}})", "netwrok"},
        {R"({"ads": {"init_latncy": 2}})", "ads.init_latncy"},
        {R"({"ads": {"banner": {"fil": false}}})", "ads.banner.fil"},
        {R"({"cloud": {"fetch_latancy": 2}})", "cloud.fetch_latancy"},
        {R"({"notifications": {"opened": true}})", "notifications.opened"},
    };
    // The expected values come from a newly made object, so the test stays right when a default
    // changes.
    const engine::ServiceSwitches defaults;
    for (const BadSwitch& row : table) {
        SCOPED_TRACE(row.text);
        Debug::ClearRecent();
        // The text is parsed directly and the path only labels the warnings, so no such file needs
        // to exist.
        const auto s = engine::ServiceSwitches::Parse(row.text, "/data/services.json");
        EXPECT_EQ(Warnings("/data/services.json"), 1u);
        // The quotes are part of the match. Without them "ads.init" would also be found in a
        // warning about "ads.init_latency", and "network" in one about "network.reachable".
        EXPECT_TRUE(Debug::Contains(LogLevel::Warning, std::string("'") + row.field + "'"));
        EXPECT_EQ(s.networkReachable, defaults.networkReachable);
        EXPECT_EQ(s.adsInitSucceeds, defaults.adsInitSucceeds);
        EXPECT_EQ(s.adsInitLatency, defaults.adsInitLatency);
        EXPECT_EQ(s.adsLoadLatency, defaults.adsLoadLatency);
        EXPECT_EQ(s.interstitial.fill, defaults.interstitial.fill);
        EXPECT_EQ(s.autoClose, defaults.autoClose);
        EXPECT_EQ(s.cloudAvailableAfter, defaults.cloudAvailableAfter);
        EXPECT_EQ(s.fetchOutcome, defaults.fetchOutcome);
        EXPECT_EQ(s.fetchLatency, defaults.fetchLatency);
        EXPECT_EQ(s.notificationsSupported, defaults.notificationsSupported);
        EXPECT_EQ(s.reviewOutcome, defaults.reviewOutcome);
    }
    // A name from the file is shown cut short: a damaged file cannot flood the log.
    Debug::ClearRecent();
    engine::ServiceSwitches::Parse("{\"" + std::string(100000, 'x') + "\": 1}", "/data/services.json");
    ASSERT_EQ(Warnings("/data/services.json"), 1u);
    // The count asserted above guarantees that there is a last line to look at. The limit of 300
    // leaves room for the path and the wording but not for the name of 100000 letters.
    EXPECT_LT(Debug::Recent().back().text.size(), 300u);

    // The documented file, every name in it, loads without a word.
    Debug::ClearRecent();
    const auto s = engine::ServiceSwitches::Parse(
        R"({ "network": {"reachable": true},
             "ads": {"init": true, "init_latency": 0.5, "load_latency": 1.0,
                     "interstitial": {"fill": true, "show_fails": false},
                     "rewarded": {"fill": true, "show_fails": false},
                     "banner": {"fill": true}, "app_open": {"fill": true, "show_fails": false},
                     "auto_close": null, "worker_thread": false},
             "social": {"init": true},
             "cloud": {"available_after": 1, "fetch": "success", "fetch_latency": 0.8},
             "remote": {"inter_ad_capping_time": 20, "offline_play_on_off": false},
             "notifications": {"supported": true, "opened_from_notification": false},
             "review": "shown" })",
        "/data/services.json");
    EXPECT_EQ(Warnings("/data/services.json"), 0u);
    // Null is a proper value for auto_close and means that no closing time is set. For
    // load_latency the table above expects a warning for it.
    EXPECT_FALSE(s.autoClose.has_value());
}

// A duration of the right kind but out of range is moved to the nearest limit and not put back to
// its default: 86401 becomes 86400, which is 24 times 3600, and -0.5 becomes 0. It still costs one
// warning.
TEST_F(ServiceFilesTest, DurationsAreHeldToADayAndNeverBelowZero) {
    struct Row {
        const char* text;
        const char* field;
        double expected;
    } table[] = {
        {R"({"ads": {"init_latency": 1e300}})", "ads.init_latency", 86400.0},
        {R"({"ads": {"init_latency": -1}})", "ads.init_latency", 0.0},
        {R"({"ads": {"load_latency": 1e6}})", "ads.load_latency", 86400.0},
        {R"({"ads": {"load_latency": -1e300}})", "ads.load_latency", 0.0},
        {R"({"ads": {"auto_close": 1e300}})", "ads.auto_close", 86400.0},
        {R"({"ads": {"auto_close": -5}})", "ads.auto_close", 0.0},
        {R"({"cloud": {"fetch_latency": 86401}})", "cloud.fetch_latency", 86400.0},
        {R"({"cloud": {"fetch_latency": -0.5}})", "cloud.fetch_latency", 0.0},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.text);
        Debug::ClearRecent();
        const auto s = engine::ServiceSwitches::Parse(row.text, "/data/services.json");
        EXPECT_EQ(Warnings("/data/services.json"), 1u);
        EXPECT_TRUE(Debug::Contains(LogLevel::Warning, std::string("'") + row.field + "'"));
        // The last branch takes whatever is left, so a row for a new field needs its own branch
        // here. A missing auto_close becomes -1, which equals neither limit, so a value that was
        // dropped fails the check.
        const double got = std::string(row.field) == "ads.init_latency"   ? s.adsInitLatency
                           : std::string(row.field) == "ads.load_latency" ? s.adsLoadLatency
                           : std::string(row.field) == "ads.auto_close"   ? s.autoClose.value_or(-1.0)
                                                                          : s.fetchLatency;
        EXPECT_EQ(got, row.expected);
    }
    // A day itself is a sane wait.
    Debug::ClearRecent();
    // The upper limit itself is allowed: 86400 passes unchanged and without a warning.
    EXPECT_EQ(
        engine::ServiceSwitches::Parse(R"({"ads": {"auto_close": 86400}})", "/data/services.json").autoClose,
        86400.0);
    EXPECT_EQ(Warnings("/data/services.json"), 0u);
}

// The wait of 1e300 seconds is far beyond what a clock or an integer can hold, and converting it
// unchecked could give a moment already past. Held to a day, it leaves the ad open after the two
// seconds run here.
TEST_F(ServiceFilesTest, AnEndlessAutoCloseFromTheFileNeverClosesTheAdAtOnce) {
    // The file must be in place before the reset, because the switches are read again when the
    // services are next set up.
    folder.Plant("services.json", R"({"ads": {"auto_close": 1e300}})");
    engine::Services::Reset();
    Launch();
    ASSERT_TRUE(Sdk().IsInterstitialReady(Settings().interstitialAdUnitId));
    Sdk().ShowInterstitial(Settings().interstitialAdUnitId, "test");
    ASSERT_TRUE(Sdk().shown().has_value());
    Seconds(2.0);
    EXPECT_TRUE(Sdk().shown().has_value());
}

// ---- the shipped settings and notification entries: only plain files are read ----

TEST_F(ServiceFilesTest, SettingsAndNotificationEntriesRefuseAFifoAndADevice) {
    // Either of these would trap a reader that just opens and reads: a fifo without a writer
    // blocks, and /dev/zero never comes to an end. The kind of file therefore has to be checked
    // before any reading.
    const std::string fifo = folder.Full("fifo.json");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = folder.Full("zero.json");
    // The link's name looks like any other JSON file, and only what lies behind it gives the
    // device away.
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const std::string& path : {fifo, zero}) {
        SCOPED_TRACE(path);
        Debug::ClearRecent();
        engine::ServiceSettings s;
        EXPECT_FALSE(engine::ServiceSettings::LoadFile(path, s));
        EXPECT_EQ(Warnings(path), 1u);
        // The settings object is new on each pass, so this shows that a refused file leaves the
        // built-in default untouched.
        EXPECT_EQ(s.applicationId, "com.brimful.game");
        Debug::ClearRecent();
        NotificationConfig config;
        // One entry is put in first, so the empty list below proves that the failed load cleared
        // it and not that it was empty all along.
        config.dataList.resize(1);
        EXPECT_FALSE(NotificationConfig::LoadFile(path, config));
        EXPECT_TRUE(config.dataList.empty());
        EXPECT_EQ(Warnings(path), 1u);
    }
    // The good files still load through the same path.
    NotificationConfig shipped;
    // Without this, a loader that refused every path would pass the checks above.
    EXPECT_TRUE(NotificationConfig::LoadFile(
        engine::Assets::DefaultFolder() + "/" + NotificationConfig::FileName, shipped));
    EXPECT_FALSE(shipped.dataList.empty());
}

} // namespace

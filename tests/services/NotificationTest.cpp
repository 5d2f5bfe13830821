// Local notifications: the 30-day schedule for a fixed "now" (count, days, hours, the entry of each kind
// of day), entries missing or faulty, the pending list kept in the data folder, and an app opened from a
// notification clearing the displayed ones after scheduling.
#include "AdsTestSupport.h"

#include <functional>

#include "engine/platform/DataFolder.h"
#include "engine/services/LocalPlayerServices.h"
#include "services/NotificationManager.h"

using namespace adstest;
using namespace std::chrono;
using engine::ServiceRecord;

namespace {

NotificationConfig::NotiData Entry(const std::string& channel, NotiType kind,
                                   std::vector<std::string> bodies) {
    NotificationConfig::NotiData d;
    d.channelID = channel;
    d.channelName = channel + " name";
    d.channelDes = channel + " description";
    d.title = "Title " + channel;
    d.content = std::move(bodies);
    d.smallIconName = "small";
    d.largeIconName = "large";
    d.notiType = kind;
    return d;
}

class NotificationTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        config.dataList = {Entry("weekday", NotiType::Monday_Thursday, {"a", "b"}),
                           Entry("friday", NotiType::Friday, {"f"}),
                           Entry("weekend", NotiType::Weekend, {"w"})};
    }
    // Starts the services at a local date and time, with the test's entries.
    void StartAt(int y, unsigned m, unsigned d, int hour, int minute) {
        engine::WallClock::SetOverride(sys_days{year{y} / m / d} + hours{hour} + minutes{minute});
        services = Bootstrapper::Execute();
        ASSERT_NE(services, nullptr);
        engine::FindObjectOfType<NotificationManager>()->data = &config;
        engine.RunFrames(2);
    }
    static std::vector<engine::LocalNotification> Pending() {
        return engine::Services::Notifications().Pending();
    }
    static std::string When(const engine::LocalNotification& n) {
        return engine::WallClock::LocalText(n.deliveryTime);
    }

    NotificationConfig config;
};

TEST_F(NotificationTest, AWednesdayMorningSchedulesThirtyDaysFromThursdayAtTheFixedHours) {
    StartAt(2027, 1, 6, 9, 30);
    const auto pending = Pending();
    ASSERT_EQ(pending.size(), 76u);
    const char* first[] = {"2027-01-07 15:00:00", "2027-01-07 20:00:00", "2027-01-08 18:00:00",
                           "2027-01-08 22:00:00", "2027-01-09 11:00:00", "2027-01-09 15:00:00",
                           "2027-01-09 19:00:00", "2027-01-09 22:00:00"};
    for (std::size_t i = 0; i < std::size(first); ++i)
        EXPECT_EQ(When(pending[i]), first[i]) << i;
    EXPECT_EQ(When(pending.back()), "2027-02-05 22:00:00");
    // Each kind of day takes its own entry's texts, channel and icons.
    EXPECT_EQ(pending[0].title, "Title weekday");
    EXPECT_EQ(pending[0].group, "weekday");
    EXPECT_TRUE(pending[0].body == "a" || pending[0].body == "b");
    EXPECT_EQ(pending[2].title, "Title friday");
    EXPECT_EQ(pending[4].group, "weekend");
    EXPECT_EQ(pending[4].smallIcon, "small");
    EXPECT_FALSE(pending[0].badgeNumber.has_value());
    // All three channels were registered, in list order.
    const auto& channels = engine::Services::LocalNotifications().channels();
    ASSERT_EQ(channels.size(), 3u);
    EXPECT_EQ(channels[1].id, "friday");
    EXPECT_EQ(channels[1].description, "friday description");
}

TEST_F(NotificationTest, DaysInTheNextMonthLandInTheNextMonth) {
    StartAt(2027, 1, 20, 9, 30);
    const auto pending = Pending();
    ASSERT_EQ(pending.size(), 76u);
    EXPECT_EQ(When(pending.front()), "2027-01-21 15:00:00");
    EXPECT_EQ(When(pending.back()), "2027-02-19 22:00:00");
    int inFebruary = 0;
    for (const auto& n : pending)
        inFebruary += When(n).rfind("2027-02-", 0) == 0;
    EXPECT_GT(inFebruary, 0);
    for (std::size_t i = 1; i < pending.size(); ++i)
        EXPECT_LT(pending[i - 1].deliveryTime, pending[i].deliveryTime);
}

// Every start day of a common and of a leap year, in the morning and a second before midnight: the 30
// days after it each get their own calendar day, in order, with that weekday's hours.
TEST_F(NotificationTest, EveryStartDayOfTheYearSchedulesTheThirtyFollowingDaysOnTheirOwnDates) {
    StartAt(2027, 1, 1, 9, 30);
    NotificationManager* manager = engine::FindObjectOfType<NotificationManager>();
    ASSERT_NE(manager, nullptr);
    // The walk keeps the pending list in memory only: writing it out 700 times would only slow the test.
    struct Quiet {
        Quiet() {
            engine::DataFolder::SetFaultHook(
                [](engine::FileStep step, const std::string&) { return step == engine::FileStep::OpenTemp; });
            engine::Debug::SetEchoToStderr(false);
        }
        ~Quiet() {
            engine::Debug::SetEchoToStderr(true);
            engine::DataFolder::SetFaultHook(nullptr);
        }
    } quiet;
    auto hoursOf = [](weekday wd) -> std::vector<int> {
        if (wd == Friday) return {18, 22};
        if (wd == Saturday || wd == Sunday) return {11, 15, 19, 22};
        return {15, 20};
    };
    int checked = 0;
    for (int y : {2027, 2028}) {
        for (sys_days start = sys_days{year{y} / January / 1}; start < sys_days{year{y + 1} / January / 1};
             start += days{1}) {
            const bool late = (start.time_since_epoch().count() % 2) != 0;
            const auto now = start + (late ? hours{23} + minutes{59} + seconds{59} : hours{9} + minutes{30});
            engine::WallClock::SetOverride(now);
            manager->ScheduleNotification();
            const auto pending = Pending();
            SCOPED_TRACE(engine::WallClock::LocalText(now));
            std::size_t k = 0;
            for (int i = 1; i <= 30; ++i) {
                const sys_days day = start + days{i};
                for (int hour : hoursOf(weekday{day})) {
                    ASSERT_LT(k, pending.size());
                    ASSERT_EQ(pending[k].deliveryTime, day + hours{hour})
                        << "slot " << k << " of day " << i << " is "
                        << engine::WallClock::LocalText(pending[k].deliveryTime);
                    ++k;
                }
            }
            ASSERT_EQ(k, pending.size());
            ++checked;
        }
    }
    EXPECT_EQ(checked, 365 + 366);
}

TEST_F(NotificationTest, StartedAtTheEndOfJanuaryTheLastDaysFallInMarch) {
    StartAt(2028, 1, 31, 9, 30);
    const auto pending = Pending();
    EXPECT_EQ(When(pending.front()), "2028-02-01 15:00:00"); // a Tuesday
    EXPECT_EQ(When(pending.back()), "2028-03-01 20:00:00");  // a Wednesday
    for (std::size_t i = 1; i < pending.size(); ++i)
        EXPECT_LT(pending[i - 1].deliveryTime, pending[i].deliveryTime) << i;
}

TEST_F(NotificationTest, MissingKindsEmptyBodiesAndEmptyChannelsAreHandledPerSlot) {
    config.dataList = {Entry("", NotiType::Friday, {"f"}), Entry("weekend", NotiType::Weekend, {}),
                       Entry("second_friday", NotiType::Friday, {"never used"})};
    StartAt(2027, 1, 6, 9, 30);
    const auto pending = Pending();
    // No Monday-Thursday entry, an empty weekend entry: only the 5 Fridays of the 30 days, twice each.
    ASSERT_EQ(pending.size(), 10u);
    for (const auto& n : pending) {
        EXPECT_EQ(n.group, "default_channel");
        EXPECT_EQ(n.body, "f");
    }
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Error, "has no bodies"),
              32u); // 8 weekend days, 4 slots each
    EXPECT_EQ(engine::Services::LocalNotifications().channels().size(), 3u);
    // The gap is said once, however many slots it empties, and only for the kind that has no entry.
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning, "no entry for the kind of day 1"), 1u);
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning, "no entry for the kind of day"), 1u);
    // A later schedule of the same run says it again, once.
    engine::Debug::ClearRecent();
    engine::FindObjectOfType<NotificationManager>()->ScheduleNotification();
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning, "no entry for the kind of day 1"), 1u);
}

TEST_F(NotificationTest, ASecondStartReplacesTheScheduleAndThePendingListIsKeptOnDisk) {
    StartAt(2027, 1, 6, 9, 30);
    ASSERT_EQ(Pending().size(), 76u);
    ASSERT_TRUE(engine::DataFolder::Exists(engine::LocalNotificationService::FileName));
    // The process ends; a new one reads the list back, then its start replaces it.
    engine::Object::DestroyImmediate(services);
    engine::Services::Reset();
    EXPECT_EQ(Pending().size(), 76u);
    EXPECT_EQ(When(Pending().front()), "2027-01-07 15:00:00");
    StartAt(2027, 1, 6, 18, 0);
    EXPECT_EQ(Pending().size(), 76u);
    EXPECT_EQ(ServiceRecord::Count("notifications", "cancel_all"), 1);
}

// Counts the writes of the pending list that reach the disk (the rename that puts each in place).
class PendingListWrites {
public:
    PendingListWrites() {
        engine::DataFolder::SetFaultHook([this](engine::FileStep step, const std::string& path) {
            if (step == engine::FileStep::Rename &&
                path == engine::DataFolder::PathOf(engine::LocalNotificationService::FileName))
                ++count;
            return false;
        });
    }
    ~PendingListWrites() { engine::DataFolder::SetFaultHook(nullptr); }
    int count = 0;
};

TEST_F(NotificationTest, AStartWritesItsWholeScheduleOnceAndTheListReadsBackTheSame) {
    {
        PendingListWrites writes;
        StartAt(2027, 1, 6, 9, 30);
        ASSERT_EQ(Pending().size(), 76u);
        EXPECT_EQ(writes.count, 1);
    }
    const auto written = Pending();
    engine::Object::DestroyImmediate(services);
    engine::Services::Reset();
    const auto read = Pending();
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].id, written[i].id) << i;
        EXPECT_EQ(read[i].body, written[i].body) << i;
        EXPECT_EQ(When(read[i]), When(written[i])) << i;
    }
    // The next start replaces the schedule with one write too.
    PendingListWrites writes;
    StartAt(2027, 1, 6, 18, 0);
    EXPECT_EQ(Pending().size(), 76u);
    EXPECT_EQ(writes.count, 1);
}

TEST_F(NotificationTest, ChangesWriteTheListOnceEachAndWhatLeavesItAsItWasWritesNothing) {
    engine::ILocalNotifications& service = engine::Services::Notifications();
    service.Initialize({});
    service.Schedule(engine::LocalNotification{});
    service.CancelAllPending();
    ASSERT_TRUE(engine::DataFolder::Exists(engine::LocalNotificationService::FileName));
    struct Case {
        const char* what;
        std::function<void()> run;
        int writes;
    };
    const Case cases[] = {
        {"cancelling all of an empty list", [&] { service.CancelAllPending(); }, 0},
        {"cancelling an id that is not pending", [&] { service.CancelPending(12345); }, 0},
        {"a batch that ends where it began",
         [&] {
             service.BeginBatch();
             const int id = service.Schedule(engine::LocalNotification{});
             service.CancelPending(id);
             service.EndBatch();
         },
         0},
        {"one schedule", [&] { service.Schedule(engine::LocalNotification{}); }, 1},
        {"a batch of ten schedules after cancelling all",
         [&] {
             service.BeginBatch();
             service.CancelAllPending();
             for (int i = 0; i < 10; ++i)
                 service.Schedule(engine::LocalNotification{});
             service.EndBatch();
         },
         1},
        {"cancelling one that is pending", [&] { service.CancelPending(service.Pending().front().id); }, 1},
    };
    for (const Case& c : cases) {
        PendingListWrites writes;
        c.run();
        EXPECT_EQ(writes.count, c.writes) << c.what;
    }
    EXPECT_EQ(service.Pending().size(), 9u);
    // A new process on the same folder reads what the last change left.
    engine::Services::Reset();
    EXPECT_EQ(engine::Services::Notifications().Pending().size(), 9u);
}

TEST_F(NotificationTest, OpenedFromANotificationClearsTheDisplayedOnesAfterScheduling) {
    Switches().openedFromNotification = true;
    engine::Services::LocalNotifications().displayed().push_back({});
    StartAt(2027, 1, 6, 9, 30);
    EXPECT_TRUE(engine::Services::LocalNotifications().displayed().empty());
    const auto& all = ServiceRecord::Entries();
    int lastSchedule = -1, cleared = -1;
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        if (all[i].service != "notifications") continue;
        if (all[i].name == "cancel_all") lastSchedule = i;
        if (all[i].name == "clear_displayed") cleared = i;
    }
    EXPECT_GT(cleared, lastSchedule);
    EXPECT_EQ(Pending().size(), 76u);
}

TEST_F(NotificationTest, APlatformWithoutNotificationsSchedulesNothingAndLogsNothing) {
    Switches().notificationsSupported = false;
    StartAt(2027, 1, 6, 9, 30);
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Error, "Notification"), 0u);
}

TEST_F(NotificationTest, TheGamesOwnConfigHasTextsForEveryKindOfDay) {
    const NotificationConfig& game = NotificationConfig::Current();
    for (NotiType kind : {NotiType::Monday_Thursday, NotiType::Friday, NotiType::Weekend}) {
        const NotificationConfig::NotiData* d = game.FindByType(kind);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->title.empty());
        EXPECT_GE(d->content.size(), 2u);
        EXPECT_FALSE(d->channelID.empty());
    }
}

} // namespace

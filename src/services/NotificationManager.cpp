/*
 * Works out when each notification of the coming days fires and hands it to the notification
 * service. Start() settles which instance stays, registers the channels and passes to I_OnInit(),
 * which starts NotificationSchedule(). That routine classifies each day, lets FireTime() turn
 * dateValue and an hour into a time, and leaves the texts to the first SendNotification(), which
 * passes them on to the second. FireTime() reads the member dateValue, so it must be set before
 * each day's calls.
 */
#include "services/NotificationManager.h"

#include <exception>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/services/WallClock.h"

namespace {

using namespace std::chrono;

struct LocalParts {
    year_month_day ymd;
    weekday wd;
    int hour = 0, minute = 0, second = 0;
};

// Expects a time point that already counts local time, as LocalNow() supplies it here, and applies
// no time zone. Rounding down to the day first leaves a remainder from 0 up to 24 hours, so the
// clock fields are never negative.
LocalParts PartsOf(system_clock::time_point t) {
    const auto day = floor<days>(t);
    const hh_mm_ss hms{floor<seconds>(t - day)};
    return {year_month_day{day}, weekday{day}, static_cast<int>(hms.hours().count()),
            static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count())};
}

} // namespace

NotificationManager::NotificationManager() {
    const LocalParts now = PartsOf(engine::WallClock::LocalNow());
    currentDay = static_cast<int32_t>(static_cast<unsigned>(now.ymd.day()));
    currentMonth = static_cast<int32_t>(static_cast<unsigned>(now.ymd.month()));
    currentYear = static_cast<int32_t>(now.ymd.year());
}

// Copies only the entries pointer and the channel; isInited starts false again, so the copy
// registers its channels itself, and the date fields are read afresh from the clock.
NotificationManager::NotificationManager(const NotificationManager& other)
    : engine::Behaviour(other), data(other.data), channelId(other.channelId) {
    const LocalParts now = PartsOf(engine::WallClock::LocalNow());
    currentDay = static_cast<int32_t>(static_cast<unsigned>(now.ymd.day()));
    currentMonth = static_cast<int32_t>(static_cast<unsigned>(now.ymd.month()));
    currentYear = static_cast<int32_t>(now.ymd.year());
}

void NotificationManager::Start() {
    if (instance_ && instance_.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    if (!isInited) OnInitChannelNoti();
    I_OnInit();
}

void NotificationManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void NotificationManager::OnInitChannelNoti() {
    std::vector<engine::NotificationChannel> channels;
    for (const NotificationConfig::NotiData& d : Data().dataList)
        channels.push_back({d.channelID, d.channelName, d.channelDes});
    engine::Services::Notifications().Initialize(channels);
    isInited = true;
}

void NotificationManager::I_OnInit() {
    // ScheduleNotification() leads straight here, possibly before Start() has registered the
    // channels.
    if (!isInited) OnInitChannelNoti();
    StartCoroutine(NotificationSchedule());
    engine::ILocalNotifications& service = engine::Services::Notifications();
    if (service.LaunchedFromNotification()) service.ClearDisplayed();
}

void NotificationManager::ScheduleNotification() {
    I_OnInit();
}

engine::Routine NotificationManager::NotificationSchedule() {
    // The whole schedule reaches the disk in one write.
    engine::ILocalNotifications& service = engine::Services::Notifications();
    // No wait stands between here and EndBatch(), so the batch is not left open across frames.
    service.BeginBatch();
    // Clearing first makes a repeated call replace the schedule instead of doubling it.
    service.CancelAllPending();
    for (bool& told : toldMissingKind_)
        told = false;
    // Tomorrow is i = 1. Thirty days are four weeks of 18 slots (four days of 2, Friday with 2,
    // two days of 4) plus two more days, so 76 to 80 slots are asked for.
    for (int i = 1; i <= 30; ++i) {
        const TimePoint now = engine::WallClock::LocalNow();
        dateValue = now + days{i};
        const unsigned today = static_cast<unsigned>(PartsOf(now).ymd.day());
        const LocalParts target = PartsOf(dateValue);
        const bool isNextMonth = static_cast<unsigned>(target.ymd.day()) <= today;
        if (target.wd == Friday) {
            SendNotification(NotiType::Friday, FireTime(18, isNextMonth));
            SendNotification(NotiType::Friday, FireTime(22, isNextMonth));
        } else if (target.wd == Saturday || target.wd == Sunday) {
            for (int hour : {11, 15, 19, 22})
                SendNotification(NotiType::Weekend, FireTime(hour, isNextMonth));
        } else {
            SendNotification(NotiType::Monday_Thursday, FireTime(15, isNextMonth));
            SendNotification(NotiType::Monday_Thursday, FireTime(20, isNextMonth));
        }
    }
    service.EndBatch();
    // Without this wait the function would hold no co_await and would not be a coroutine.
    co_await engine::Wait::NextFrame();
}

NotificationManager::TimePoint NotificationManager::FireTime(int32_t hourTarget, bool /*isNextMonth*/) const {
    // The slot lies on dateValue's own calendar day, whatever month that is: counting from today's day of
    // month and adding a month afterwards would put the days after a short month's end into the wrong
    // month (30 January plus one month is 28 February, so 1 and 2 March became 1 and 2 February). The
    // fraction of the current second is kept.
    const TimePoint day = floor<days>(dateValue);
    // For dateValue at 10:20:30.25 and hour 18, day is midnight, wholeSeconds is 10:20:30, and the
    // result is 18:00:00.25.
    const TimePoint wholeSeconds = day + floor<seconds>(dateValue - day);
    return day + hours{hourTarget} + (dateValue - wholeSeconds);
}

void NotificationManager::SendNotification(NotiType notiType, TimePoint fireTime) {
    // A standard exception is caught per slot, so the remaining slots are still tried and the
    // routine gets to EndBatch().
    try {
        const NotificationConfig::NotiData* entry = Data().FindByType(notiType);
        if (!entry) {
            // Those days simply get none; said once per schedule so a config gap is noticed.
            const int kind = static_cast<int>(notiType);
            // The range check keeps an unexpected kind from indexing past the four flags.
            if (kind >= 0 && kind < 4 && !toldMissingKind_[kind]) {
                toldMissingKind_[kind] = true;
                engine::Debug::LogWarning("Notification config has no entry for the kind of day " +
                                          std::to_string(kind) + "; those days get no notification");
            }
            return;
        }
        if (entry->content.empty()) {
            engine::Debug::LogError("Notification not scheduled: the entry of channel '" + entry->channelID +
                                    "' has no bodies");
            return;
        }
        // Drawn anew for each slot, so the two slots of one day can carry different bodies.
        const int k = engine::Random::Range(0, static_cast<int>(entry->content.size()));
        SendNotification(entry->title, entry->content[static_cast<std::size_t>(k)], fireTime, std::nullopt,
                         false, entry->channelID, entry->smallIconName, entry->largeIconName);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Notification not scheduled: ") + e.what());
    }
}

void NotificationManager::SendNotification(const std::string& title, const std::string& body,
                                           TimePoint deliveryTime, std::optional<int32_t> badgeNumber,
                                           bool /*reschedule*/, const std::string& channel,
                                           const std::string& smallIcon, const std::string& largeIcon) {
    engine::ILocalNotifications& service = engine::Services::Notifications();
    std::optional<engine::LocalNotification> n;
    std::string error;
    if (!service.Create(n, &error)) {
        engine::Debug::LogError("Notification not scheduled: " + error);
        return;
    }
    // A call that reports success but yields no notification is skipped without a message.
    if (!n) return;
    n->title = title;
    n->body = body;
    // An entry without a channelID falls back to the manager's own channelId.
    n->group = channel.empty() ? channelId : channel;
    n->deliveryTime = deliveryTime;
    n->smallIcon = smallIcon;
    n->largeIcon = largeIcon;
    if (badgeNumber) n->badgeNumber = *badgeNumber;
    service.Schedule(*n);
}

void NotificationManager::CancelPendingNotificationItem(const engine::LocalNotification& item) {
    engine::Services::Notifications().CancelPending(item.id);
}

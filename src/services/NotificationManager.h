#pragma once
// Local notifications: at every start, all pending notifications are replaced by a fresh schedule of the
// next 30 days from tomorrow, at fixed local hours per weekday, each taking its texts and channel from the
// config entry for its kind of day. Opened from a notification, the ones still displayed are cleared.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/services/LocalNotifications.h"
#include "services/NotificationConfig.h"

class NotificationManager : public engine::Behaviour {
    ENGINE_COMPONENT(NotificationManager)
public:
    using TimePoint = std::chrono::system_clock::time_point;

    NotificationManager();
    NotificationManager(const NotificationManager& other);

    static NotificationManager* instance() { return instance_.get(); }

    // Scene data: the entries (the game's config asset when none is set).
    const NotificationConfig* data = nullptr;

    bool isInited = false;
    std::string channelId = "default_channel";
    int32_t currentDay = 0;
    int32_t currentMonth = 0;
    int32_t currentYear = 0;
    TimePoint dateValue{};

    void Start() override;
    void OnDestroy() override;

    void OnInitChannelNoti();
    void I_OnInit();
    void ScheduleNotification();
    engine::Routine NotificationSchedule();
    // dateValue's own calendar day at hourTarget:00:00 local time. isNextMonth is still handed in but
    // changes nothing: the day already carries its month.
    TimePoint FireTime(int32_t hourTarget, bool isNextMonth) const;
    void SendNotification(NotiType notiType, TimePoint fireTime);
    void SendNotification(const std::string& title, const std::string& body, TimePoint deliveryTime,
                          std::optional<int32_t> badgeNumber, bool reschedule, const std::string& channelId,
                          const std::string& smallIcon, const std::string& largeIcon);
    void CancelPendingNotificationItem(const engine::LocalNotification& item);

private:
    const NotificationConfig& Data() const { return data ? *data : NotificationConfig::Current(); }
    // The kinds of day found without an entry during the current schedule (each is said once).
    bool toldMissingKind_[4] = {};
    static inline engine::Ref<NotificationManager> instance_;
};

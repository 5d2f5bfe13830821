#pragma once
// Local notifications: channels, scheduling for a local delivery time, cancelling, the ones currently
// displayed, and whether the app was opened by tapping one. The local backend keeps its pending list in
// notifications.json in the data folder; nothing pops up on the desktop.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

struct LocalNotification {
    int id = 0;
    std::string title;
    std::string body;
    std::string group;
    std::string smallIcon;
    std::string largeIcon;
    // Local date and time (a wall-clock reading of the device's zone, kept as a time point).
    std::chrono::system_clock::time_point deliveryTime{};
    std::optional<int> badgeNumber;
};

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
    // A fresh notification to fill; none on a platform without local notifications. False with an error
    // text when the service was not initialised.
    virtual bool Create(std::optional<LocalNotification>& out, std::string* error) = 0;
    // Schedules it for its delivery time; answers the pending identifier.
    virtual int Schedule(const LocalNotification& notification) = 0;
    virtual void CancelAllPending() = 0;
    virtual void CancelPending(int id) = 0;
    virtual bool LaunchedFromNotification() const = 0;
    virtual void ClearDisplayed() = 0;
    virtual std::vector<LocalNotification> Pending() const = 0;
    // Changes made between BeginBatch and EndBatch (a whole schedule) are kept together, at EndBatch,
    // instead of one by one. Batches may nest; the outermost EndBatch keeps them.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
};

} // namespace engine

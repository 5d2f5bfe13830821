#pragma once
// The local backends of the player services: social SDK, cloud services with remote configuration, local
// notifications and store review. They behave like well-behaved SDKs in test mode, answer through the
// main-loop queue, record what they are asked in the service record, and follow services.json.
//
//   engine::Services::LocalSocial().SetGameShown(false);   // the social SDK covers the game
//   engine::Services::LocalNotifications().Pending();      // what would fire, in schedule order
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/services/CloudServices.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/SocialSdk.h"
#include "engine/services/StoreReview.h"

namespace engine {

struct ServiceSwitches;

class LocalSocialSdk final : public ISocialSdk {
public:
    explicit LocalSocialSdk(ServiceSwitches& s) : switches_(s) {}
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> initDone, std::function<void(bool)> onHideGame) override;
    void ActivateApp() override;
    // The SDK hides (false) or shows (true) the game, as its own screens come and go.
    void SetGameShown(bool shown);
    static constexpr double InitLatency = 0.5;

private:
    ServiceSwitches& switches_;
    bool initialized_ = false;
    std::function<void(bool)> onHideGame_;
};

class LocalCloudServices final : public ICloudServices {
public:
    explicit LocalCloudServices(ServiceSwitches& s) : switches_(s) {}
    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    std::string Name() const override { return "Cloud"; }
    void SetDefaults(const std::vector<std::pair<std::string, RemoteDefault>>& defaults) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(FetchTaskOutcome)> done) override;
    FetchInfo LastFetch() const override { return lastFetch_; }
    void Activate() override;
    bool HasValue(const std::string& key) const override;
    bool GetBool(const std::string& key) const override;
    double GetDouble(const std::string& key) const override;
    std::string GetString(const std::string& key) const override;

    static constexpr double CheckLatency = 0.1;
    int checksStarted() const { return checks_; }
    int fetchesStarted() const { return fetches_; }

private:
    const std::string* Active(const std::string& key) const;
    ServiceSwitches& switches_;
    int checks_ = 0;
    int fetches_ = 0;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    FetchInfo lastFetch_;
};

class LocalNotificationService final : public ILocalNotifications {
public:
    static constexpr const char* FileName = "notifications.json";
    // Reads the pending list kept from an earlier run, each field checked for its kind: an entry that cannot
    // be used is skipped with a warning naming the file, the entry and the field; a file that cannot be read
    // gives an empty list and one warning. Such a file is moved aside before the first write replaces it.
    explicit LocalNotificationService(ServiceSwitches& s);
    void Initialize(const std::vector<NotificationChannel>& channels) override;
    bool Create(std::optional<LocalNotification>& out, std::string* error) override;
    int Schedule(const LocalNotification& notification) override;
    void CancelAllPending() override;
    void CancelPending(int id) override;
    bool LaunchedFromNotification() const override;
    void ClearDisplayed() override;
    std::vector<LocalNotification> Pending() const override { return pending_; }
    void BeginBatch() override;
    void EndBatch() override;

    const std::vector<NotificationChannel>& channels() const { return channels_; }
    // Notifications on the device's shade (a test puts some there before clearing).
    std::vector<LocalNotification>& displayed() { return displayed_; }

    // Where a kept file that was not used whole goes before it would be written over: age 0 is the latest
    // ("notifications.json.damaged"), then ".damaged.1" and ".damaged.2".
    static constexpr int KeptDamagedFiles = 3;
    static std::string DamagedName(int age);

private:
    // Writes the list when it differs from what the file holds (at the end of a batch when in one).
    void Store();
    bool KeepUnusedFileAside();
    int NextId();
    ServiceSwitches& switches_;
    mutable bool storeFailureSaid_ = false;
    bool initialized_ = false;
    // The next id to give (past the largest id ever seen; past INT_MAX the lowest free one is taken).
    int64_t nextId_ = 1;
    // The kept file was there but not used whole (unreadable, not a list, an entry or badge left out).
    bool unused_ = false;
    // It could not be moved aside: nothing is written for the rest of the run.
    bool storingStopped_ = false;
    // The text the file is known to hold: what was read whole at the start or last written; empty when
    // unknown. A list that serialises to it is not written again.
    std::string onDisk_;
    int batchDepth_ = 0;
    bool batchChanged_ = false;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> pending_;
    std::vector<LocalNotification> displayed_;
};

class LocalStoreReview final : public IStoreReview {
public:
    explicit LocalStoreReview(ServiceSwitches& s) : switches_(s) {}
    void RequestReviewFlow(std::function<void(int)> done) override;
    void LaunchReviewFlow(std::function<void(int)> done) override;
    static constexpr double Latency = 0.3;

private:
    ServiceSwitches& switches_;
};

} // namespace engine

#include "engine/services/LocalPlayerServices.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/platform/DataFolder.h"
#include "engine/services/ServiceQueue.h"
#include "engine/services/ServiceRecord.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/WallClock.h"

namespace engine {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "UnavailableOther";
}

namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

// ---- social SDK ----

void LocalSocialSdk::Init(std::function<void()> initDone, std::function<void(bool)> onHideGame) {
    onHideGame_ = std::move(onHideGame);
    ServiceRecord::Add({"social", "init", {}});
    ServiceQueue::PostAfter(InitLatency, [this, done = std::move(initDone)] {
        initialized_ = switches_.socialInitSucceeds;
        if (done) done();
    });
}

void LocalSocialSdk::ActivateApp() {
    ServiceRecord::Add({"social", "activate_app", {}});
}

void LocalSocialSdk::SetGameShown(bool shown) {
    ServiceRecord::Add({"social", shown ? "game_shown" : "game_hidden", {}});
    if (onHideGame_) onHideGame_(shown);
}

// ---- cloud services and remote configuration ----

void LocalCloudServices::CheckDependencies(std::function<void(DependencyStatus)> done) {
    const int attempt = ++checks_;
    const bool available = switches_.cloudAvailableAfter > 0 && attempt >= switches_.cloudAvailableAfter;
    ServiceRecord::Add({"cloud", "check_dependencies", {{"try", std::to_string(attempt)}}});
    ServiceQueue::PostAfter(CheckLatency, [available, done = std::move(done)] {
        if (done) done(available ? DependencyStatus::Available : DependencyStatus::UnavailableMissing);
    });
}

void LocalCloudServices::SetDefaults(const std::vector<std::pair<std::string, RemoteDefault>>& defaults) {
    for (const auto& [key, value] : defaults) {
        if (const bool* b = std::get_if<bool>(&value))
            defaults_[key] = *b ? "true" : "false";
        else if (const int64_t* i = std::get_if<int64_t>(&value))
            defaults_[key] = std::to_string(*i);
        else
            defaults_[key] = std::get<std::string>(value);
    }
    ServiceRecord::Add({"cloud", "set_defaults", {{"count", std::to_string(defaults.size())}}});
}

void LocalCloudServices::Fetch(double cacheExpirationSeconds, std::function<void(FetchTaskOutcome)> done) {
    ++fetches_;
    ServiceRecord::Add({"cloud", "fetch", {{"cache_expiration", std::to_string(cacheExpirationSeconds)}}});
    ServiceQueue::PostAfter(switches_.fetchLatency, [this, done = std::move(done)] {
        std::string outcome = Lower(switches_.fetchOutcome);
        if (!switches_.networkReachable && outcome == "success") outcome = "error";
        FetchTaskOutcome task = FetchTaskOutcome::Faulted;
        const auto now = WallClock::UtcNow();
        if (outcome == "success") {
            fetched_ = switches_.remote;
            lastFetch_.status = LastFetchStatus::Success;
            lastFetch_.lastFetchTime = now;
            task = FetchTaskOutcome::Completed;
        } else if (outcome == "pending") {
            lastFetch_.status = LastFetchStatus::Pending;
            task = FetchTaskOutcome::Completed;
        } else if (outcome == "cancelled") {
            lastFetch_.status = LastFetchStatus::Failure;
            lastFetch_.reason = FetchFailureReason::Error;
            task = FetchTaskOutcome::Cancelled;
        } else if (outcome == "throttled") {
            lastFetch_.status = LastFetchStatus::Failure;
            lastFetch_.reason = FetchFailureReason::Throttled;
            lastFetch_.throttledEnd = now + std::chrono::hours(1);
        } else if (outcome == "invalid") {
            lastFetch_.status = LastFetchStatus::Failure;
            lastFetch_.reason = FetchFailureReason::Invalid;
        } else {
            lastFetch_.status = LastFetchStatus::Failure;
            lastFetch_.reason = FetchFailureReason::Error;
        }
        ServiceRecord::Add({"cloud", "fetch_done", {{"outcome", outcome}}});
        if (done) done(task);
    });
}

void LocalCloudServices::Activate() {
    active_ = fetched_;
    ServiceRecord::Add({"cloud", "activate", {{"count", std::to_string(active_.size())}}});
}

const std::string* LocalCloudServices::Active(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return &it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
    return nullptr;
}

bool LocalCloudServices::HasValue(const std::string& key) const {
    return Active(key) != nullptr;
}

bool LocalCloudServices::GetBool(const std::string& key) const {
    const std::string* v = Active(key);
    if (!v) return false;
    const std::string t = Lower(*v);
    return t == "true" || t == "1" || t == "yes" || t == "on";
}

double LocalCloudServices::GetDouble(const std::string& key) const {
    const std::string* v = Active(key);
    if (!v || v->empty()) return 0.0;
    char* end = nullptr;
    const double d = std::strtod(v->c_str(), &end);
    if (end != v->c_str() + v->size() || !std::isfinite(d)) return 0.0;
    return d;
}

std::string LocalCloudServices::GetString(const std::string& key) const {
    const std::string* v = Active(key);
    return v ? *v : std::string();
}

// ---- local notifications ----

LocalNotificationService::LocalNotificationService(ServiceSwitches& s) : switches_(s) {
    std::string text;
    if (!DataFolder::Exists(FileName) || !DataFolder::ReadText(FileName, text)) return;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("pending") || !j["pending"].is_array()) {
        Debug::LogWarning("Notifications '" + DataFolder::PathOf(FileName) +
                          "' could not be read; starting with no pending notifications");
        return;
    }
    for (const auto& e : j["pending"]) {
        if (!e.is_object()) continue;
        LocalNotification n;
        n.id = e.value("id", 0);
        n.title = e.value("title", "");
        n.body = e.value("body", "");
        n.group = e.value("group", "");
        n.smallIcon = e.value("small_icon", "");
        n.largeIcon = e.value("large_icon", "");
        if (!WallClock::ParseLocalText(e.value("delivery", ""), n.deliveryTime)) continue;
        if (e.contains("badge") && e["badge"].is_number_integer()) n.badgeNumber = e["badge"].get<int>();
        nextId_ = std::max(nextId_, n.id + 1);
        pending_.push_back(std::move(n));
    }
}

void LocalNotificationService::Initialize(const std::vector<NotificationChannel>& channels) {
    initialized_ = true;
    channels_ = channels;
    for (const NotificationChannel& c : channels)
        ServiceRecord::Add({"notifications", "channel", {{"id", c.id}, {"name", c.name}}});
}

bool LocalNotificationService::Create(std::optional<LocalNotification>& out, std::string* error) {
    out.reset();
    if (!switches_.notificationsSupported) return true;
    if (!initialized_) {
        if (error) *error = "Local notifications were not initialised";
        return false;
    }
    out.emplace();
    return true;
}

int LocalNotificationService::Schedule(const LocalNotification& notification) {
    LocalNotification n = notification;
    n.id = nextId_++;
    pending_.push_back(n);
    Store();
    return n.id;
}

void LocalNotificationService::CancelAllPending() {
    pending_.clear();
    ServiceRecord::Add({"notifications", "cancel_all", {}});
    Store();
}

void LocalNotificationService::CancelPending(int id) {
    std::erase_if(pending_, [id](const LocalNotification& n) { return n.id == id; });
    Store();
}

bool LocalNotificationService::LaunchedFromNotification() const {
    return switches_.openedFromNotification;
}

void LocalNotificationService::ClearDisplayed() {
    displayed_.clear();
    ServiceRecord::Add({"notifications", "clear_displayed", {}});
}

void LocalNotificationService::Store() const {
    nlohmann::json list = nlohmann::json::array();
    for (const LocalNotification& n : pending_) {
        nlohmann::json e{{"id", n.id},
                         {"title", n.title},
                         {"body", n.body},
                         {"group", n.group},
                         {"small_icon", n.smallIcon},
                         {"large_icon", n.largeIcon},
                         {"delivery", WallClock::LocalText(n.deliveryTime)}};
        if (n.badgeNumber) e["badge"] = *n.badgeNumber;
        list.push_back(std::move(e));
    }
    std::string error;
    if (DataFolder::WriteTextAtomic(FileName, nlohmann::json{{"pending", list}}.dump(1), &error)) {
        storeFailureSaid_ = false;
        return;
    }
    // Every schedule stores the list: a folder that cannot be written is said once, until a write works.
    if (!storeFailureSaid_)
        Debug::LogWarning("Notifications '" + DataFolder::PathOf(FileName) + "' could not be written (" +
                          error + ")");
    storeFailureSaid_ = true;
}

// ---- store review ----

void LocalStoreReview::RequestReviewFlow(std::function<void(int)> done) {
    const int error = Lower(switches_.reviewOutcome) == "request_fails" ? -1 : 0;
    ServiceRecord::Add({"review", "request", {{"error", std::to_string(error)}}});
    ServiceQueue::PostAfter(Latency, [error, done = std::move(done)] {
        if (done) done(error);
    });
}

void LocalStoreReview::LaunchReviewFlow(std::function<void(int)> done) {
    const int error = Lower(switches_.reviewOutcome) == "launch_fails" ? -2 : 0;
    ServiceRecord::Add({"review", "launch", {{"error", std::to_string(error)}}});
    ServiceQueue::PostAfter(Latency, [error, done = std::move(done)] {
        if (done) done(error);
    });
}

} // namespace engine

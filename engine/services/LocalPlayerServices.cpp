/*
 * Simulates the player services in process: each request reads the switches, notes itself in the
 * service record and answers later through the queue. Remote values pass through three maps:
 * defaults, fetched, and active, which takes over the fetched ones at Activate. Notifications live
 * in a pending list loaded by the constructor and written back by Store after each change, or once
 * at the end of a batch. A notification file that could not be used whole is moved aside before it
 * is replaced, and if that fails nothing more is written in the run.
 */
#include "engine/services/LocalPlayerServices.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameFile.h"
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
    // Reached only by a value that matches none of the enumerators above, such as one cast from an
    // integer.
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
    // Kept at once rather than after the latency, so SetGameShown reaches the handler even while
    // initialisation is still waiting.
    onHideGame_ = std::move(onHideGame);
    ServiceRecord::Add({"social", "init", {}});
    ServiceQueue::PostAfter(InitLatency, [this, done = std::move(initDone)] {
        // The outcome is stored before the callback runs, and the callback runs on failure too. A
        // caller learns which it was from IsInitialized.
        initialized_ = switches_.socialInitSucceeds;
        if (done) done();
    });
}

void LocalSocialSdk::ActivateApp() {
    ServiceRecord::Add({"social", "activate_app", {}});
}

void LocalSocialSdk::SetGameShown(bool shown) {
    ServiceRecord::Add({"social", shown ? "game_shown" : "game_hidden", {}});
    // The handler receives the shown flag itself: false means the game is being hidden, true that
    // it is back.
    if (onHideGame_) onHideGame_(shown);
}

// ---- cloud services and remote configuration ----

void LocalCloudServices::CheckDependencies(std::function<void(DependencyStatus)> done) {
    const int attempt = ++checks_;
    // Settled when the check starts, not when it answers. With cloudAvailableAfter at 3, tries 1
    // and 2 report missing and try 3 onwards reports available; at 0 or below no try succeeds.
    const bool available = switches_.cloudAvailableAfter > 0 && attempt >= switches_.cloudAvailableAfter;
    ServiceRecord::Add({"cloud", "check_dependencies", {{"try", std::to_string(attempt)}}});
    ServiceQueue::PostAfter(CheckLatency, [available, done = std::move(done)] {
        if (done) done(available ? DependencyStatus::Available : DependencyStatus::UnavailableMissing);
    });
}

void LocalCloudServices::SetDefaults(const std::vector<std::pair<std::string, RemoteDefault>>& defaults) {
    // Defaults are kept as text, the form remote values have, so the getters parse both the same
    // way. A repeated key takes the newer value, and keys set by an earlier call stay.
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
        // Being offline only spoils a success. The other configured outcomes stand, so a throttled
        // or cancelled fetch can still be simulated without a network.
        if (!switches_.networkReachable && outcome == "success") outcome = "error";
        // Throttled, invalid and any unrecognised outcome keep this value. They differ only in the
        // failure reason left in lastFetch_.
        FetchTaskOutcome task = FetchTaskOutcome::Faulted;
        const auto now = WallClock::UtcNow();
        if (outcome == "success") {
            // The values wait here until Activate, so the getters do not change under the game
            // when a fetch finishes.
            fetched_ = switches_.remote;
            lastFetch_.status = LastFetchStatus::Success;
            lastFetch_.lastFetchTime = now;
            task = FetchTaskOutcome::Completed;
        } else if (outcome == "pending") {
            // The task completes although no new values arrived. A caller has to look at LastFetch
            // as well as the task outcome to tell this from a success.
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
    // Replaces the whole active set rather than merging. A key absent from the latest fetch falls
    // back to its default, and activating before any successful fetch leaves the defaults in
    // charge.
    active_ = fetched_;
    ServiceRecord::Add({"cloud", "activate", {{"count", std::to_string(active_.size())}}});
}

// Looks in the activated values first, then the defaults, and gives null when neither has the key.
// The pointer leads into the map, so it must not be held across Activate or SetDefaults.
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
    // Any other text, the empty one included, reads as false, just as a missing key does.
    return t == "true" || t == "1" || t == "yes" || t == "on";
}

double LocalCloudServices::GetDouble(const std::string& key) const {
    const std::string* v = Active(key);
    if (!v || v->empty()) return 0.0;
    char* end = nullptr;
    const double d = std::strtod(v->c_str(), &end);
    // The number must take up the whole text: "1.5" gives 1.5, but "1.5x" gives 0 instead of its
    // leading part. Infinities and NaN, which strtod accepts, give 0 too.
    if (end != v->c_str() + v->size() || !std::isfinite(d)) return 0.0;
    return d;
}

std::string LocalCloudServices::GetString(const std::string& key) const {
    const std::string* v = Active(key);
    return v ? *v : std::string();
}

// ---- local notifications ----

namespace {

// A whole number that fits an int; none for any other value.
std::optional<int> IntOf(const nlohmann::json& v) {
    // Unsigned has to be tested first, because is_number_integer is also true for unsigned values
    // and reading a huge one as int64_t would wrap. 3000000000 is refused here, and a float such
    // as 2.0 matches neither branch.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u <= uint64_t(INT_MAX)) return static_cast<int>(u);
    } else if (v.is_number_integer()) {
        const int64_t i = v.get<int64_t>();
        if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    }
    return std::nullopt;
}

// Reads one kept notification, each field checked for its kind. False names the field that could not be
// used (`field`) and what is wrong with it (`why`); `badgeDropped` tells of a badge left out of an entry
// that is otherwise whole.
bool ReadPendingEntry(const nlohmann::json& e, LocalNotification& n, std::string& field, std::string& why,
                      bool& badgeDropped) {
    if (!e.is_object()) {
        // The field name stays empty, which tells the constructor to word its warning about the
        // entry as a whole.
        why = "is not an object";
        return false;
    }
    // A missing id is accepted and leaves the entry at 0; only an id of the wrong kind or range
    // rejects it.
    if (auto it = e.find("id"); it != e.end()) {
        const std::optional<int> id = IntOf(*it);
        if (!id) {
            field = "id";
            why = "is not a whole number within range";
            return false;
        }
        n.id = *id;
    }
    const std::pair<const char*, std::string*> texts[] = {{"title", &n.title},
                                                          {"body", &n.body},
                                                          {"group", &n.group},
                                                          {"small_icon", &n.smallIcon},
                                                          {"large_icon", &n.largeIcon}};
    for (const auto& [key, out] : texts) {
        auto it = e.find(key);
        // An absent text keeps its empty default, whereas one that is present but not a string,
        // null included, rejects the entry.
        if (it == e.end()) continue;
        if (!it->is_string()) {
            field = key;
            why = "is not a text";
            return false;
        }
        *out = it->get<std::string>();
    }
    // The one field an entry cannot do without. The order of the tests matters, since the iterator
    // may be read only once it is known not to be the end.
    auto delivery = e.find("delivery");
    if (delivery == e.end() || !delivery->is_string() ||
        !WallClock::ParseLocalText(delivery->get<std::string>(), n.deliveryTime)) {
        field = "delivery";
        why = delivery == e.end() ? "is missing" : "is not a local date and time (\"YYYY-MM-DD hh:mm:ss\")";
        return false;
    }
    badgeDropped = false;
    if (auto it = e.find("badge"); it != e.end()) {
        // A bad badge costs only the badge. The caller is told so that it can treat the file as
        // not used whole.
        n.badgeNumber = IntOf(*it);
        badgeDropped = !n.badgeNumber;
    }
    return true;
}

} // namespace

LocalNotificationService::LocalNotificationService(ServiceSwitches& s) : switches_(s) {
    DataFolder::RemoveStaleTempFiles(FileName);
    const std::string path = DataFolder::PathOf(FileName);
    const std::string start = "Notifications '" + path + "'";
    std::string error;
    // False with an empty error means there is simply no file, as on a first run: no warning, and
    // nothing to move aside later. False with an error means it may exist, so it is marked as
    // unused.
    if (!DataFolder::Exists(FileName, &error)) {
        if (!error.empty()) {
            Debug::LogWarning(start + " cannot be looked at (" + error +
                              "); starting with no pending notifications");
            unused_ = true;
        }
        return;
    }
    std::string text;
    if (!DataFolder::ReadText(FileName, text, &error)) {
        Debug::LogWarning(start + " could not be read (" + error +
                          "); starting with no pending notifications");
        unused_ = true;
        return;
    }
    nlohmann::json j;
    // Each test guards the next: contains needs an object to find anything, and operator[] on a
    // missing key would insert a null into the document.
    if (!GameFile::ParseJson(text, j, &error) || !j.is_object() || !j.contains("pending") ||
        !j["pending"].is_array()) {
        if (error.empty()) error = "it holds no list \"pending\"";
        Debug::LogWarning(start + " could not be read (" + error +
                          "); starting with no pending notifications");
        unused_ = true;
        return;
    }
    int index = 0;
    for (const auto& e : j["pending"]) {
        // Counted from 1 and before any skip, so the number in a warning is the entry's place in
        // the file.
        ++index;
        LocalNotification n;
        std::string field, why;
        bool badgeDropped = false;
        const std::string entry = start + ": entry " + std::to_string(index);
        if (!ReadPendingEntry(e, n, field, why, badgeDropped)) {
            Debug::LogWarning(entry + (field.empty() ? "" : " has a field '" + field + "' that") + " " + why +
                              "; the entry is skipped");
            unused_ = true;
            continue;
        }
        if (badgeDropped) {
            Debug::LogWarning(entry +
                              " has a field 'badge' that is not a whole number within range; the badge is "
                              "left out");
            unused_ = true;
        }
        // Widened before adding, since an id of INT_MAX would overflow an int. It gives 2147483648
        // instead, which sends NextId to its search. A negative id never lowers the counter below
        // 1.
        nextId_ = std::max<int64_t>(nextId_, int64_t{n.id} + 1);
        pending_.push_back(std::move(n));
    }
    // Remembered only when everything was used. Otherwise the first Store could find its text
    // equal and skip the write.
    if (!unused_) onDisk_ = std::move(text);
}

std::string LocalNotificationService::DamagedName(int age) {
    std::string name = std::string(FileName) + ".damaged";
    if (age > 0) name.append(".").append(std::to_string(age));
    return name;
}

bool LocalNotificationService::KeepUnusedFileAside() {
    const std::string path = DataFolder::PathOf(FileName);
    std::string error;
    bool there = DataFolder::Exists(FileName, &error);
    // An error here means the file's presence is unknown, so control goes on to the warning and
    // the false result instead of allowing a write.
    if (!there && error.empty()) return true; // gone since: nothing left to keep
    // Make room: the older copies age by one, the oldest being replaced.
    if (there) {
        // Works from the oldest down so that no copy is overwritten before it has moved on:
        // ".damaged.1" goes to ".damaged.2", then ".damaged" to ".damaged.1", which frees the name
        // for the current file.
        for (int age = KeptDamagedFiles - 1; age >= 1; --age) {
            // Failing to age an older copy is let pass; only the move of the current file decides
            // the result.
            std::string ignored;
            if (DataFolder::Exists(DamagedName(age - 1), &ignored))
                DataFolder::Move(DamagedName(age - 1), DamagedName(age), &ignored);
        }
        if (DataFolder::Move(FileName, DamagedName(0), &error)) {
            Debug::LogWarning("Notifications '" + path + "' were not all used; the file is kept as '" +
                              DataFolder::PathOf(DamagedName(0)) + "'");
            return true;
        }
    }
    Debug::LogWarning("Notifications '" + path + "' were not all used and cannot be moved aside (" + error +
                      "); the file is not written over, so pending notifications are kept for this run only");
    return false;
}

int LocalNotificationService::NextId() {
    // The counter is wider than int so that it can step past INT_MAX and stay there, which marks
    // the ids as used up for the rest of the run.
    if (nextId_ <= INT_MAX) return static_cast<int>(nextId_++);
    // Every id up to the largest has been given: the lowest positive one no pending notification holds.
    std::vector<int> used;
    for (const LocalNotification& n : pending_)
        if (n.id > 0) used.push_back(n.id);
    std::sort(used.begin(), used.end());
    int id = 1;
    // Walks the sorted ids while raising the candidate. With 1, 2 and 4 pending it goes from 1 to
    // 2 to 3, then stops at 4 and gives 3. A duplicate is below the candidate by then and is
    // passed over.
    for (int u : used) {
        if (u > id) break;
        if (u == id) ++id;
    }
    return id;
}

void LocalNotificationService::Initialize(const std::vector<NotificationChannel>& channels) {
    initialized_ = true;
    channels_ = channels;
    for (const NotificationChannel& c : channels)
        ServiceRecord::Add({"notifications", "channel", {{"id", c.id}, {"name", c.name}}});
}

bool LocalNotificationService::Create(std::optional<LocalNotification>& out, std::string* error) {
    out.reset();
    // An unsupported platform counts as success with nothing in out, even before Initialize.
    // Callers must therefore check out as well as the result.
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
    // Any id the caller filled in is replaced. The returned one is what CancelPending expects.
    n.id = NextId();
    pending_.push_back(n);
    Store();
    return n.id;
}

void LocalNotificationService::CancelAllPending() {
    // The id counter is left alone, so a cancelled id is not handed out again while fresh ones
    // remain.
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

void LocalNotificationService::BeginBatch() {
    ++batchDepth_;
}

void LocalNotificationService::EndBatch() {
    // An EndBatch without a matching BeginBatch is ignored, which keeps the depth from going
    // negative.
    if (batchDepth_ == 0) return;
    // With two nested batches, the first EndBatch brings the depth to 1 and returns; the second
    // brings it to 0 and stores, provided something changed. The depth must be 0 by then, or Store
    // would only defer again.
    if (--batchDepth_ > 0 || !batchChanged_) return;
    batchChanged_ = false;
    Store();
}

void LocalNotificationService::Store() {
    // The pending list goes on working in memory; only the writing has ended.
    if (storingStopped_) return;
    if (batchDepth_ > 0) {
        batchChanged_ = true;
        return;
    }
    // A kept file that was not used whole goes aside before anything replaces it.
    if (unused_) {
        if (!KeepUnusedFileAside()) {
            storingStopped_ = true;
            return;
        }
        // Cleared once the old file is out of the way, so later stores do not move aside the file
        // this run has written.
        unused_ = false;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const LocalNotification& n : pending_) {
        nlohmann::json e{{"id", n.id},
                         {"title", n.title},
                         {"body", n.body},
                         {"group", n.group},
                         {"small_icon", n.smallIcon},
                         {"large_icon", n.largeIcon},
                         {"delivery", WallClock::LocalText(n.deliveryTime)}};
        // The key is left out when there is no badge, which ReadPendingEntry reads back as none.
        // Writing null would make it report a dropped badge.
        if (n.badgeNumber) e["badge"] = *n.badgeNumber;
        list.push_back(std::move(e));
    }
    std::string text = nlohmann::json{{"pending", list}}.dump(1);
    // A start replaces the list with a fresh schedule, and cancelling what is not there changes nothing:
    // the file is written only when its text would differ.
    if (!onDisk_.empty() && text == onDisk_) return;
    std::string error;
    if (DataFolder::WriteTextAtomic(FileName, text, &error)) {
        // A write that works arms the warning again, so a later failure is reported anew.
        storeFailureSaid_ = false;
        onDisk_ = std::move(text);
        return;
    }
    // After a failed write the file's content is no longer taken as known, so the next Store tries
    // again even if the list is unchanged.
    onDisk_.clear();
    // Every schedule stores the list: a folder that cannot be written is said once, until a write works.
    if (!storeFailureSaid_)
        Debug::LogWarning("Notifications '" + DataFolder::PathOf(FileName) + "' could not be written (" +
                          error + ")");
    storeFailureSaid_ = true;
}

// ---- store review ----

void LocalStoreReview::RequestReviewFlow(std::function<void(int)> done) {
    // Read when the request is made, so changing the switch during the latency does not alter this
    // answer. Failure is -1 here and -2 at launch, which tells the two steps apart; other outcomes
    // give 0.
    const int error = Lower(switches_.reviewOutcome) == "request_fails" ? -1 : 0;
    ServiceRecord::Add({"review", "request", {{"error", std::to_string(error)}}});
    ServiceQueue::PostAfter(Latency, [error, done = std::move(done)] {
        if (done) done(error);
    });
}

void LocalStoreReview::LaunchReviewFlow(std::function<void(int)> done) {
    // The launch does not check that a request came before it. With "request_fails" configured, a
    // launch still answers 0.
    const int error = Lower(switches_.reviewOutcome) == "launch_fails" ? -2 : 0;
    ServiceRecord::Add({"review", "launch", {{"error", std::to_string(error)}}});
    ServiceQueue::PostAfter(Latency, [error, done = std::move(done)] {
        if (done) done(error);
    });
}

} // namespace engine

/*
 * Gives the game its service backends, all local ones that share one set of switches. The first
 * accessor called reads the switches and builds the whole set; later calls return the same objects
 * until Reset. The backends defined here write what they are asked to do to ServiceRecord, and the
 * attribution answer comes back through ServiceQueue. Each accessor also attaches the queue, so
 * answers can be delivered once an engine runs.
 */
#include "engine/services/Services.h"

#include <memory>

#include "engine/services/LocalAdMediation.h"
#include "engine/services/LocalAppOpenAds.h"
#include "engine/services/LocalPlayerServices.h"
#include "engine/services/ServiceQueue.h"
#include "engine/services/ServiceRecord.h"
#include "engine/services/ServiceSettings.h"

namespace engine {

namespace {

class LocalNetwork final : public INetworkReachability {
public:
    explicit LocalNetwork(ServiceSwitches& s) : switches_(s) {}
    // Read through the reference on each call, so a change made through Services::Switches shows
    // at once.
    bool IsReachable() const override { return switches_.networkReachable; }

private:
    ServiceSwitches& switches_;
};

class LocalSystemMessage final : public ISystemMessage {
public:
    void Show(const std::string& text) override {
        // Only the newest message and its time are kept here; earlier ones are found in
        // ServiceRecord.
        last = text;
        at = Time::unscaledTicks();
        ServiceRecord::Add({"message", "show", {{"text", text}}});
    }
    void OpenNetworkSettings() override { ServiceRecord::Add({"message", "open_network_settings", {}}); }
    bool OpenLink(const std::string& url) override {
        if (!IsStoreLink(url)) {
            // The refusal is recorded without the link, and the link does not enter the list of
            // opened ones.
            ServiceRecord::Add({"message", "link_refused", {}});
            return false;
        }
        links.push_back(url);
        ServiceRecord::Add({"message", "open_link", {{"url", url}}});
        return true;
    }
    std::string last;
    std::vector<std::string> links;
    Ticks at = 0;
};

class LocalAnalytics final : public IAnalytics {
public:
    bool LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters,
                  std::string* error) override {
        // Set through Services::SetAnalyticsFailing. While it is on, nothing is recorded and the
        // caller gets false; the error text is optional, so the pointer may be null.
        if (failing) {
            if (error) *error = "Analytics backend error: not ready";
            return false;
        }
        ServiceEntry e{"analytics", name, {}};
        for (const AnalyticsParameter& p : parameters)
            e.fields.emplace_back(p.name, p.value);
        ServiceRecord::Add(std::move(e));
        return true;
    }
    bool SetUserProperty(const std::string& name, const std::string& value, std::string* error) override {
        if (failing) {
            if (error) *error = "Analytics backend error: not ready";
            return false;
        }
        // The property's name becomes the field's key, so Field(name) on the entry returns its
        // value.
        ServiceRecord::Add({"analytics", "user_property", {{name, value}}});
        return true;
    }
    bool failing = false;
};

class LocalAttribution final : public IAttribution {
public:
    explicit LocalAttribution(ServiceSwitches& s) : switches_(s) {}
    void Init(const std::string& devKey, const std::string& appId, AttributionReceiver receiver) override {
        receiver_ = std::move(receiver);
        // Only whether a key was set is recorded, never the key, because entries may also be
        // written to a file.
        ServiceRecord::Add(
            {"attribution", "init", {{"dev_key_set", devKey.empty() ? "no" : "yes"}, {"app_id", appId}}});
    }
    // A started SDK reports the install's conversion data a moment later (offline: its failure).
    void Start() override {
        ServiceRecord::Add({"attribution", "start", {}});
        // Taken when Start is called: switching the network off during the half second before the
        // answer still gives the success callback.
        const bool online = switches_.networkReachable;
        // The waiting call holds this object's address, so the queue has to be cleared before the
        // object is destroyed, as Services::Reset does. The receiver is looked up only when the
        // call runs, and a callback that was not set is skipped.
        ServiceQueue::PostAfter(0.5, [this, online] {
            if (online && receiver_.onConversionDataSuccess)
                receiver_.onConversionDataSuccess("{\"af_status\":\"Organic\",\"is_first_launch\":true}");
            else if (!online && receiver_.onConversionDataFail)
                receiver_.onConversionDataFail("No network connection");
        });
    }
    void SendEvent(const std::string& name,
                   const std::vector<std::pair<std::string, std::string>>& values) override {
        ServiceRecord::Add({"attribution", name, values});
    }
    void DebugLog(const std::string& label, const std::string& text) override {
        ServiceRecord::Add({"attribution", "debug_log", {{"label", label}, {"text", text}}});
    }

private:
    ServiceSwitches& switches_;
    AttributionReceiver receiver_;
};

struct Backends {
    // Must stay the first member. The backends are given a reference to it, and members are
    // destroyed in reverse order, so it outlives them all.
    ServiceSwitches switches;
    std::unique_ptr<LocalAdMediation> ads;
    std::unique_ptr<LocalAppOpenAds> appOpen;
    std::unique_ptr<LocalNetwork> network;
    std::unique_ptr<LocalSystemMessage> message;
    std::unique_ptr<LocalAnalytics> analytics;
    std::unique_ptr<LocalAttribution> attribution;
    std::unique_ptr<LocalSocialSdk> social;
    std::unique_ptr<LocalCloudServices> cloud;
    std::unique_ptr<LocalNotificationService> notifications;
    std::unique_ptr<LocalStoreReview> review;
};

std::unique_ptr<Backends> backends;

Backends& Get() {
    if (!backends) {
        backends = std::make_unique<Backends>();
        // Assigned into the existing member before the backends are built, so they start with the
        // loaded values and the address they receive stays the same. The file is read only here;
        // editing it takes effect after a Reset.
        backends->switches = ServiceSwitches::LoadFromDataFolder();
        backends->ads = std::make_unique<LocalAdMediation>(backends->switches);
        backends->appOpen = std::make_unique<LocalAppOpenAds>(backends->switches);
        backends->network = std::make_unique<LocalNetwork>(backends->switches);
        backends->message = std::make_unique<LocalSystemMessage>();
        backends->analytics = std::make_unique<LocalAnalytics>();
        backends->attribution = std::make_unique<LocalAttribution>(backends->switches);
        backends->social = std::make_unique<LocalSocialSdk>(backends->switches);
        backends->cloud = std::make_unique<LocalCloudServices>(backends->switches);
        backends->notifications = std::make_unique<LocalNotificationService>(backends->switches);
        backends->review = std::make_unique<LocalStoreReview>(backends->switches);
    }
    // Repeated on every access, because an engine may start after the backends were built and
    // Attach does nothing without one.
    ServiceQueue::Attach();
    return *backends;
}

} // namespace

// Accepts only the store prefix followed by an application id: at least two parts joined by dots,
// each starting with a letter and going on with letters, digits or underscores. So "ab.c_2"
// passes, while "ab", "ab..c", "ab." and "1a.b" fail, as does an id followed by further query
// parameters.
bool IsStoreLink(const std::string& url) {
    static constexpr std::string_view prefix = "market://details?id=";
    // The limit covers the whole link; the prefix takes 20 characters, which leaves at most 235
    // for the id.
    if (url.size() > 255 || url.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string_view id = std::string_view(url).substr(prefix.size());
    // True while the next character has to open a part. For "ab.c" it goes false at 'a', true
    // again at the dot, where parts becomes 2, and false at 'c'.
    bool partStart = true;
    int parts = 1;
    if (id.empty()) return false;
    for (char c : id) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (c == '.') {
            if (partStart) return false;
            partStart = true;
            ++parts;
            continue;
        }
        if (partStart ? !letter : !(letter || digit || c == '_')) return false;
        partStart = false;
    }
    // A trailing dot leaves partStart true and is refused here.
    return !partStart && parts >= 2;
}

// As with the other accessors, the reference is good only until Reset, so ask again rather than
// keep it.
IAdMediation& Services::Ads() {
    return *Get().ads;
}
IAppOpenAds& Services::AppOpen() {
    return *Get().appOpen;
}
INetworkReachability& Services::Network() {
    return *Get().network;
}
ISystemMessage& Services::Message() {
    return *Get().message;
}
IAnalytics& Services::Analytics() {
    return *Get().analytics;
}
IAttribution& Services::Attribution() {
    return *Get().attribution;
}
ISocialSdk& Services::Social() {
    return *Get().social;
}
ICloudServices& Services::Cloud() {
    return *Get().cloud;
}
ILocalNotifications& Services::Notifications() {
    return *Get().notifications;
}
IStoreReview& Services::Review() {
    return *Get().review;
}
// The same object that Social returns, under its concrete type, so a test acts on the very backend
// the game uses.
LocalSocialSdk& Services::LocalSocial() {
    return *Get().social;
}
LocalCloudServices& Services::LocalCloud() {
    return *Get().cloud;
}
LocalNotificationService& Services::LocalNotifications() {
    return *Get().notifications;
}
LocalStoreReview& Services::LocalReview() {
    return *Get().review;
}
const std::vector<std::string>& Services::openedLinks() {
    return Get().message->links;
}
LocalAdMediation& Services::LocalAds() {
    return *Get().ads;
}
LocalAppOpenAds& Services::LocalAppOpen() {
    return *Get().appOpen;
}
ServiceSwitches& Services::Switches() {
    return Get().switches;
}
const std::string& Services::lastMessage() {
    return Get().message->last;
}
Ticks Services::lastMessageAt() {
    return Get().message->at;
}
void Services::SetAnalyticsFailing(bool failing) {
    Get().analytics->failing = failing;
}

void Services::Reset() {
    // First, because waiting calls may point into the backends about to be destroyed.
    ServiceQueue::Clear();
    backends.reset();
    // Last, so that entries added while the backends go away are dropped too. This empties the
    // memory only; the log file stays. The next accessor builds a new set and reads the switches
    // again.
    ServiceRecord::Clear();
}

} // namespace engine

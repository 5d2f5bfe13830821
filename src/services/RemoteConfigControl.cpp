/*
 * Keeps the remotely tunable values in fields that readers get through Values(). Awake() fills
 * them from the preferences, InitializeRemoteConfig() hands them to the cloud service as defaults
 * and starts a fetch, and FetchComplete() activates a successful answer and lets
 * RefrectProperties() check, commit and save it for the next start. InitializeRemoteConfig()
 * therefore belongs after LoadData(), or the defaults would lack the cached values. Switches,
 * durations and identifiers are handled by index, with the key tables and field functions kept in
 * the same order.
 */
#include "services/RemoteConfigControl.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Preferences.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "engine/services/WallClock.h"

namespace {

using engine::Preferences;

// Each faulty value is reported once per process, however often it is met.
void ReportOnce(const std::string& key, const std::string& message) {
    static std::set<std::string> reported;
    // The message is part of the identity: a key reported as keeping 30 is reported again if it
    // later keeps 45.
    if (reported.insert(key + "|" + message).second) engine::Debug::LogWarning(message);
}

std::string Lower(std::string s) {
    // The cast matters because std::tolower is undefined for negative char values other than EOF.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Guards GetBool(): "TRUE" and "0" pass, while "yes" and " 1" fail and leave the current value in
// place.
bool ReadsAsSwitch(const std::string& text) {
    const std::string t = Lower(text);
    return t == "true" || t == "false" || t == "1" || t == "0";
}

bool ReadsAsNumber(const std::string& text) {
    if (text.empty() || text.size() > 64) return false;
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    // The whole text must be used up: "30" passes, "30s" stops at the s and fails, and "1e999"
    // fails as infinite.
    return end == text.c_str() + text.size() && std::isfinite(d);
}

// Truncated toward zero, held to the 32-bit range.
int ToDuration(double value) {
    // NaN must be caught first, because it would get past both range tests below and reach the
    // cast.
    if (!std::isfinite(value)) return 0;
    // Converting a double outside the range of int is undefined, so 3e9 becomes 2147483647 here,
    // while 12.9 passes on and is cut to 12.
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int>(std::trunc(value));
}

// In the order of Keys::durations: index 2, for example, gives open_ad_capping_time a default of
// 30.
constexpr int kDurationDefaults[6] = {6, 12, 30, 20, 30, 15};

std::string IdentifierDefault(int i) {
    const engine::ServiceSettings& settings = engine::ServiceSettings::Current();
    // Indexes 0 and 1 share the app-open unit, 2 and 3 the native one, following
    // Keys::identifiers.
    return i < 2 ? settings.appOpenAdUnitId : settings.nativeAdUnitId;
}

bool UsableIdentifier(const std::string& id) {
    return !id.empty() && id.size() <= RemoteConfigControl::MaxIdentifierLength;
}

// The same names serve as cloud keys and preference keys, so renaming one also abandons the value
// cached under the old name. A change of order must be made in the field functions below and in
// the defaults above as well.
struct Keys {
    static constexpr const char* switches[] = {"open_ad_on_off", "offline_play_on_off"};
    static constexpr const char* durations[] = {"time_load_startapp",        "inter_ad_capping_time",
                                                "open_ad_capping_time",      "inter_ad_loop_time",
                                                "inter_ad_capping_time_ios", "time_pause_to_show_AOA"};
    static constexpr const char* identifiers[] = {"OPEN_AD_UNIT_ID", "OPEN_AD_UNIT_ID_IOS",
                                                  "NATIVE_AD_UNIT_ID", "NATIVE_AD_UNIT_ID_IOS"};
};

bool* SwitchField(RemoteConfigControl& c, int i) {
    return i == 0 ? &c.open_ad_on_off : &c.offline_play_on_off;
}
int* DurationField(RemoteConfigControl& c, int i) {
    int* fields[] = {&c.time_load_startapp, &c.inter_ad_capping_time,     &c.open_ad_capping_time,
                     &c.inter_ad_loop_time, &c.inter_ad_capping_time_ios, &c.time_pause_to_show_AOA};
    return fields[i];
}
std::string* IdentifierField(RemoteConfigControl& c, int i) {
    std::string* fields[] = {&c.OPEN_AD_UNIT_ID, &c.OPEN_AD_UNIT_ID_IOS, &c.NATIVE_AD_UNIT_ID,
                             &c.NATIVE_AD_UNIT_ID_IOS};
    return fields[i];
}

} // namespace

// Sets the identifiers even on an object whose Awake() does not run, such as the static one in
// Values().
RemoteConfigControl::RemoteConfigControl() {
    for (int i = 0; i < 4; ++i)
        *IdentifierField(*this, i) = IdentifierDefault(i);
}

// Ask again rather than keep the reference: it names the live instance when there is one and the
// shared defaults otherwise, and that can change as objects wake and go.
const RemoteConfigControl& RemoteConfigControl::Values() {
    if (RemoteConfigControl* live = instance()) return *live;
    static RemoteConfigControl defaults;
    return defaults;
}

void RemoteConfigControl::Awake() {
    // The latest object to wake takes over; OnDestroy() passes the role on to one that remains.
    instance_ = this;
    LoadData();
}

void RemoteConfigControl::OnDestroy() {
    if (instance_.get() != this) return;
    // A second services object that woke later and is being removed again must not leave the readers
    // without the values of the one that stays.
    instance_ = nullptr;
    for (RemoteConfigControl* other : engine::FindObjectsOfType<RemoteConfigControl>())
        if (other != this) {
            instance_ = other;
            break;
        }
}

void RemoteConfigControl::LoadData() {
    // A switch that was never stored counts as on; a stored one is on only when it is exactly 1.
    for (int i = 0; i < 2; ++i) {
        const char* key = Keys::switches[i];
        *SwitchField(*this, i) = !Preferences::HasKey(key) || Preferences::GetInt(key, 1) == 1;
    }
    for (int i = 0; i < 6; ++i)
        *DurationField(*this, i) = Preferences::GetInt(Keys::durations[i], kDurationDefaults[i]);
    for (int i = 0; i < 4; ++i) {
        const char* key = Keys::identifiers[i];
        const std::string fallback = IdentifierDefault(i);
        std::string cached = Preferences::GetString(key, fallback);
        if (!UsableIdentifier(cached)) {
            ReportOnce(key, std::string("Remote config: the cached value of '") + key +
                                "' is empty or too long; using the default");
            cached = fallback;
        }
        *IdentifierField(*this, i) = cached;
    }
}

void RemoteConfigControl::InitializeRemoteConfig() {
    std::vector<std::pair<std::string, engine::RemoteDefault>> defaults;
    for (int i = 0; i < 2; ++i)
        defaults.emplace_back(Keys::switches[i], *SwitchField(*this, i));
    for (int i = 0; i < 6; ++i)
        defaults.emplace_back(Keys::durations[i], static_cast<int64_t>(*DurationField(*this, i)));
    for (int i = 0; i < 4; ++i)
        defaults.emplace_back(Keys::identifiers[i], *IdentifierField(*this, i));
    engine::Services::Cloud().SetDefaults(defaults);
    engine::Debug::Log("RemoteConfig configured and ready!");
    // Says only that the defaults are handed over; isDataFetched tells whether remote values have
    // been taken in.
    isServiceInitialized = true;
    FetchDataAsync();
}

void RemoteConfigControl::FetchDataAsync() {
    engine::Debug::Log("Fetching data...");
    // The answer may come after this object is gone, so the callback resolves a reference instead
    // of using a bare pointer.
    engine::Ref<RemoteConfigControl> self(this);
    engine::Services::Cloud().Fetch(0.0, [self](engine::FetchTaskOutcome task) {
        if (RemoteConfigControl* c = self.get()) c->FetchComplete(task);
    });
}

void RemoteConfigControl::FetchComplete(engine::FetchTaskOutcome task) {
    using engine::FetchTaskOutcome;
    if (task == FetchTaskOutcome::Cancelled)
        engine::Debug::Log("Fetch canceled.");
    else if (task == FetchTaskOutcome::Faulted)
        engine::Debug::Log("Fetch encountered an error.");
    else
        engine::Debug::Log("Fetch completed successfully!");

    // The task outcome above is only logged; the status the service reports decides whether values
    // are taken.
    const engine::FetchInfo info = engine::Services::Cloud().LastFetch();
    switch (info.status) {
    case engine::LastFetchStatus::Success:
        engine::Services::Cloud().Activate();
        engine::Debug::Log("Remote data loaded and ready (last fetch time " +
                           engine::WallClock::LocalText(info.lastFetchTime) + ").");
        RefrectProperties();
        break;
    case engine::LastFetchStatus::Failure:
        if (info.reason == engine::FetchFailureReason::Throttled)
            engine::Debug::Log("Fetch throttled until " + engine::WallClock::LocalText(info.throttledEnd));
        else if (info.reason == engine::FetchFailureReason::Error)
            engine::Debug::Log("Fetch failed for unknown reason");
        break;
    case engine::LastFetchStatus::Pending:
        engine::Debug::Log("Latest Fetch call still pending.");
        break;
    }
    // Called after success, failure and pending alike, so it signals that the answer was handled,
    // not that new values arrived.
    if (OnFetchDone) OnFetchDone();
}

void RemoteConfigControl::RefrectProperties() {
    engine::ICloudServices& cloud = engine::Services::Cloud();
    // Every value is checked before any field changes, so a reader sees all old or all new values.
    bool switches[2];
    int durations[6];
    std::string identifiers[4];
    // In each group the text is tested before the value is taken, so an unreadable one keeps the
    // field's current value.
    for (int i = 0; i < 2; ++i) {
        const char* key = Keys::switches[i];
        switches[i] = *SwitchField(*this, i);
        if (ReadsAsSwitch(cloud.GetString(key)))
            switches[i] = cloud.GetBool(key);
        else
            ReportOnce(key, std::string("Remote config: '") + key + "' is not a switch; keeping " +
                                (switches[i] ? "true" : "false"));
    }
    for (int i = 0; i < 6; ++i) {
        const char* key = Keys::durations[i];
        durations[i] = *DurationField(*this, i);
        if (ReadsAsNumber(cloud.GetString(key)))
            durations[i] = ToDuration(cloud.GetDouble(key));
        else
            ReportOnce(key, std::string("Remote config: '") + key + "' is not a number; keeping " +
                                std::to_string(durations[i]));
    }
    for (int i = 0; i < 4; ++i) {
        const char* key = Keys::identifiers[i];
        identifiers[i] = *IdentifierField(*this, i);
        std::string value = cloud.GetString(key);
        if (UsableIdentifier(value))
            identifiers[i] = std::move(value);
        else
            ReportOnce(key, std::string("Remote config: '") + key +
                                "' is empty or too long; keeping the current unit");
    }
    for (int i = 0; i < 2; ++i)
        *SwitchField(*this, i) = switches[i];
    for (int i = 0; i < 6; ++i)
        *DurationField(*this, i) = durations[i];
    for (int i = 0; i < 4; ++i)
        *IdentifierField(*this, i) = std::move(identifiers[i]);
    // Saves from the fields, so it has to follow the commit above.
    SaveData();
    isDataFetched = true;
}

void RemoteConfigControl::SaveData() {
    // Written as 1 or 0 to match LoadData(), which compares with 1.
    for (int i = 0; i < 2; ++i)
        Preferences::SetInt(Keys::switches[i], *SwitchField(*this, i) ? 1 : 0);
    for (int i = 0; i < 6; ++i)
        Preferences::SetInt(Keys::durations[i], *DurationField(*this, i));
    for (int i = 0; i < 4; ++i)
        Preferences::SetString(Keys::identifiers[i], *IdentifierField(*this, i));
}

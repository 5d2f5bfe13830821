/*
 * Turns two JSON files into plain structs: the build settings and the switches of the local
 * backends. Both start from defaults and overwrite only the fields the JSON supplies in the right
 * kind, so a partial or damaged file still gives a complete struct. Settings come from the loaded
 * asset or, failing that, from a file read once and cached. Switches are read anew on each load,
 * and Parse walks the sections through a SwitchReader that checks, limits and warns field by
 * field.
 */
#include "engine/services/ServiceSettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameFile.h"
#include "engine/platform/DataFolder.h"

namespace engine {

namespace {

// Filled by Current when no asset is loaded. Reset destroys it, so a reference Current returned to
// it must not be used after that.
std::unique_ptr<ServiceSettings> readOnFirstUse;

// Shared by the asset path and LoadFile. A key that is missing or not a string leaves its field
// untouched and gives no warning, so the caller decides what the field holds beforehand.
void ReadFields(const nlohmann::json& j, ServiceSettings& s) {
    auto str = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it != j.end() && it->is_string()) out = it->get<std::string>();
    };
    str("ad_sdk_key", s.adSdkKey);
    str("interstitial_ad_unit_id", s.interstitialAdUnitId);
    str("rewarded_ad_unit_id", s.rewardedAdUnitId);
    str("banner_ad_unit_id", s.bannerAdUnitId);
    str("app_open_ad_unit_id", s.appOpenAdUnitId);
    str("native_ad_unit_id", s.nativeAdUnitId);
    str("attribution_dev_key", s.attributionDevKey);
    str("application_id", s.applicationId);
}

// The longest wait a switch may set: a day. A longer one (1e300 would overflow the game's ticks) or a
// negative one is held to the range, with a warning.
constexpr double MaxSwitchSeconds = 86400.0;

// Reads services.json's switches by checking each value's kind and name: a value of the wrong kind keeps
// its default and an unknown name is left out, each with one warning naming the file and the field.
class SwitchReader {
public:
    // A name or value from the file as a warning shows it: cut short, so a damaged file cannot flood the log.
    static std::string Shown(const std::string& text) {
        // Counts bytes: a text of 64 is shown whole, one of 100 as its first 64 followed by three
        // dots.
        return text.size() <= 64 ? text : text.substr(0, 64) + "...";
    }
    explicit SwitchReader(const std::string& origin) : origin_(origin) {}

    void Warn(const std::string& field, const std::string& what) const {
        Debug::LogWarning("Service switches '" + origin_ + "': '" + field + "' " + what);
    }
    // The object at `key` of `parent` (named `field`); none, with a warning, when it is something else.
    const nlohmann::json* Object(const nlohmann::json& parent, const char* key,
                                 const std::string& field) const {
        // A missing section is normal and passes silently; only one of the wrong kind is warned
        // about. Both give null, on which the callers skip the section and so keep its defaults.
        auto it = parent.find(key);
        if (it == parent.end()) return nullptr;
        if (!it->is_object()) {
            Warn(field, "is not an object; its switches keep their defaults");
            return nullptr;
        }
        // Points into the parent's own storage, so it holds only while the parsed document lives
        // unchanged.
        return &*it;
    }
    // Warns about each name of `object` that is not among `known`.
    void OnlyKnown(const nlohmann::json& object, const std::string& prefix,
                   std::initializer_list<const char*> known) const {
        // Only warns and removes nothing: an unknown name has no effect because no later step
        // looks it up. A new switch must therefore be added to the list given here as well as
        // read, or it works but draws a warning.
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
                Warn(prefix + Shown(it.key()), "is not a switch the game knows; left out");
        }
    }
    void Bool(const nlohmann::json& object, const char* key, const std::string& field, bool& out) const {
        auto it = object.find(key);
        if (it == object.end()) return;
        // Strict about the kind: 1, "true" and null are all refused with a warning and leave the
        // default.
        if (it->is_boolean())
            out = it->get<bool>();
        else
            Warn(field, "is not true or false; it keeps its default");
    }
    void Text(const nlohmann::json& object, const char* key, const std::string& field, std::string& out,
              std::initializer_list<const char*> values) const {
        auto it = object.find(key);
        if (it == object.end()) return;
        if (!it->is_string()) {
            Warn(field, "is not a text; it keeps its default");
            return;
        }
        // Stored as written, even when the check below finds it unknown; only a value that is not
        // a string keeps the default. Case is ignored for the check alone, so "Error" passes
        // without a warning and is kept with its capital.
        out = it->get<std::string>();
        std::string lower = out;
        // The cast to unsigned char matters: tolower is undefined for a negative char, which bytes
        // above 127 can be.
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (std::none_of(values.begin(), values.end(), [&](const char* v) { return lower == v; }))
            Warn(field, "is \"" + Shown(out) + "\", which is none of the outcomes the game knows");
    }
    // A number: false (with a warning) for any other kind.
    bool Number(const nlohmann::json& value, const std::string& field, double& out) const {
        if (!value.is_number()) {
            Warn(field, "is not a number; it keeps its default");
            return false;
        }
        out = value.get<double>();
        return true;
    }
    // A wait in seconds, held to [0, a day].
    void Seconds(const nlohmann::json& object, const char* key, const std::string& field, double& out) const {
        auto it = object.find(key);
        if (it == object.end()) return;
        double v = 0.0;
        if (!Number(*it, field, v)) return;
        out = HeldToADay(v, field);
    }
    double HeldToADay(double v, const std::string& field) const {
        // Written as a test for being inside the range, so that a NaN fails it too and ends as 0.
        // For example 90000 becomes 86400, -5 becomes 0, and 86400 itself passes unchanged without
        // a warning.
        if (v >= 0.0 && v <= MaxSwitchSeconds) return v;
        const double held = v > MaxSwitchSeconds ? MaxSwitchSeconds : 0.0;
        Warn(field, "is " + nlohmann::json(v).dump() + " seconds, outside 0 to a day; " +
                        (held > 0.0 ? "a day" : "0") + " is used");
        return held;
    }
    void Fill(const nlohmann::json& ads, const char* key, AdFillSwitch& out) const {
        // Builds the full name for the warnings, so a wrong "fill" under "banner" is reported as
        // "ads.banner.fill".
        const std::string field = std::string("ads.") + key;
        const nlohmann::json* o = Object(ads, key, field);
        if (!o) return;
        OnlyKnown(*o, field + ".", {"fill", "show_fails"});
        Bool(*o, "fill", field + ".fill", out.fill);
        Bool(*o, "show_fails", field + ".show_fails", out.showFails);
    }

private:
    // Held by reference, so the string given to the constructor must outlive the reader. Parse
    // passes its own parameter, which does.
    const std::string& origin_;
};

} // namespace

void ServiceSettings::Read(AssetReader& reader) {
    // Clears nothing first, unlike LoadFile: fields the asset does not name keep what the object
    // already holds.
    ReadFields(reader.json(), *this);
}

bool ServiceSettings::LoadFile(const std::string& path, ServiceSettings& out) {
    // Back to the defaults before anything can fail. ReadFields skips missing keys, so without
    // this an object used twice would keep values from the earlier file, and a failed load would
    // not leave defaults.
    out.adSdkKey.clear();
    out.interstitialAdUnitId.clear();
    out.rewardedAdUnitId.clear();
    out.bannerAdUnitId.clear();
    out.appOpenAdUnitId.clear();
    out.nativeAdUnitId.clear();
    out.attributionDevKey.clear();
    out.applicationId = "com.brimful.game";
    // Through the game's file reader: a FIFO or a device at the name is refused instead of hanging the start
    // or reading without end.
    std::string text, error;
    nlohmann::json j;
    if (!GameFile::Read(path, text, &error) || !GameFile::ParseJson(text, j, &error) || !j.is_object()) {
        // The object test sets no error text of its own, so a valid file holding, say, an array
        // needs this one.
        if (error.empty()) error = "it is not a JSON object";
        Debug::LogWarning("Service settings '" + path + "' could not be read (" + error +
                          "); using the defaults");
        return false;
    }
    ReadFields(j, out);
    return true;
}

const ServiceSettings& ServiceSettings::Current() {
    // Asked on every call, so an asset loaded later takes over from the cached file.
    if (ServiceSettings* loaded = Assets::Get<ServiceSettings>(AssetName)) return *loaded;
    if (!readOnFirstUse) {
        // The object is cached whether or not the file could be used, so a broken file is read and
        // warned about once, not on every call, until Reset.
        readOnFirstUse = std::make_unique<ServiceSettings>();
        LoadFile(Assets::DefaultFolder() + "/" + FileName, *readOnFirstUse);
    }
    return *readOnFirstUse;
}

void ServiceSettings::Reset() {
    readOnFirstUse.reset();
}

ServiceSwitches ServiceSwitches::LoadFromDataFolder() {
    std::string text;
    std::string error;
    // No file is the ordinary case and gives the defaults silently. A file that is there but
    // cannot be read warns here, and one that is malformed warns in Parse.
    if (!DataFolder::Exists(FileName, &error)) return {};
    if (!DataFolder::ReadText(FileName, text, &error)) {
        Debug::LogWarning("Service switches '" + DataFolder::PathOf(FileName) + "' could not be read (" +
                          error + "); using the defaults");
        return {};
    }
    return Parse(text, DataFolder::PathOf(FileName));
}

ServiceSwitches ServiceSwitches::Parse(const std::string& text, const std::string& origin) {
    // Starts as the defaults, and each step below replaces only what it finds. For {"ads":
    // {"init": "yes", "init_latency": -1}} the result has adsInitSucceeds still true and
    // adsInitLatency 0, with one warning for each, and the rest at its defaults.
    ServiceSwitches s;
    nlohmann::json j;
    if (!GameFile::ParseJson(text, j) || !j.is_object()) {
        Debug::LogWarning("Service switches '" + origin + "' are not a JSON object; using the defaults");
        return s;
    }
    const SwitchReader r(origin);
    r.OnlyKnown(j, "", {"network", "ads", "social", "cloud", "remote", "notifications", "review"});
    if (const nlohmann::json* net = r.Object(j, "network", "network")) {
        r.OnlyKnown(*net, "network.", {"reachable"});
        r.Bool(*net, "reachable", "network.reachable", s.networkReachable);
    }
    if (const nlohmann::json* ads = r.Object(j, "ads", "ads")) {
        r.OnlyKnown(*ads, "ads.",
                    {"init", "init_latency", "load_latency", "interstitial", "rewarded", "banner", "app_open",
                     "auto_close", "worker_thread"});
        r.Bool(*ads, "init", "ads.init", s.adsInitSucceeds);
        r.Seconds(*ads, "init_latency", "ads.init_latency", s.adsInitLatency);
        r.Seconds(*ads, "load_latency", "ads.load_latency", s.adsLoadLatency);
        r.Fill(*ads, "interstitial", s.interstitial);
        r.Fill(*ads, "rewarded", s.rewarded);
        r.Fill(*ads, "banner", s.banner);
        r.Fill(*ads, "app_open", s.appOpen);
        // Handled apart from the other waits because null is a legal value here: null, like a
        // missing key, leaves the optional empty without a warning. Zero is different, as it sets
        // the optional to 0 seconds.
        if (auto ac = ads->find("auto_close"); ac != ads->end() && !ac->is_null()) {
            double v = 0.0;
            if (r.Number(*ac, "ads.auto_close", v)) s.autoClose = r.HeldToADay(v, "ads.auto_close");
        }
        r.Bool(*ads, "worker_thread", "ads.worker_thread", s.workerThread);
    }
    if (const nlohmann::json* social = r.Object(j, "social", "social")) {
        r.OnlyKnown(*social, "social.", {"init"});
        r.Bool(*social, "init", "social.init", s.socialInitSucceeds);
    }
    if (const nlohmann::json* cloud = r.Object(j, "cloud", "cloud")) {
        r.OnlyKnown(*cloud, "cloud.", {"available_after", "fetch", "fetch_latency"});
        if (auto a = cloud->find("available_after"); a != cloud->end()) {
            double v = 0.0;
            if (r.Number(*a, "cloud.available_after", v)) {
                if (!(v >= 0.0 && v <= 1.0e6))
                    r.Warn("cloud.available_after", "is outside 0 to 1000000; held to that range");
                // Clamped before the conversion, since casting a double beyond int's range is
                // undefined. NaN is replaced first because clamp would hand it back. The cast cuts
                // fractions: 2.9 gives 2, 0.5 gives 0, and -3 is held to 0, which means never
                // available.
                s.cloudAvailableAfter = static_cast<int>(std::clamp(std::isnan(v) ? 0.0 : v, 0.0, 1.0e6));
            }
        }
        r.Text(*cloud, "fetch", "cloud.fetch", s.fetchOutcome,
               {"success", "error", "throttled", "pending", "cancelled", "invalid"});
        r.Seconds(*cloud, "fetch_latency", "cloud.fetch_latency", s.fetchLatency);
    }
    if (auto remote = j.find("remote"); remote != j.end()) {
        if (!remote->is_object()) {
            r.Warn("remote", "is not an object; no remote values");
        } else {
            // The names are free here, so there is no list of known ones. Integers are tested
            // before numbers in general because is_number is true for both: 20 becomes "20", 0.5
            // becomes "0.5" and false becomes "false". A null, an array or an object is left out
            // with a warning.
            for (auto it = remote->begin(); it != remote->end(); ++it) {
                if (it->is_string())
                    s.remote[it.key()] = it->get<std::string>();
                else if (it->is_boolean())
                    s.remote[it.key()] = it->get<bool>() ? "true" : "false";
                else if (it->is_number_integer())
                    s.remote[it.key()] = std::to_string(it->get<int64_t>());
                else if (it->is_number())
                    s.remote[it.key()] = it->dump();
                else
                    Debug::LogWarning("Service switches '" + origin + "': remote value '" + it.key() +
                                      "' is neither a text, a number nor a switch; left out");
            }
        }
    }
    if (const nlohmann::json* n = r.Object(j, "notifications", "notifications")) {
        r.OnlyKnown(*n, "notifications.", {"supported", "opened_from_notification"});
        r.Bool(*n, "supported", "notifications.supported", s.notificationsSupported);
        r.Bool(*n, "opened_from_notification", "notifications.opened_from_notification",
               s.openedFromNotification);
    }
    // A plain text at the top level, not a section, so its field name has no prefix.
    r.Text(j, "review", "review", s.reviewOutcome, {"shown", "request_fails", "launch_fails"});
    return s;
}

} // namespace engine

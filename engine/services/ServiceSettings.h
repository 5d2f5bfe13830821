#pragma once
// What a deployment sets and what a person or a test switches.
//
// ServiceSettings: the build settings of the services (assets/services/settings.json, a data asset of
// type "ServiceSettings"): the ad SDK key, the ad unit identifiers, the attribution keys. The SDK key is
// a secret: it is handed to the ad mediation backend and nowhere else, never logged or written.
//
// ServiceSwitches: how the local backends behave (services.json in the data folder): fill, failures,
// latency, network reachability. A missing file gives the defaults; a malformed one gives the defaults
// and one warning naming the file. A value of the wrong kind keeps its default and an unknown name is
// left out, each with one warning naming the file and the field ("ads.init_latency"); a wait (the
// latencies, "auto_close") is held to 0 to a day (86400 s), with a warning when it was outside.
//
//   services.json:
//   { "network": {"reachable": true},
//     "ads": {"init": true, "init_latency": 0.5, "load_latency": 1.0,
//             "interstitial": {"fill": true, "show_fails": false},
//             "rewarded": {"fill": true, "show_fails": false},
//             "banner": {"fill": true}, "app_open": {"fill": true, "show_fails": false},
//             "auto_close": null, "worker_thread": false},
//     "social": {"init": true},
//     "cloud": {"available_after": 1, "fetch": "success", "fetch_latency": 0.8},
//     "remote": {"inter_ad_capping_time": 20, "offline_play_on_off": false},
//     "notifications": {"supported": true, "opened_from_notification": false},
//     "review": "shown" }
//   "available_after": the try on which the cloud dependency check reports available (0: never);
//   "fetch": "success", "error", "throttled", "pending", "cancelled" or "invalid" (offline: "error");
//   "review": "shown", "request_fails" or "launch_fails".
//   "auto_close": seconds after which a shown test ad closes by itself (null: headless runs only, after
//   the close button's delay); "worker_thread": deliver the ads' callbacks from a thread of their own.
#include <map>
#include <optional>
#include <string>

#include "engine/core/DataAsset.h"

namespace engine {

class ServiceSettings : public DataAsset {
    ENGINE_ASSET(ServiceSettings)
public:
    static constexpr const char* AssetName = "ServiceSettings";
    static constexpr const char* FileName = "services/settings.json";

    std::string adSdkKey;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string bannerAdUnitId;
    std::string appOpenAdUnitId;
    std::string nativeAdUnitId;
    std::string attributionDevKey;
    std::string applicationId = "com.brimful.game";

    void Read(AssetReader& reader) override;

    // The loaded asset, or the file in the asset folder read on first use (defaults when it is missing
    // or broken, with one warning naming it).
    static const ServiceSettings& Current();
    // Reads a settings file; false (and defaults, one warning) when it cannot be used.
    static bool LoadFile(const std::string& path, ServiceSettings& out);
    // Forgets the settings read on first use (tests).
    static void Reset();
};

struct AdFillSwitch {
    bool fill = true;
    bool showFails = false;
};

struct ServiceSwitches {
    static constexpr const char* FileName = "services.json";

    bool networkReachable = true;
    bool adsInitSucceeds = true;
    double adsInitLatency = 0.5;
    double adsLoadLatency = 1.0;
    AdFillSwitch interstitial;
    AdFillSwitch rewarded;
    AdFillSwitch banner;
    AdFillSwitch appOpen;
    std::optional<double> autoClose;
    bool workerThread = false;

    bool socialInitSucceeds = true;
    int cloudAvailableAfter = 1;
    std::string fetchOutcome = "success";
    double fetchLatency = 0.8;
    // The remote configuration's values as the server would send them: texts (numbers and switches in
    // their text form, as the service keeps them).
    std::map<std::string, std::string> remote;
    bool notificationsSupported = true;
    bool openedFromNotification = false;
    std::string reviewOutcome = "shown";

    // Reads services.json from the data folder (defaults when missing; one warning when malformed).
    static ServiceSwitches LoadFromDataFolder();
    // Reads the text of a services.json; `origin` names it in the warnings.
    static ServiceSwitches Parse(const std::string& text, const std::string& origin);
};

} // namespace engine

#include "engine/services/ServiceSettings.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/platform/DataFolder.h"

namespace engine {

namespace {

std::unique_ptr<ServiceSettings> readOnFirstUse;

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

double ReadNumber(const nlohmann::json& j, const char* key, double fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

bool ReadBool(const nlohmann::json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

void ReadFill(const nlohmann::json& ads, const char* key, AdFillSwitch& out) {
    auto it = ads.find(key);
    if (it == ads.end() || !it->is_object()) return;
    out.fill = ReadBool(*it, "fill", out.fill);
    out.showFails = ReadBool(*it, "show_fails", out.showFails);
}

} // namespace

void ServiceSettings::Read(AssetReader& reader) {
    ReadFields(reader.json(), *this);
}

bool ServiceSettings::LoadFile(const std::string& path, ServiceSettings& out) {
    out.adSdkKey.clear();
    out.interstitialAdUnitId.clear();
    out.rewardedAdUnitId.clear();
    out.bannerAdUnitId.clear();
    out.appOpenAdUnitId.clear();
    out.nativeAdUnitId.clear();
    out.attributionDevKey.clear();
    out.applicationId = "com.brimful.game";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || j.is_discarded() || !j.is_object()) {
        Debug::LogWarning("Service settings '" + path + "' could not be read; using the defaults");
        return false;
    }
    ReadFields(j, out);
    return true;
}

const ServiceSettings& ServiceSettings::Current() {
    if (ServiceSettings* loaded = Assets::Get<ServiceSettings>(AssetName)) return *loaded;
    if (!readOnFirstUse) {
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
    if (!DataFolder::Exists(FileName, &error)) return {};
    if (!DataFolder::ReadText(FileName, text, &error)) {
        Debug::LogWarning("Service switches '" + DataFolder::PathOf(FileName) + "' could not be read (" +
                          error + "); using the defaults");
        return {};
    }
    return Parse(text, DataFolder::PathOf(FileName));
}

ServiceSwitches ServiceSwitches::Parse(const std::string& text, const std::string& origin) {
    ServiceSwitches s;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogWarning("Service switches '" + origin + "' are not a JSON object; using the defaults");
        return s;
    }
    if (auto net = j.find("network"); net != j.end() && net->is_object())
        s.networkReachable = ReadBool(*net, "reachable", s.networkReachable);
    if (auto ads = j.find("ads"); ads != j.end() && ads->is_object()) {
        s.adsInitSucceeds = ReadBool(*ads, "init", s.adsInitSucceeds);
        s.adsInitLatency = std::max(0.0, ReadNumber(*ads, "init_latency", s.adsInitLatency));
        s.adsLoadLatency = std::max(0.0, ReadNumber(*ads, "load_latency", s.adsLoadLatency));
        ReadFill(*ads, "interstitial", s.interstitial);
        ReadFill(*ads, "rewarded", s.rewarded);
        ReadFill(*ads, "banner", s.banner);
        ReadFill(*ads, "app_open", s.appOpen);
        if (auto ac = ads->find("auto_close"); ac != ads->end() && ac->is_number())
            s.autoClose = std::max(0.0, ac->get<double>());
        s.workerThread = ReadBool(*ads, "worker_thread", s.workerThread);
    }
    if (auto social = j.find("social"); social != j.end() && social->is_object())
        s.socialInitSucceeds = ReadBool(*social, "init", s.socialInitSucceeds);
    if (auto cloud = j.find("cloud"); cloud != j.end() && cloud->is_object()) {
        s.cloudAvailableAfter = static_cast<int>(
            std::clamp(ReadNumber(*cloud, "available_after", s.cloudAvailableAfter), 0.0, 1.0e6));
        if (auto f = cloud->find("fetch"); f != cloud->end() && f->is_string())
            s.fetchOutcome = f->get<std::string>();
        s.fetchLatency = std::max(0.0, ReadNumber(*cloud, "fetch_latency", s.fetchLatency));
    }
    if (auto remote = j.find("remote"); remote != j.end() && remote->is_object()) {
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
    if (auto n = j.find("notifications"); n != j.end() && n->is_object()) {
        s.notificationsSupported = ReadBool(*n, "supported", s.notificationsSupported);
        s.openedFromNotification = ReadBool(*n, "opened_from_notification", s.openedFromNotification);
    }
    if (auto r = j.find("review"); r != j.end() && r->is_string()) s.reviewOutcome = r->get<std::string>();
    return s;
}

} // namespace engine

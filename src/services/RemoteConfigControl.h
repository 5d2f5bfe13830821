#pragma once
// The remotely configured values: ad timings, the app-open and offline switches and the ad units. Filled
// at start-up from the preference cache (the defaults on a first launch), handed to the remote
// configuration as its defaults once the cloud services are ready, then fetched once; the fetched values
// are copied into the fields and cached again. Readers read the fields when they need a value, so a
// fetch that lands later counts from the next read.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/services/CloudServices.h"

class RemoteConfigControl : public engine::Behaviour {
    ENGINE_COMPONENT(RemoteConfigControl)
public:
    RemoteConfigControl();
    RemoteConfigControl(const RemoteConfigControl& other) = default;

    static RemoteConfigControl* instance() { return instance_.get(); }
    // The instance's values, or the defaults when there is none.
    static const RemoteConfigControl& Values();

    // The longest unit identifier taken from the server or the cache.
    static constexpr std::size_t MaxIdentifierLength = 128;

    std::function<void()> OnFetchDone;
    bool isDataFetched = false;

    bool open_ad_on_off = true;
    bool offline_play_on_off = true;
    int time_load_startapp = 6;
    int inter_ad_capping_time = 12;
    int open_ad_capping_time = 30;
    int inter_ad_loop_time = 20;
    int inter_ad_capping_time_ios = 30;
    int time_pause_to_show_AOA = 15;
    std::string OPEN_AD_UNIT_ID;
    std::string OPEN_AD_UNIT_ID_IOS;
    std::string NATIVE_AD_UNIT_ID;
    std::string NATIVE_AD_UNIT_ID_IOS;

    bool isStart = true;
    bool isServiceInitialized = false;

    void Awake() override;
    void OnDestroy() override;
    // Fills the fields from the preference cache, each with its default when the key is missing.
    void LoadData();
    // Hands the current values to the remote configuration as defaults and starts the fetch.
    void InitializeRemoteConfig();
    void FetchDataAsync();
    void FetchComplete(engine::FetchTaskOutcome task);
    // Copies the active remote values into the fields and caches them.
    void RefrectProperties();
    // Writes the fields to the preference cache (switches as 1 or 0).
    void SaveData();

private:
    static inline engine::Ref<RemoteConfigControl> instance_;
};

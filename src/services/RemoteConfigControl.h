#pragma once
// The remotely configured values the ads read at the moment they need them. For now: the cached values
// from the preferences (the defaults on a first launch); fetching comes with the cloud services.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class RemoteConfigControl : public engine::Behaviour {
    ENGINE_COMPONENT(RemoteConfigControl)
public:
    RemoteConfigControl() = default;
    RemoteConfigControl(const RemoteConfigControl& other) = default;

    static RemoteConfigControl* instance() { return instance_.get(); }
    // The instance's values, or the defaults when there is none.
    static const RemoteConfigControl& Values();

    bool open_ad_on_off = true;
    bool offline_play_on_off = false;
    int time_load_startapp = 5;
    int inter_ad_capping_time = 12;
    int open_ad_capping_time = 30;
    int inter_ad_loop_time = 20;
    int inter_ad_capping_time_ios = 30;
    int time_pause_to_show_AOA = 15;
    std::string OPEN_AD_UNIT_ID;

    void Awake() override;
    void OnDestroy() override;
    // Fills the fields from the preference cache.
    void LoadData();

private:
    static inline engine::Ref<RemoteConfigControl> instance_;
};

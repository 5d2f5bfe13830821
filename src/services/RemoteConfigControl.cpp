#include "services/RemoteConfigControl.h"

#include "engine/platform/Preferences.h"
#include "engine/services/ServiceSettings.h"

const RemoteConfigControl& RemoteConfigControl::Values() {
    if (RemoteConfigControl* live = instance()) return *live;
    static RemoteConfigControl defaults = [] {
        RemoteConfigControl d;
        d.OPEN_AD_UNIT_ID = engine::ServiceSettings::Current().appOpenAdUnitId;
        return d;
    }();
    return defaults;
}

void RemoteConfigControl::Awake() {
    instance_ = this;
    LoadData();
}

void RemoteConfigControl::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void RemoteConfigControl::LoadData() {
    using engine::Preferences;
    OPEN_AD_UNIT_ID = engine::ServiceSettings::Current().appOpenAdUnitId;
    open_ad_on_off = Preferences::GetInt("open_ad_on_off", open_ad_on_off ? 1 : 0) == 1;
    offline_play_on_off = Preferences::GetInt("offline_play_on_off", offline_play_on_off ? 1 : 0) == 1;
    time_load_startapp = Preferences::GetInt("time_load_startapp", time_load_startapp);
    inter_ad_capping_time = Preferences::GetInt("inter_ad_capping_time", inter_ad_capping_time);
    open_ad_capping_time = Preferences::GetInt("open_ad_capping_time", open_ad_capping_time);
    inter_ad_loop_time = Preferences::GetInt("inter_ad_loop_time", inter_ad_loop_time);
    inter_ad_capping_time_ios = Preferences::GetInt("inter_ad_capping_time_ios", inter_ad_capping_time_ios);
    time_pause_to_show_AOA = Preferences::GetInt("time_pause_to_show_AOA", time_pause_to_show_AOA);
    OPEN_AD_UNIT_ID = Preferences::GetString("OPEN_AD_UNIT_ID", OPEN_AD_UNIT_ID);
}

/*
 * Takes a text snapshot of the services' state and copies it into a column of labels. Describe
 * gathers the lines in a fixed order from the service backends, the managers and the service
 * records, with Latest formatting the recorded entries. Update calls it about four times a second
 * and assigns the lines to the labels by index. Describe is static and keeps no state, so it also
 * works without a board.
 */
#include "ServicesDebugView.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/services/LocalPlayerServices.h"
#include "engine/services/ServiceRecord.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "engine/services/WallClock.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "services/CloudServicesManager.h"
#include "services/PanelRating.h"
#include "services/RemoteConfigControl.h"

namespace app {

namespace {

const char* YesNo(bool b) {
    return b ? "yes" : "no";
}

// The newest `count` entries of a service, newest last, as "name k=v ...".
std::vector<std::string> Latest(const std::string& service, std::size_t count) {
    std::vector<std::string> out;
    const auto entries = engine::ServiceRecord::Of(service);
    // The sizes are unsigned, so the subtraction is guarded: 10 entries with a count of 4 start at
    // 6, while 2 entries start at 0 instead of wrapping round to a huge index.
    const std::size_t from = entries.size() > count ? entries.size() - count : 0;
    for (std::size_t i = from; i < entries.size(); ++i) {
        std::string line = "   " + entries[i].name;
        for (const auto& [k, v] : entries[i].fields)
            line += " " + k + "=" + v.substr(0, 40);
        // The indent counts towards the 70 characters. Each value has already been cut to 40, so
        // one long value cannot push all the later fields off the line.
        out.push_back(line.substr(0, 70));
    }
    // Keeps a heading from standing alone: the result has at least one line.
    if (out.empty()) out.push_back("   (nothing yet)");
    return out;
}

} // namespace

// Gives between 19 and 29 lines, depending on how many entries and notifications there are and
// whether an AdsManager exists. A board needs 29 labels to show everything.
std::vector<std::string> ServicesDebugView::Describe() {
    using engine::Services;
    const engine::ServiceSettings& settings = engine::ServiceSettings::Current();
    std::vector<std::string> l;
    l.push_back(std::string("Network reachable: ") + YesNo(Services::Network().IsReachable()));
    l.push_back(std::string("Ads: initialised ") + YesNo(Services::Ads().IsInitialized()) +
                ", interstitial " +
                YesNo(Services::Ads().IsInterstitialReady(settings.interstitialAdUnitId)) + ", rewarded " +
                YesNo(Services::Ads().IsRewardedReady(settings.rewardedAdUnitId)));
    // Without an AdsManager the line is left out, and all the rows below it move up by one.
    if (AdsManager* ads = AdsManager::instance())
        l.push_back(std::string("   ad interval done ") + YesNo(ads->doneAdsInterval()) +
                    ", loop countdown " + std::to_string(ads->cooldown_interval()) + " s");
    l.push_back(std::string("Social SDK initialised: ") + YesNo(Services::Social().IsInitialized()));
    const engine::LocalCloudServices& cloud = Services::LocalCloud();
    const CloudServicesManager* cm = CloudServicesManager::instance();
    // A missing manager reads as "no", because the null test comes before the member is touched.
    l.push_back(std::string("Cloud: ready ") + YesNo(cm && cm->isInitialized) + ", checks " +
                std::to_string(cloud.checksStarted()) + ", fetches " +
                std::to_string(cloud.fetchesStarted()));
    const RemoteConfigControl& r = RemoteConfigControl::Values();
    l.push_back(std::string("Remote: fetched ") + YesNo(r.isDataFetched) + ", app-open " +
                YesNo(r.open_ad_on_off) + ", offline blocker " + YesNo(r.offline_play_on_off));
    l.push_back("   capping " + std::to_string(r.inter_ad_capping_time) + " / app-open " +
                std::to_string(r.open_ad_capping_time) + " / loop " + std::to_string(r.inter_ad_loop_time) +
                " / pause " + std::to_string(r.time_pause_to_show_AOA) + " s");
    l.push_back("   start-up " + std::to_string(r.time_load_startapp) + " s, capping (iOS) " +
                std::to_string(r.inter_ad_capping_time_ios) + " s");
    l.push_back("   app-open unit " + r.OPEN_AD_UNIT_ID.substr(0, 40));
    l.push_back("   native unit " + r.NATIVE_AD_UNIT_ID.substr(0, 40));
    l.push_back("Analytics, latest:");
    for (auto& s : Latest("analytics", 4))
        l.push_back(std::move(s));
    l.push_back("Attribution, latest:");
    for (auto& s : Latest("attribution", 3))
        l.push_back(std::move(s));
    const auto pending = Services::Notifications().Pending();
    l.push_back("Notifications pending: " + std::to_string(pending.size()));
    // The heading gives the full number pending, while at most three are listed, in the order the
    // service returns them.
    for (std::size_t i = 0; i < std::min<std::size_t>(3, pending.size()); ++i)
        l.push_back("   " + engine::WallClock::LocalText(pending[i].deliveryTime) + "  " +
                    pending[i].title.substr(0, 30));
    l.push_back(std::string("Rating answered: ") +
                YesNo(engine::Preferences::GetInt(PanelRating::IS_SHOW_RATE) != 0));
    const auto& links = Services::openedLinks();
    // The empty test must come first, as back() on an empty list is undefined.
    l.push_back("Store page opened: " + (links.empty() ? std::string("never") : links.back().substr(0, 50)));
    l.push_back("Review, latest:");
    for (auto& s : Latest("review", 2))
        l.push_back(std::move(s));
    const std::string& message = Services::lastMessage();
    l.push_back("System message: " + (message.empty() ? std::string("none") : message.substr(0, 50)));
    return l;
}

void ServicesDebugView::Update() {
    // Unscaled time keeps the board refreshing while the game's time scale is zero.
    sinceRefresh_ += engine::Time::unscaledDeltaTime();
    // sinceRefresh_ starts at 1, so the first update fills the board without waiting.
    if (sinceRefresh_ < 0.25f) return;
    // The remainder is dropped, so a long frame causes one refresh and not several in a row.
    sinceRefresh_ = 0.0f;
    const std::vector<std::string> text = Describe();
    // Walks the labels and not the text: labels past the end are blanked, since the text can get
    // shorter between refreshes, and lines without a label are dropped.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (engine::Text* t = lines[i].get()) t->setText(i < text.size() ? text[i] : std::string());
}

} // namespace app

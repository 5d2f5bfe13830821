#pragma once
// The services the game talks to, each an interface with its local backend. Made on first use; the
// switches come from services.json in the data folder and can be changed live (tests, the debug view).
//
//   engine::Services::Ads().LoadInterstitial(unit);
//   engine::Services::Switches().networkReachable = false;   // a test going offline
//   engine::Services::LocalAds().CloseShownAd();             // the player closes the test ad
#include <string>

#include "engine/core/Time.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Analytics.h"
#include "engine/services/AppOpenAds.h"
#include "engine/services/Attribution.h"
#include "engine/services/NetworkReachability.h"
#include "engine/services/SystemMessage.h"

namespace engine {

class LocalAdMediation;
class LocalAppOpenAds;
struct ServiceSwitches;

class Services {
public:
    static IAdMediation& Ads();
    static IAppOpenAds& AppOpen();
    static INetworkReachability& Network();
    static ISystemMessage& Message();
    static IAnalytics& Analytics();
    static IAttribution& Attribution();

    static LocalAdMediation& LocalAds();
    static LocalAppOpenAds& LocalAppOpen();
    static ServiceSwitches& Switches();

    // The latest system message and when it was shown (unscaled ticks); empty when none.
    static const std::string& lastMessage();
    static Ticks lastMessageAt();
    // Makes analytics calls fail (the backend answers false with an error text).
    static void SetAnalyticsFailing(bool failing);

    // Fresh backends: switches read again from the data folder, the record and the queue emptied.
    static void Reset();
};

} // namespace engine

#pragma once
// The services the game talks to, each an interface with its local backend. Made on first use; the
// switches come from services.json in the data folder and can be changed live (tests, the debug view).
//
//   engine::Services::Ads().LoadInterstitial(unit);
//   engine::Services::Switches().networkReachable = false;   // a test going offline
//   engine::Services::LocalAds().CloseShownAd();             // the player closes the test ad
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Analytics.h"
#include "engine/services/AppOpenAds.h"
#include "engine/services/Attribution.h"
#include "engine/services/CloudServices.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/NetworkReachability.h"
#include "engine/services/SocialSdk.h"
#include "engine/services/StoreReview.h"
#include "engine/services/SystemMessage.h"

namespace engine {

class LocalAdMediation;
class LocalAppOpenAds;
class LocalSocialSdk;
class LocalCloudServices;
class LocalNotificationService;
class LocalStoreReview;
struct ServiceSwitches;

class Services {
public:
    static IAdMediation& Ads();
    static IAppOpenAds& AppOpen();
    static INetworkReachability& Network();
    static ISystemMessage& Message();
    static IAnalytics& Analytics();
    static IAttribution& Attribution();
    static ISocialSdk& Social();
    static ICloudServices& Cloud();
    static ILocalNotifications& Notifications();
    static IStoreReview& Review();

    static LocalAdMediation& LocalAds();
    static LocalAppOpenAds& LocalAppOpen();
    static LocalSocialSdk& LocalSocial();
    static LocalCloudServices& LocalCloud();
    static LocalNotificationService& LocalNotifications();
    static LocalStoreReview& LocalReview();
    static ServiceSwitches& Switches();

    // The latest system message and when it was shown (unscaled ticks); empty when none.
    static const std::string& lastMessage();
    static Ticks lastMessageAt();
    // The store links opened so far (validated ones only), oldest first.
    static const std::vector<std::string>& openedLinks();
    // Makes analytics calls fail (the backend answers false with an error text).
    static void SetAnalyticsFailing(bool failing);

    // Fresh backends: switches read again from the data folder, the record and the queue emptied.
    static void Reset();
};

} // namespace engine

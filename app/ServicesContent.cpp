/*
 * Fills one root object with the service components and hangs three pieces of interface under it:
 * the ad warning strip, the offline blocker and the test ad overlay. Each piece is built first and
 * then handed to the component that drives it, so the strip has to exist before AdsManager is
 * given its AdsWarning. The canvases are layered by sorting order: the blocker at 180 draws over
 * the strip at 150.
 */
#include "ServicesContent.h"

#include "UiBuild.h"
#include "engine/core/SceneObject.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TestAdOverlay.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "services/AdsWarning.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionManager.h"
#include "services/CloudServicesManager.h"
#include "services/InAppReview.h"
#include "services/NotificationManager.h"
#include "services/PanelNoInternet.h"
#include "services/RemoteConfigControl.h"
#include "services/SocialSdkManager.h"

namespace app {

namespace {
// The warning strip hangs below the top bar of the menus while it shows, above the screen while not.
constexpr engine::Vector3 kWarningShown{0.0f, -300.0f, 0.0f};
// Measured from the top edge of the screen. The strip is 130 high, so at 160 its lowest edge stays
// at least 30 units out of view wherever its pivot lies.
constexpr engine::Vector3 kWarningHidden{0.0f, 160.0f, 0.0f};
const engine::Color kMint = engine::Color::FromBytes(0x6E, 0xDC, 0xB4);

// The offline blocker: a canvas above every screen whose layer covers the game and takes all input.
void BuildNoInternet(engine::SceneObject& root) {
    using engine::SceneObject;
    SceneObject* canvas = SceneObject::Create("NoInternetCanvas", &root);
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 180;
    SceneObject* content = SceneObject::Create("Content", canvas);
    StretchedRect(content);
    // The dimming layer has to be a raycast target, or taps beside the card would fall through to
    // the screens below.
    UiImage(content, nullptr, engine::Color(0.16f, 0.05f, 0.12f, 0.7f))->raycastTarget = true;
    SceneObject* card = SceneObject::Create("Card", content);
    UiRect(card, {0.0f, 0.0f}, {900.0f, 1100.0f});
    UiImage(card, "sprites/ui/panel_large.svg");
    SceneObject* header = SceneObject::Create("Header", card);
    UiRect(header, {0.0f, 520.0f}, {700.0f, 140.0f});
    UiImage(header, "sprites/ui/panel_header.svg");
    SceneObject* title = SceneObject::Create("Text", header);
    UiRect(title, {0.0f, 6.0f}, {640.0f, 110.0f});
    UiText(title, "No connection", 66.0f, engine::Color::white());
    SceneObject* icon = SceneObject::Create("Icon", card);
    UiRect(icon, {0.0f, 220.0f}, {300.0f, 300.0f});
    UiImage(icon, "sprites/ui/icon_no_wifi.svg")->preserveAspect = true;
    const char* lines[] = {"The bar needs the internet.", "Connect to keep mixing."};
    for (int i = 0; i < 2; ++i) {
        SceneObject* line = SceneObject::Create(i == 0 ? "Message" : "Message2", card);
        // The rows sit at -10 and -90: the step of 80 equals the row height, so the two messages
        // touch without overlapping.
        UiRect(line, {0.0f, -10.0f - 80.0f * static_cast<float>(i)}, {820.0f, 80.0f});
        UiText(line, lines[i], 52.0f, InkColor());
    }
    // The component goes on the canvas and not on the content, because the content is switched off
    // below and would take the component out of action with it.
    auto* blocker = canvas->AddComponent<PanelNoInternet>();
    engine::Button* ok = UiButton(card, "BtnOk", {0.0f, -300.0f}, {560.0f, 170.0f},
                                  "sprites/ui/button_big.svg", nullptr, nullptr, 0.75f, kMint);
    SceneObject* label = SceneObject::Create("Label", ok->gameObject());
    UiRect(label, {0.0f, 6.0f}, {500.0f, 120.0f});
    UiText(label, "Wi-Fi settings", 58.0f, engine::Color::white());
    blocker->_content = content;
    blocker->btnOk = ok;
    // Everything visible hangs under the content, so this one switch hides the whole blocker at
    // start, and PanelNoInternet holds the same object to bring it back.
    content->SetActive(false);
}
} // namespace

void BuildServicesTemplate(engine::SceneObject& root) {
    root.AddComponent<RemoteConfigControl>();
    root.AddComponent<CloudServicesManager>();
    root.AddComponent<AnalyticsManager>();
    root.AddComponent<SocialSdkManager>();
    root.AddComponent<NotificationManager>();
    root.AddComponent<InAppReview>();
    auto* attribution = root.AddComponent<AttributionManager>();
    // Read once, while the template is being built, so the settings must be loaded by then.
    attribution->devKey = engine::ServiceSettings::Current().attributionDevKey;

    engine::SceneObject* warningCanvas = engine::SceneObject::Create("AdsWarningCanvas", &root);
    warningCanvas->AddComponent<engine::RectTransform>();
    warningCanvas->AddComponent<engine::Canvas>()->sortingOrder = 150;
    engine::SceneObject* strip = engine::SceneObject::Create("AdsWarning", warningCanvas);
    // The strip starts exactly where _posHide puts it, so it is out of view before AdsWarning
    // first moves it. Keep both on the same constant.
    UiRectAnchored(strip, {0.5f, 1.0f}, {kWarningHidden.x, kWarningHidden.y}, {760.0f, 130.0f});
    UiImage(strip, "sprites/ui/ad_warning_strip.svg");
    engine::SceneObject* label = engine::SceneObject::Create("Text", strip);
    UiRect(label, {50.0f, 2.0f}, {620.0f, 100.0f});
    auto* warning = strip->AddComponent<AdsWarning>();
    warning->_tmpContent = UiText(label, "", 52.0f, InkColor());
    warning->_posShow = kWarningShown;
    warning->_posHide = kWarningHidden;
    warning->_time = 0.3f;

    auto* ads = root.AddComponent<AdsManager>();
    ads->_adsWarning = warning;

    BuildNoInternet(root);

    engine::SceneObject* overlay = engine::SceneObject::Create("TestAds", &root);
    overlay->AddComponent<engine::RectTransform>();
    overlay->AddComponent<engine::TestAdOverlay>();
}

} // namespace app

#include "ServicesContent.h"

#include "UiBuild.h"
#include "engine/core/SceneObject.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TestAdOverlay.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "services/AdsWarning.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionManager.h"
#include "services/RemoteConfigControl.h"

namespace app {

namespace {
// The warning strip hangs below the top bar of the menus while it shows, above the screen while not.
constexpr engine::Vector3 kWarningShown{0.0f, -300.0f, 0.0f};
constexpr engine::Vector3 kWarningHidden{0.0f, 160.0f, 0.0f};
} // namespace

void BuildServicesTemplate(engine::SceneObject& root) {
    root.AddComponent<RemoteConfigControl>();
    root.AddComponent<AnalyticsManager>();
    auto* attribution = root.AddComponent<AttributionManager>();
    attribution->devKey = engine::ServiceSettings::Current().attributionDevKey;

    engine::SceneObject* warningCanvas = engine::SceneObject::Create("AdsWarningCanvas", &root);
    warningCanvas->AddComponent<engine::RectTransform>();
    warningCanvas->AddComponent<engine::Canvas>()->sortingOrder = 150;
    engine::SceneObject* strip = engine::SceneObject::Create("AdsWarning", warningCanvas);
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

    engine::SceneObject* overlay = engine::SceneObject::Create("TestAds", &root);
    overlay->AddComponent<engine::RectTransform>();
    overlay->AddComponent<engine::TestAdOverlay>();
}

} // namespace app

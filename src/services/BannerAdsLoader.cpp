/*
 * Ties the banner to this component's enabled state, doing nothing while no AdsManager exists.
 */
#include "services/BannerAdsLoader.h"

#include "services/AdsManager.h"

void BannerAdsLoader::OnEnable() {
    if (AdsManager* ads = AdsManager::instance()) ads->ShowBanner();
}

void BannerAdsLoader::OnDisable() {
    if (AdsManager* ads = AdsManager::instance()) ads->HideBanner();
}

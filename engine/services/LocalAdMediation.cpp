/*
 * Plays the part of an ad SDK inside the process: requests are recorded, and answers come as
 * ServiceQueue jobs whose outcome the switches decide. A full-screen ad goes from Load to ready,
 * then through Show to CloseShownAd, which raises hidden. shown_ holds the one ad on screen, so a
 * second Show meanwhile fails. The banner runs apart, with its own flags. Serial numbers let a
 * late job see that its ad or banner has been replaced.
 */
#include "engine/services/LocalAdMediation.h"

#include <thread>

#include "engine/core/Engine.h"
#include "engine/services/ServiceQueue.h"
#include "engine/services/ServiceRecord.h"
#include "engine/services/ServiceSettings.h"

namespace engine {

namespace {
constexpr const char* kNetwork = "Local Test Network";
constexpr double kTestRevenue = 0.0012;

void Record(const std::string& name, std::vector<std::pair<std::string, std::string>> fields = {}) {
    ServiceRecord::Add({"ads", name, std::move(fields)});
}
} // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return "INTER";
    case AdFormat::Rewarded:
        return "REWARDED";
    case AdFormat::Banner:
        return "BANNER";
    case AdFormat::MRec:
        return "MREC";
    }
    return "INTER";
}

// Returns a reference to a member, which queued jobs keep until they raise their event, so this
// object has to be alive when they run.
AdUnitEvents& LocalAdMediation::EventsOf(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return interstitial;
    case AdFormat::Rewarded:
        return rewarded;
    case AdFormat::Banner:
        return banner;
    case AdFormat::MRec:
        return mrec;
    }
    return interstitial;
}

AdInfo LocalAdMediation::InfoFor(AdFormat format, const std::string& unitId) const {
    AdInfo info;
    info.adUnitId = unitId;
    info.format = format;
    info.networkName = kNetwork;
    info.revenue = kTestRevenue;
    return info;
}

// Raises an event from the queue, or from a fresh thread when workerThread is set. The join holds
// the queue's job until the handlers have returned, so an event raised on a worker does not
// overlap with the queue's next job.
void LocalAdMediation::Deliver(double delay, std::function<void()> raise) {
    ServiceQueue::Attach();
    if (switches_.workerThread) {
        ServiceQueue::PostAfter(delay, [raise = std::move(raise)] {
            std::thread worker(raise);
            worker.join();
        });
    } else {
        ServiceQueue::PostAfter(delay, std::move(raise));
    }
}

void LocalAdMediation::SetSdkKey(const std::string& key) {
    sdkKey_ = key;
    // Only whether a key was given is recorded, not the key itself.
    Record("set_sdk_key", {{"set", key.empty() ? "no" : "yes"}});
}

void LocalAdMediation::Initialize() {
    Record("initialize");
    if (initialized_) {
        // An SDK that is initialised again reports it once more.
        Deliver(switches_.adsInitLatency, [this] { initialized.Raise(); });
        return;
    }
    // A call during a pending start adds no second answer.
    if (initializing_) return;
    initializing_ = true;
    ServiceQueue::Attach();
    ServiceQueue::PostAfter(switches_.adsInitLatency, [this] {
        initializing_ = false;
        // The switches and the key are read when the latency has passed, so changes made during
        // the wait count. A failure leaves a record but raises no event, and a later Initialize
        // can try again.
        if (!switches_.adsInitSucceeds || !switches_.networkReachable || sdkKey_.empty()) {
            Record("initialize_failed");
            return;
        }
        initialized_ = true;
        Record("initialized");
        Deliver(0.0, [this] { initialized.Raise(); });
    });
}

int LocalAdMediation::loadRequests(const std::string& unitId) const {
    auto it = units_.find(unitId);
    return it == units_.end() ? 0 : it->second.loads;
}

void LocalAdMediation::Load(AdFormat format, const std::string& unitId) {
    Unit& unit = units_[unitId];
    // Counted before the early return, so loadRequests also includes requests that start no new
    // load.
    unit.loads++;
    Record("load", {{"format", AdFormatName(format)}, {"ad_unit", unitId}});
    // A request for a unit that is already loading or ready gets no event of its own.
    if (unit.loading || unit.ready) return;
    unit.loading = true;
    // Held by reference so that the job sees the switch as it is when the answer is due. Formats
    // other than Rewarded share the interstitial switch.
    const AdFillSwitch& fill = format == AdFormat::Rewarded ? switches_.rewarded : switches_.interstitial;
    ServiceQueue::Attach();
    ServiceQueue::PostAfter(switches_.adsLoadLatency, [this, format, unitId, &fill] {
        Unit& u = units_[unitId];
        u.loading = false;
        AdUnitEvents& ev = EventsOf(format);
        if (!initialized_ || !switches_.networkReachable || !fill.fill) {
            // The first cause that holds names the error: not initialised, then no network, then
            // no fill. An uninitialised SDK without a network therefore reports -1, not -1009.
            AdError error{initialized_ ? (switches_.networkReachable ? 204 : -1009) : -1,
                          !initialized_ ? "SDK not initialized"
                                        : (switches_.networkReachable ? "No fill" : "No network connection")};
            Record("load_failed", {{"ad_unit", unitId}, {"error", error.message}});
            Deliver(0.0, [&ev, unitId, error] { ev.loadFailed.Raise(unitId, error); });
            return;
        }
        u.ready = true;
        Record("loaded", {{"ad_unit", unitId}});
        const AdInfo info = InfoFor(format, unitId);
        Deliver(0.0, [&ev, unitId, info] { ev.loaded.Raise(unitId, info); });
    });
}

bool LocalAdMediation::IsReady(const std::string& unitId) const {
    auto it = units_.find(unitId);
    return it != units_.end() && it->second.ready;
}

// With no ad on screen this is the interstitial delay.
double LocalAdMediation::closeDelay() const {
    return shown_ && shown_->format == AdFormat::Rewarded ? RewardedCloseDelay : InterstitialCloseDelay;
}

bool LocalAdMediation::CanClose() const {
    // The small tolerance lets an ad close at exactly its delay even if the conversion to seconds
    // rounds slightly below it.
    return shown_ && TicksToSeconds(Time::unscaledTicks() - shown_->shownAt) >= closeDelay() - 1e-9;
}

void LocalAdMediation::Show(AdFormat format, const std::string& unitId, const std::string& placement) {
    AdUnitEvents& ev = EventsOf(format);
    AdInfo info = InfoFor(format, unitId);
    Unit& unit = units_[unitId];
    const AdFillSwitch& fill = format == AdFormat::Rewarded ? switches_.rewarded : switches_.interstitial;
    Record("show", {{"format", AdFormatName(format)}, {"ad_unit", unitId}, {"placement", placement}});
    if (!unit.ready || shown_ || fill.showFails) {
        // A failed show also uses up the loaded ad, even when another ad being on screen was the
        // cause, so the unit must be loaded again.
        unit.ready = false;
        const AdError error{-23, shown_ ? "Another ad is showing" : "Ad failed to display"};
        Record("display_failed", {{"ad_unit", unitId}, {"error", error.message}});
        Deliver(0.0, [&ev, unitId, error, info] { ev.displayFailed.Raise(unitId, error, info); });
        return;
    }
    unit.ready = false;
    shown_ = ShownAd{format, unitId, placement, Time::unscaledTicks()};
    const int serial = ++showSerial_;
    Record("displayed", {{"format", AdFormatName(format)}, {"ad_unit", unitId}, {"placement", placement}});
    // Both events are raised in one job, so displayed handlers run before those for revenue.
    Deliver(0.0, [&ev, unitId, info] {
        ev.displayed.Raise(unitId, info);
        ev.revenuePaid.Raise(unitId, info);
    });
    // Headless runs (or a switched auto-close) close the ad by themselves.
    std::optional<double> autoClose = switches_.autoClose;
    // An explicit autoClose wins. The fallback is read after shown_ is set, so a rewarded ad gets
    // its own delay, the same one CanClose demands for a reward.
    if (!autoClose && Engine::Current() && Engine::Current()->headless()) autoClose = closeDelay();
    if (autoClose) {
        ServiceQueue::PostAfter(*autoClose, [this, serial] {
            // If ad 1 was closed by hand and ad 2 opened before this timer ends, the serial is 2
            // and not 1, so ad 2 stays open.
            if (shown_ && showSerial_ == serial) CloseShownAd();
        });
    }
}

void LocalAdMediation::CloseShownAd() {
    if (!shown_) return;
    const ShownAd ad = *shown_;
    // Must be asked before the reset, because CanClose is false with no ad shown. A rewarded ad
    // closed too early is hidden without a reward.
    const bool watched = CanClose();
    shown_.reset();
    AdUnitEvents& ev = EventsOf(ad.format);
    const AdInfo info = InfoFor(ad.format, ad.unitId);
    const std::string unitId = ad.unitId;
    if (ad.format == AdFormat::Rewarded && watched) {
        Record("reward", {{"ad_unit", unitId}});
        Deliver(0.0, [&ev, unitId, info] { ev.rewardReceived.Raise("coins", 1, info); });
    }
    Record("hidden", {{"ad_unit", unitId}});
    Deliver(0.0, [&ev, unitId, info] { ev.hidden.Raise(unitId, info); });
}

// A click leaves the ad open; hidden still comes from CloseShownAd.
void LocalAdMediation::ClickShownAd() {
    if (!shown_) return;
    AdUnitEvents& ev = EventsOf(shown_->format);
    const AdInfo info = InfoFor(shown_->format, shown_->unitId);
    const std::string unitId = shown_->unitId;
    Record("clicked", {{"ad_unit", unitId}});
    Deliver(0.0, [&ev, unitId, info] { ev.clicked.Raise(unitId, info); });
}

void LocalAdMediation::CreateBanner(const std::string& unitId) {
    bannerUnit_ = unitId;
    bannerCreated_ = true;
    bannerLoaded_ = false;
    const int serial = ++bannerSerial_;
    Record("banner_create", {{"ad_unit", unitId}});
    ServiceQueue::Attach();
    ServiceQueue::PostAfter(switches_.adsLoadLatency, [this, unitId, serial] {
        // A newer CreateBanner has taken over, so this answer is dropped without an event, and the
        // flags describe the latest banner only.
        if (serial != bannerSerial_) return;
        if (!initialized_ || !switches_.networkReachable || !switches_.banner.fill) {
            const AdError error{switches_.networkReachable ? 204 : -1009,
                                switches_.networkReachable ? "No fill" : "No network connection"};
            Record("banner_load_failed", {{"ad_unit", unitId}, {"error", error.message}});
            Deliver(0.0, [this, unitId, error] { banner.loadFailed.Raise(unitId, error); });
            return;
        }
        bannerLoaded_ = true;
        const AdInfo info = InfoFor(AdFormat::Banner, unitId);
        Record("banner_loaded", {{"ad_unit", unitId}});
        Deliver(0.0, [this, unitId, info] {
            banner.loaded.Raise(unitId, info);
            banner.revenuePaid.Raise(unitId, info);
        });
    });
}

void LocalAdMediation::SetBannerExtraParameter(const std::string& unitId, const std::string& key,
                                               const std::string& value) {
    Record("banner_extra", {{"ad_unit", unitId}, {key, value}});
}

void LocalAdMediation::SetBannerWidth(const std::string& unitId, float pixels) {
    // The cast drops the fraction: 320.7 is recorded as 320.
    Record("banner_width", {{"ad_unit", unitId}, {"width", std::to_string(static_cast<int>(pixels))}});
}

// Visibility is separate from loading: it can be set before the banner has loaded, and
// CreateBanner leaves it unchanged.
void LocalAdMediation::ShowBanner(const std::string& unitId) {
    bannerVisible_ = true;
    Record("banner_show", {{"ad_unit", unitId}});
}

void LocalAdMediation::HideBanner(const std::string& unitId) {
    bannerVisible_ = false;
    Record("banner_hide", {{"ad_unit", unitId}});
}

} // namespace engine

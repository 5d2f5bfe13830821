/*
 * Takes an app-open ad from load request to dismissal. Load waits out the latency, then hands its
 * completion either an ad object or an error text. The ad's Show claims the owner's single shown
 * slot, and CloseShownAd empties it. Events go out through Deliver, so handlers run from the queue
 * after the state has changed.
 */
#include "engine/services/LocalAppOpenAds.h"

#include <thread>

#include "engine/core/Engine.h"
#include "engine/services/ServiceQueue.h"
#include "engine/services/ServiceRecord.h"
#include "engine/services/ServiceSettings.h"

namespace engine {

class LocalAppOpenAd final : public AppOpenAd, public std::enable_shared_from_this<LocalAppOpenAd> {
public:
    LocalAppOpenAd(LocalAppOpenAds& owner, std::string unitId) : owner_(owner), unitId_(std::move(unitId)) {}
    const std::string& adUnitId() const override { return unitId_; }

    void Show() override {
        std::shared_ptr<LocalAppOpenAd> self = shared_from_this();
        ServiceRecord::Add({"app_open", "show", {{"ad_unit", unitId_}}});
        // An ad object can be presented once, and not while another holds the slot. A refused show
        // leaves used_ as it was, so an ad refused because of another can still be shown later.
        if (used_ || owner_.shown_ || owner_.switches_.appOpen.showFails) {
            ServiceRecord::Add({"app_open", "failed_to_present", {{"ad_unit", unitId_}}});
            owner_.Deliver(0.0, [self] { self->failedToPresent.Raise("Ad failed to present"); });
            return;
        }
        used_ = true;
        owner_.shown_ = self;
        owner_.shownAt_ = Time::unscaledTicks();
        // Ties the timer below to this showing. If showing 1 is closed early and showing 2 begins,
        // timer 1 finds serial 2 and leaves the newer ad open.
        const int serial = ++owner_.serial_;
        ServiceRecord::Add({"app_open", "presented", {{"ad_unit", unitId_}}});
        owner_.Deliver(0.0, [self] {
            self->presented.Raise();
            self->impressionRecorded.Raise();
            self->paid.Raise("USD", 1200);
        });
        std::optional<double> autoClose = owner_.switches_.autoClose;
        // A headless run has nobody to press the close button, so the ad closes itself after 2 s
        // unless the switches give another delay.
        if (!autoClose && Engine::Current() && Engine::Current()->headless())
            autoClose = LocalAppOpenAds::CloseDelay;
        if (autoClose) {
            LocalAppOpenAds* owner = &owner_;
            ServiceQueue::PostAfter(*autoClose, [owner, serial] {
                if (owner->shown_ && owner->serial_ == serial) owner->CloseShownAd();
            });
        }
    }

private:
    LocalAppOpenAds& owner_;
    std::string unitId_;
    bool used_ = false;
};

void LocalAppOpenAds::Deliver(double delay, std::function<void()> raise) {
    ServiceQueue::Attach();
    if (switches_.workerThread) {
        // The join holds the main loop until the handler returns: it runs on another thread, but
        // not alongside the loop.
        ServiceQueue::PostAfter(delay, [raise = std::move(raise)] {
            std::thread worker(raise);
            worker.join();
        });
    } else {
        ServiceQueue::PostAfter(delay, std::move(raise));
    }
}

void LocalAppOpenAds::Load(const std::string& unitId, LoadCompletion completion) {
    ++loads_;
    ServiceRecord::Add({"app_open", "load", {{"ad_unit", unitId}}});
    ServiceQueue::Attach();
    // Reachability and fill are read once the latency has passed, so switching them during the
    // wait still decides this load.
    ServiceQueue::PostAfter(switches_.adsLoadLatency, [this, unitId, completion = std::move(completion)] {
        if (!switches_.networkReachable || !switches_.appOpen.fill) {
            const std::string error = switches_.networkReachable ? "No fill" : "No network connection";
            ServiceRecord::Add({"app_open", "load_failed", {{"ad_unit", unitId}, {"error", error}}});
            // The error pointer refers to the lambda's own copy and is valid only during the
            // completion call.
            Deliver(0.0, [completion, error] {
                if (completion) completion(nullptr, &error);
            });
            return;
        }
        auto ad = std::make_shared<LocalAppOpenAd>(*this, unitId);
        ServiceRecord::Add({"app_open", "loaded", {{"ad_unit", unitId}}});
        Deliver(0.0, [completion, ad] {
            if (completion) completion(ad, nullptr);
        });
    });
}

bool LocalAppOpenAds::CanClose() const {
    // The small tolerance lets a reading that rounds to just under 2.0 s count as reached.
    return shown_ && TicksToSeconds(Time::unscaledTicks() - shownAt_) >= CloseDelay - 1e-9;
}

void LocalAppOpenAds::CloseShownAd() {
    if (!shown_) return;
    std::shared_ptr<AppOpenAd> ad = std::move(shown_);
    shown_.reset();
    ServiceRecord::Add({"app_open", "dismissed", {{"ad_unit", ad->adUnitId()}}});
    // The lambda shares ownership, keeping the ad alive until its dismissed handlers have run.
    Deliver(0.0, [ad] { ad->dismissed.Raise(); });
}

} // namespace engine

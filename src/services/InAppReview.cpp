/*
 * Turns two callback answers into one straight-line coroutine: each answer lands in a shared
 * optional that the routine waits on, and zero is the only value that lets it go on. Awake() keeps
 * a single instance alive across scenes, and StartRequestReview() runs the routine on it.
 */
#include "services/InAppReview.h"

#include <functional>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"

void InAppReview::Awake() {
    // A later copy removes its whole scene object and returns before touching instance_.
    if (instance_ && instance_.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void InAppReview::OnDestroy() {
    // A removed duplicate also gets here, and must not clear the reference to the instance that
    // stays.
    if (instance_.get() == this) instance_ = nullptr;
}

void InAppReview::StartRequestReview() {
    StartCoroutine(RequestReview());
}

engine::Routine InAppReview::RequestReview() {
    engine::IStoreReview& reviewManager = engine::Services::Review();
    // The answers are shared with the backend's callbacks, which may outlive this routine.
    auto request = std::make_shared<std::optional<int>>();
    auto launch = std::make_shared<std::optional<int>>();
    // An empty optional means no answer yet, so error code 0 still counts as an answer.
    std::function<bool()> requestDone = [request] { return request->has_value(); };
    std::function<bool()> launchDone = [launch] { return launch->has_value(); };
    reviewManager.RequestReviewFlow([request](int error) { *request = error; });
    co_await engine::Wait::Until(requestDone);
    if (**request != 0) {
        OpenStorePage();
    } else {
        playReviewInfo = **request;
        reviewManager.LaunchReviewFlow([launch](int error) { *launch = error; });
        co_await engine::Wait::Until(launchDone);
        playReviewInfo.reset();
        if (**launch != 0) OpenStorePage();
    }
}

void InAppReview::OpenStorePage() {
    // The identifier comes from the build settings; the message service refuses anything not of the
    // store link's form.
    engine::Services::Message().OpenLink("market://details?id=" +
                                         engine::ServiceSettings::Current().applicationId);
}

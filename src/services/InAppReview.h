#pragma once
// The store's in-app review, run on the services object for the whole process: request a review flow,
// launch it, and open the app's store page instead when either step fails.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class InAppReview : public engine::Behaviour {
    ENGINE_COMPONENT(InAppReview)
public:
    static InAppReview* I() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;

    void StartRequestReview();
    engine::Routine RequestReview();

    // Whether review information is held between a request and its launch.
    bool holdsReviewInfo() const { return playReviewInfo.has_value(); }

private:
    void OpenStorePage();
    // The review information of the request in flight (here: its request's error code, 0 for none).
    std::optional<int> playReviewInfo;
    static inline engine::Ref<InAppReview> instance_;
};

#pragma once
// The store's in-app review: request a review flow, then launch it; each ends later with an error code
// (0: no error).
#include <functional>

namespace engine {

class IStoreReview {
public:
    virtual ~IStoreReview() = default;
    virtual void RequestReviewFlow(std::function<void(int error)> done) = 0;
    virtual void LaunchReviewFlow(std::function<void(int error)> done) = 0;
};

} // namespace engine

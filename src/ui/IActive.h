#pragma once
// Something that can be shown and hidden with an optional action run when it is done.
#include <functional>

class IActive {
public:
    virtual ~IActive() = default;
    virtual void ActiveMe(std::function<void()> callBack = {}) = 0;
    virtual void DeActiveMe(std::function<void()> callBack = {}) = 0;
};

#pragma once
// The social SDK: initialised once per process with an "initialisation finished" callback and a
// "game hidden / shown" callback (it can cover the game with its own screens), then told that the app
// was activated.
#include <functional>

namespace engine {

class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> initDone, std::function<void(bool isGameShown)> onHideGame) = 0;
    virtual void ActivateApp() = 0;
};

} // namespace engine

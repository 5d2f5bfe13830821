#pragma once
// The haptics' place in the engine: owns the record of requests and the open game controllers, and
// gives the controller subsystem back when the engine goes. Made on first use by Haptics.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"

struct _SDL_GameController;

namespace engine {

class HapticsModule : public EngineModule {
public:
    HapticsModule();
    ~HapticsModule() override;

    void Play(HapticPreset preset);
    const std::vector<HapticPlay>& recorded() const { return recorded_; }
    void ClearRecorded() { recorded_.clear(); }

    bool StartControllers();
    bool controllersStarted() const { return subsystemStarted_; }
    int RumbleControllerCount();

private:
    // Opens controllers that appeared and closes those that went since the last look.
    void RefreshControllers();
    void CloseControllers();

    struct OpenController {
        std::int32_t instanceId;
        _SDL_GameController* handle;
    };
    std::vector<OpenController> controllers_;
    std::vector<HapticPlay> recorded_;
    bool subsystemStarted_ = false;
};

} // namespace engine

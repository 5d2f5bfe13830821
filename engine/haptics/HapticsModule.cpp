/*
 * Sends haptic pulses to the connected game controllers through SDL and logs each request in a
 * bounded list. The controller list is brought up to date at every pulse or count rather than by
 * events, so plugging and unplugging is noticed at the next use. Until StartControllers succeeds
 * the list stays empty, and Play still records, with zero controllers.
 */
#include "engine/haptics/HapticsModule.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

HapticsModule::HapticsModule() {
    // A windowed run is where a player may hold a controller. Headless runs stay off the device scan.
    if (Engine* engine = Engine::Current(); engine && !engine->headless()) StartControllers();
}

HapticsModule::~HapticsModule() {
    // The handles belong to the subsystem, so they are closed before it is given back.
    CloseControllers();
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool HapticsModule::StartControllers() {
    // SDL counts subsystem starts; a second start here would not be matched by the single quit in
    // the destructor.
    if (subsystemStarted_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogWarning(std::string("Haptics: game controllers are unavailable (") + SDL_GetError() +
                          "); haptic pulses are only recorded");
        return false;
    }
    subsystemStarted_ = true;
    return true;
}

void HapticsModule::RefreshControllers() {
    if (!subsystemStarted_) return;
    // Drop controllers that were unplugged.
    for (std::size_t i = controllers_.size(); i-- > 0;) {
        // Walking from the back keeps the indices still to be visited valid after an erase.
        if (!SDL_GameControllerGetAttached(controllers_[i].handle)) {
            SDL_GameControllerClose(controllers_[i].handle);
            controllers_.erase(controllers_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        if (!SDL_IsGameController(index)) continue;
        // A device index can shift as devices come and go, while the instance id stays with one
        // connection. Matching on it keeps a controller from being listed, and pulsed, twice.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        if (id < 0) continue;
        bool known = std::any_of(controllers_.begin(), controllers_.end(),
                                 [&](const OpenController& c) { return c.instanceId == id; });
        if (known) continue;
        // A controller that fails to open is left out and tried again at the next refresh.
        if (SDL_GameController* handle = SDL_GameControllerOpen(index)) controllers_.push_back({id, handle});
    }
}

void HapticsModule::CloseControllers() {
    for (const OpenController& c : controllers_)
        SDL_GameControllerClose(c.handle);
    controllers_.clear();
}

int HapticsModule::RumbleControllerCount() {
    RefreshControllers();
    int n = 0;
    for (const OpenController& c : controllers_)
        if (SDL_GameControllerHasRumble(c.handle)) ++n;
    return n;
}

void HapticsModule::Play(HapticPreset preset) {
    RefreshControllers();
    const RumblePattern pattern = Haptics::PatternOf(preset);
    int rumbled = 0;
    for (const OpenController& c : controllers_) {
        if (!SDL_GameControllerHasRumble(c.handle)) continue;
        // SDL returns 0 on success, so the count covers controllers that accepted the pulse.
        if (SDL_GameControllerRumble(c.handle, pattern.lowFrequency, pattern.highFrequency,
                                     pattern.durationMs) == 0)
            ++rumbled;
    }
    // Makes room first: with 256 entries the oldest goes, and the list never grows past the limit.
    if (recorded_.size() >= Haptics::RecordSize) recorded_.erase(recorded_.begin());
    recorded_.push_back({preset, Time::frameCount(), rumbled});
}

} // namespace engine

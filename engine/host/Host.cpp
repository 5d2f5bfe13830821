/*
 * Owns SDL, the window and the engine, and drives the frame loop. Init brings them up in order and
 * Run then calls RunFrame until it returns false, takes the optional screenshot, announces the
 * quit and saves the preferences. Each frame drains the SDL events, steps the engine once and, in
 * a window, sleeps off what is left of the frame's time. Events pass through the listeners, the
 * input and the renderer before the host reads them as pause, focus or quit. Shutdown takes
 * everything down in reverse and copes with an Init that stopped halfway.
 */
#include "engine/host/Host.h"

#include <SDL.h>

#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/UISystem.h"

namespace engine {

Host::Host(HostOptions options) : options_(std::move(options)) {}

Host::~Host() {
    Shutdown();
}

bool Host::Init() {
    if (!options_.dataDir.empty()) {
        // A data folder asked for that cannot be used would leave nothing saved: better not to start.
        std::string why;
        // Checked before SDL or the engine exists, so a refusal leaves nothing to undo.
        if (!DataFolder::CheckUsable(options_.dataDir, why)) {
            Debug::LogError("The data folder " + options_.dataDir + " cannot be used: " + why);
            return false;
        }
        DataFolder::SetOverride(options_.dataDir);
    }
    Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER;
    // A headless run asks for no video, sensor or controller support, so it needs no display.
    if (!options_.headless) flags |= SDL_INIT_VIDEO | SDL_INIT_SENSOR | SDL_INIT_GAMECONTROLLER;
    if (SDL_Init(flags) != 0) {
        Debug::LogError(std::string("Cannot start SDL: ") + SDL_GetError());
        return false;
    }
    // Set as soon as SDL is up, so that Shutdown quits it even if a later step fails.
    sdlStarted_ = true;
    engine_ = std::make_unique<Engine>();
    engine_->setHeadless(options_.headless);
    engine_->setFrameDelta(options_.frameDelta);
    if (options_.headless) {
        engine_->setClockMode(ClockMode::Fixed);
    } else {
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.width, options_.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Debug::LogError(std::string("Cannot open the game window: ") + SDL_GetError());
            return false;
        }
        engine_->setClockMode(ClockMode::RealTime);
    }
    // Platform modules join the frame loop before any scene object can ask for them.
    engine_->Module<AudioModule>();
    Renderer& renderer = engine_->Module<Renderer>();
    // The window is null in a headless run; the sizes from the options are passed in both cases.
    if (!renderer.Init(window_, options_.width, options_.height)) {
        Debug::LogError("Cannot start the renderer");
        return false;
    }
    engine_->Module<UISystem>();
    engine_->Module<InputModule>();
    // Comes after the renderer has started, because the input uses the screen height to turn SDL's
    // downward y into an upward one.
    Input::SetScreenSize(Screen::width(), Screen::height());
    if (!options_.headless) Input::OpenAccelerometer();
    // Only a starting value: RunFrame reads the rate again each frame, so the game can change it.
    Application::setTargetFrameRate(60);
    return true;
}

void Host::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    listeners_.push_back(std::move(listener));
}

void Host::HandleEvent(const SDL_Event& e) {
    // Listeners see even the events that the renderer consumes below. A listener must not add
    // another one from inside its call, since growing the vector would invalidate this loop.
    for (auto& l : listeners_)
        l(e);
    Input::HandleSdlEvent(e);
    Renderer* renderer = engine_->FindModule<Renderer>();
    // An event the renderer claims may have changed the screen size, so the input gets the new
    // one, and the event goes no further.
    if (renderer && renderer->HandleEvent(e)) {
        Input::SetScreenSize(Screen::width(), Screen::height());
        return;
    }
    switch (e.type) {
    case SDL_QUIT:
        // The events still queued are handled first; RunFrame checks the flag once the queue is
        // empty.
        running_ = false;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        engine_->SendApplicationPause(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        engine_->SendApplicationPause(false);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            // The flag pairs each pause with one resume. A window also reports being shown when it
            // first opens, which must not send a resume without a pause.
            if (!minimized_) {
                minimized_ = true;
                engine_->SendApplicationPause(true);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (minimized_) {
                minimized_ = false;
                engine_->SendApplicationPause(false);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine_->SendApplicationFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            engine_->SendApplicationFocus(false);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

bool Host::RunFrame() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(e);
    if (!running_ || engine_->quitRequested()) return false;
    if (options_.frames >= 0 && framesRun_ >= options_.frames) return false; // a limit of 0 runs none
    // Timing starts after the events, so the time spent on them is not taken off the wait.
    uint64_t frameStart = SDL_GetPerformanceCounter();
    engine_->Step();
    ++framesRun_;
    // Sizes of the pictures this frame measured for the first time go to the sprite cache.
    SpriteCache::Flush();
    // With a limit of 3, the third frame ends the run here, without a pacing delay after it.
    if (options_.frames >= 0 && framesRun_ >= options_.frames) return false;
    if (!options_.headless) {
        int fps = Application::targetFrameRate();
        if (fps > 0) {
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
            // At 60 frames a second the budget is 16.67 ms; a step of 6 ms leaves 10.67, cut to a
            // delay of 10 ms. Remainders of up to 1 ms are not slept.
            double wait = 1.0 / fps - spent;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    return !engine_->quitRequested();
}

int Host::Run() {
    if (!engine_) {
        Debug::LogError("Host::Run called before a successful Init");
        return 1;
    }
    // RunFrame returns false while this is unset, so it has to come before the loop.
    running_ = true;
    while (RunFrame()) {
    }
    int code = 0;
    if (!options_.screenshot.empty()) {
        Renderer* renderer = engine_->FindModule<Renderer>();
        if (framesRun_ == 0) {
            Debug::LogError("Screenshot failed: " + options_.screenshot + ": no frame was drawn");
            code = 1;
        } else if (!SaveScreenshot(options_.screenshot)) {
            code = 1;
        } else if (!options_.headless) {
            engine_->Step(); // a window's screenshot is taken while the next frame is drawn
            if (renderer && !renderer->lastScreenshotSaved()) code = 1;
        }
    }
    // The quit notice goes out before the save, so preferences changed by its handlers are written
    // too.
    engine_->SendApplicationQuit();
    Preferences::Save();
    return code;
}

bool Host::SaveScreenshot(const std::string& path) {
    Renderer* renderer = engine_ ? engine_->FindModule<Renderer>() : nullptr;
    if (!renderer || !renderer->initialised()) {
        Debug::LogError("Cannot save the screenshot '" + path + "': nothing renders");
        return false;
    }
    return renderer->SaveScreenshot(path);
}

void Host::Shutdown() {
    // The engine goes first because its modules still use the window and SDL. The cleared pointer
    // and flag make a second call do nothing.
    engine_.reset();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
}

} // namespace engine

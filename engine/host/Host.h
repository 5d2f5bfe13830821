#pragma once
// Runs the engine: headless with a fixed frame delta (tests, benchmarks, CI) or in a desktop window in
// real time. Maps the window's events to the application's pause, focus and quit.
#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace engine {

class Engine;

struct HostOptions {
    bool headless = false;
    int frames = -1;        // quit after this many frames (-1: run until closed)
    std::string screenshot; // PNG of the last frame
    std::string dataDir;    // where saves and preferences go (empty: the per-user folder)
    int width = 540;
    int height = 960;
    std::string title = "Brimful";
    double frameDelta = 1.0 / 60.0; // headless frames
};

class Host {
public:
    explicit Host(HostOptions options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Starts SDL, the window (unless headless) and the engine with its platform modules.
    bool Init();
    // Runs frames until quit, the frame limit, or a closed window. Returns the process exit code.
    int Run();
    // One frame: events, then the engine's frame. Returns false once the host should stop.
    bool RunFrame();

    Engine& engine() { return *engine_; }
    SDL_Window* window() const { return window_; }
    const HostOptions& options() const { return options_; }
    int framesRun() const { return framesRun_; }
    // Called for every SDL event before the host handles it.
    void AddEventListener(std::function<void(const SDL_Event&)> listener);
    // Writes a PNG of the last rendered frame; false (logged) when nothing renders.
    bool SaveScreenshot(const std::string& path);

private:
    void HandleEvent(const SDL_Event& e);
    void Shutdown();
    HostOptions options_;
    std::unique_ptr<Engine> engine_;
    SDL_Window* window_ = nullptr;
    bool sdlStarted_ = false;
    bool running_ = false;
    bool minimized_ = false;
    int framesRun_ = 0;
    std::vector<std::function<void(const SDL_Event&)>> listeners_;
};

} // namespace engine

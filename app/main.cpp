// Brimful: the game's entry point.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "GameContent.h"
#include "debug/FPSDisplay.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/host/Host.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/SpriteCache.h"

// Exits with 2 for a bad argument, data folder or scene name, with 1 when the host or the first
// scene fails to start, and otherwise with the code the host's run returns.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::CommandLine cl = app::ParseCommandLine(args);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "brimful: %s\n%s", cl.error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (cl.help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }

    // Checked before the host is given the folder, so an unusable one ends the run with its reason
    // on stderr.
    if (!cl.dataDir.empty()) {
        std::string why;
        if (!engine::DataFolder::CheckUsable(cl.dataDir, why)) {
            std::fprintf(stderr, "brimful: --data-dir '%s' cannot be used: %s\n", cl.dataDir.c_str(),
                         why.c_str());
            return 2;
        }
    }

    engine::HostOptions options;
    options.headless = cl.headless;
    options.frames = cl.frames;
    options.screenshot = cl.screenshot;
    options.dataDir = cl.dataDir;
    engine::Host host(options);
    if (!host.Init()) return 1;

    // F1 switches the development overlay on and off in any scene.
    host.AddEventListener([](const SDL_Event& e) {
        // Holding the key down sends repeated key events; skipping them makes one press one
        // toggle.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && !e.key.repeat)
            FPSDisplay::ToggleOverlay();
    });
    // The pictures' sizes and rasters from earlier runs: a start does not rasterise them all again.
    engine::SpriteCache::Open(engine::DataFolder::PathOf(engine::SpriteCache::FolderName));
    // The sprite cache is already open here, ahead of the content and the first scene that may
    // load pictures.
    app::RegisterGameContent();
    std::string first = app::FirstScene();
    if (!cl.scene.empty()) {
        if (!app::IsDevScene(cl.scene)) {
            std::string names;
            // Each name brings its own leading space, so names a and b print as "known: a b"; the
            // text for an empty list starts with a space for the same reason.
            for (const std::string& n : app::DevSceneNames())
                names += " " + n;
            std::fprintf(stderr, "brimful: no development scene is named '%s' (known:%s)\n", cl.scene.c_str(),
                         names.empty() ? " none yet" : names.c_str());
            return 2;
        }
        // Only a name that passed the check replaces the game's own first scene.
        first = cl.scene;
    }
    if (!engine::SceneManager::LoadScene(first, engine::LoadSceneMode::Single)) return 1;
    if (cl.overlay) FPSDisplay::ToggleOverlay();
    // The code is held so that the cache can close before main returns; the host, a local, is
    // destroyed only after that.
    const int code = host.Run();
    engine::SpriteCache::Close();
    return code;
}

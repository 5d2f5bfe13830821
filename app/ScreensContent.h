#pragma once
// The gameplay scene's screens: the panel manager with the home screen, the recipe list, the in-game
// screen, the settings screen and the rating stand-in, and the game loop wired to its channels.
namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace app {

struct GameplayRig;

struct ScreensRig {
    // Where the in-game screen keeps the colour-button pager (hidden with the interface).
    engine::SceneObject* pagerSlot = nullptr;
    // The in-game screen's object, for builders that add to it.
    engine::SceneObject* inGame = nullptr;
};

ScreensRig BuildScreens(engine::Scene& scene, GameplayRig& rig);

} // namespace app

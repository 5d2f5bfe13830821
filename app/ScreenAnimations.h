#pragma once
// The screens' entrances and exits: which elements of each panel slide, pop or fade, and how far.
//
// Every element tweens for its own duration and no longer (no delays), so a panel's timing, the longest
// of its elements, covers all of its movement: when a panel switches itself off, every one of its
// elements has arrived. Staggered arrivals come from staggered durations. Exits play the same tweens
// backwards; a fade has no exit (its image leaves with its panel).
//
// Screens that follow one another push each other along: the home screen leaves to the left while the
// recipe list comes in from the right, and back again the other way, so the screen coming in is never
// hidden under the one going out (the home screen is drawn over the list).
namespace engine {
class SceneObject;
}

namespace app {

// The longest entrance or exit of any panel, in seconds.
inline constexpr float kPanelAnimSeconds = 0.3f;
// One page of the recipe list sliding in or out.
inline constexpr float kPageTurnSeconds = 0.25f;

// Gives the panels below the UI manager's object (as BuildScreens lays them out) their element
// animations, and the recipe list's pages their slides. Elements it cannot find are left still.
void AnimateScreens(engine::SceneObject* managerObject);

} // namespace app

#pragma once
// The services development scene ("services"): the services object started as the game starts it, and
// a board with the live state of every service on it.
namespace engine {
class Scene;
}

namespace app {

inline constexpr const char* kServicesDevSceneName = "services";

void BuildServicesDevScene(engine::Scene& scene);
void RegisterServicesDevScene();

} // namespace app

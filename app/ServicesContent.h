#pragma once
// The services object's content: the player services and what the local service backends draw.
namespace engine {
class SceneObject;
}

namespace app {

// Fills the "Services" template: analytics, attribution, remote values, the ads service with its loop-ad
// warning strip, and the test ad overlay.
void BuildServicesTemplate(engine::SceneObject& root);

} // namespace app

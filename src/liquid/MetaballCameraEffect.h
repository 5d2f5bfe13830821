#pragma once
// A full-screen alternative to the effect quad: after its camera renders the drops, the background
// camera's picture is copied into the output and the drops' image is drawn over it through the cut-out
// material (whose blend decides how the liquid combines with the background).
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace engine {
class Material;
class RenderTexture;
} // namespace engine

namespace Brimflow {

class MetaballCameraEffect : public engine::Behaviour, public engine::ImageEffect {
    ENGINE_COMPONENT(MetaballCameraEffect)
public:
    MetaballCameraEffect() { DisableFrameCallbacks(); }

    std::shared_ptr<engine::Material> cutOutMaterial;
    engine::Ref<engine::Camera> bgCamera;
    std::shared_ptr<engine::RenderTexture> bgTargetTexture;
    std::shared_ptr<engine::RenderTexture> buffer;

    // Runs the enable step again.
    void Restart() { OnEnable(); }

    void OnEnable() override;
    void Start() override;
    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;
};

} // namespace Brimflow

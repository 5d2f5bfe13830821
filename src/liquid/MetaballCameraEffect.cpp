/*
 * Composes the final picture from a background texture and the camera's own image. OnEnable
 * creates the texture at the current screen size and hands it to the background camera, and
 * OnRenderImage reads it back.
 */
#include "liquid/MetaballCameraEffect.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"

using namespace engine;

namespace Brimflow {

void MetaballCameraEffect::OnEnable() {
    const int w = Screen::width(), h = Screen::height();
    if (w <= 0 || h <= 0) return;
    bgTargetTexture = std::make_shared<RenderTexture>(w, h, 16);
    if (Camera* c = bgCamera.get()) c->targetTexture = bgTargetTexture;
}

void MetaballCameraEffect::Start() {
    if (!cutOutMaterial || !cutOutMaterial->shader || !cutOutMaterial->shader->isSupported())
        setEnabled(false);
}

void MetaballCameraEffect::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    // The background must go first, because the material pass draws over what is already in
    // destination.
    if (bgTargetTexture) Graphics::Blit(*bgTargetTexture, destination);
    if (cutOutMaterial) Graphics::Blit(source, destination, *cutOutMaterial);
}

} // namespace Brimflow

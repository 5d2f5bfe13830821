#pragma once
// An orthographic camera. It looks along its forward axis (+z) and sees a box of height
// 2 x orthographicSize and width aspect x that, centred on its position.
//
// Screen points are pixels of the camera's target with the origin at the bottom left (z = distance in
// front of the camera); viewport points run 0..1 over the camera's own rect.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A component on a camera's object that post-processes what the camera rendered. `source` holds the
// camera's image; write the result into `destination` (it starts transparent), e.g. with Graphics::Blit.
class ImageEffect {
public:
    virtual ~ImageEffect() = default;
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
};

class Camera : public Behaviour {
    ENGINE_COMPONENT(Camera)
public:
    using ImageStep = std::function<void(RenderTexture& source, RenderTexture& destination)>;

    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

    bool orthographic = true; // only orthographic projection is drawn
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    // Normalised viewport on the target (0,0,1,1 = all of it).
    Rect rect{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> targetTexture;
    // Stored for the game; a camera with a target texture always renders into it.
    bool forceIntoRenderTexture = false;

    // Width over height; follows the pixel rect unless set.
    float aspect() const;
    void setAspect(float a) { aspect_ = a; }
    void ResetAspect() { aspect_ = 0.0f; }

    // Area on the target in pixels (origin bottom left).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Size of what the camera renders into (its target texture or the screen).
    Vector2Int targetSize() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
    // World area seen (for an unrotated camera; a rotated one gives the box around its view).
    Rect worldViewRect() const;

    // Post-image steps run in order after the camera has rendered, after the ImageEffect components on
    // its object. Returns an id for RemoveImageStep.
    int AddImageStep(ImageStep step);
    void RemoveImageStep(int id);
    bool hasImageSteps() const;
    const std::vector<std::pair<int, ImageStep>>& imageSteps() const { return steps_; }

    // The enabled camera tagged "MainCamera" (the first enabled), or null.
    static Camera* main();
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();
    // The camera rendering right now (null outside rendering).
    static Camera* current();

private:
    float aspect_ = 0.0f;
    std::vector<std::pair<int, ImageStep>> steps_;
    int nextStepId_ = 1;
};

} // namespace engine

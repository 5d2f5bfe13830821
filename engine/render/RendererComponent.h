#pragma once
// What every drawn component shares: sorting (layer, then order, then distance from the camera),
// bounds, visibility and a material.
//
// isVisible tells whether any camera drew (or, without a device, would have drawn) the renderer in the
// last render pass. Components on the same object that derive from VisibilityListener hear when that
// changes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Material;
struct DrawContext;

class VisibilityListener {
public:
    virtual ~VisibilityListener() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

class RendererComponent : public Behaviour {
public:
    RendererComponent() = default;
    RendererComponent(const RendererComponent& other);
    ~RendererComponent() override;
    void OnEnable() final;
    void OnDisable() final;

    int sortingOrder = 0;
    int sortingLayerID() const { return sortingLayerID_; }
    void setSortingLayerID(int id);
    std::string sortingLayerName() const;
    // An unknown name logs a warning and keeps the layer.
    void setSortingLayerName(std::string_view name);

    bool isVisible() const;
    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;

    // The material shared with other renderers, and this renderer's own copy of it (made on first use).
    std::shared_ptr<Material> sharedMaterial;
    Material* material();

    // --- used by the renderer module
    // Once per render pass before any camera draws (trails take their position here).
    virtual void PrepareFrame() {}
    virtual void Draw(const DrawContext& ctx) = 0;
    uint64_t sequence() const { return sequence_; }
    void MarkSeen(int64_t pass) { seenPass_ = pass; }
    // After a pass: delivers visibility changes to listeners on the object.
    void FinishPass(int64_t pass);

private:
    std::vector<VisibilityListener*> Listeners() const;
    int sortingLayerID_ = 0;
    uint64_t sequence_ = 0;
    int64_t seenPass_ = -1;
    bool wasVisible_ = false;
    bool ownMaterial_ = false;
};

} // namespace engine

/*
 * Keeps the registry's list of enabled renderers and turns per-pass visibility into listener
 * calls. Enabling adds a renderer to the list; disabling or destroying takes it out. A pass number
 * in seenPass_ marks the last pass that saw the renderer, and FinishPass compares it with the pass
 * just ended to find changes. Sorting layer and material are kept here too.
 */
#include "engine/render/RendererComponent.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SortingLayer.h"

namespace engine {

RendererComponent::RendererComponent(const RendererComponent& o)
    : Behaviour(o), sortingOrder(o.sortingOrder), sharedMaterial(o.sharedMaterial),
      sortingLayerID_(o.sortingLayerID_) {
    // A copied renderer shares the material; its own copy is made again on first use.
}

RendererComponent::~RendererComponent() {
    EraseValue(Registry().renderers, this);
}

void RendererComponent::OnEnable() {
    auto& list = Registry().renderers;
    if (std::find(list.begin(), list.end(), this) == list.end()) {
        list.push_back(this);
        // Taken only on a real insertion, so a repeated enable keeps its number, while disabling
        // and enabling again gives a later one.
        sequence_ = Registry().nextSequence++;
    }
}

void RendererComponent::OnDisable() {
    EraseValue(Registry().renderers, this);
    if (wasVisible_) {
        // Cleared before the listeners run, so a nested disable doesn't tell them twice.
        wasVisible_ = false;
        seenPass_ = -1;
        for (VisibilityListener* l : Listeners())
            l->OnBecameInvisible();
    }
}

void RendererComponent::setSortingLayerID(int id) {
    if (!SortingLayer::IsValid(id)) {
        Debug::LogWarning("Unknown sorting layer id: " + std::to_string(id));
        return;
    }
    sortingLayerID_ = id;
}

std::string RendererComponent::sortingLayerName() const {
    return SortingLayer::IDToName(sortingLayerID_);
}

void RendererComponent::setSortingLayerName(std::string_view name) {
    int id = SortingLayer::NameToID(name);
    // A negative id means no layer has that name; the current layer then stays.
    if (id < 0) {
        Debug::LogWarning("Unknown sorting layer: " + std::string(name));
        return;
    }
    sortingLayerID_ = id;
}

bool RendererComponent::isVisible() const {
    return seenPass_ >= 0 && seenPass_ == Registry().renderCount && isActiveAndEnabled();
}

Material* RendererComponent::material() {
    if (!ownMaterial_) {
        // Cloned once, so changes through the result leave other sharers of the material alone;
        // with none set, a default one is made.
        sharedMaterial =
            sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        ownMaterial_ = true;
    }
    return sharedMaterial.get();
}

void RendererComponent::FinishPass(int64_t pass) {
    // Seen in pass 7 but not in 8: FinishPass(8) finds 7, and listeners hear of the loss once.
    bool now = seenPass_ == pass;
    if (now == wasVisible_) return;
    wasVisible_ = now;
    for (VisibilityListener* l : Listeners()) {
        if (now)
            l->OnBecameVisible();
        else
            l->OnBecameInvisible();
    }
}

// Collected first: a listener may add or remove components while it is told.
std::vector<VisibilityListener*> RendererComponent::Listeners() const {
    std::vector<VisibilityListener*> out;
    if (SceneObject* o = gameObject())
        for (const auto& c : o->components())
            if (auto* l = dynamic_cast<VisibilityListener*>(c.get()); l && !c->destroyed()) out.push_back(l);
    return out;
}

} // namespace engine

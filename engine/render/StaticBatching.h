#pragma once
// Static batching: marks the renderers below an object as part of a static batch, so that tools and
// tests can tell them apart.
//
// It merges nothing. A sprite here is rasterised from its SVG at the size it is drawn and kept as one
// texture of its own, and the software and SDL paths draw a sprite as one blit: one mesh per texture
// would hold one quad each and draw exactly as before. So Combine only records the renderers as part of
// a static batch and answers how many it marked.
#include "engine/core/Engine.h"

namespace engine {

class RendererComponent;
class SceneObject;

class StaticBatchingUtility {
public:
    // Every renderer on `root` and below it, inactive ones included. Answers how many were newly marked.
    static int Combine(SceneObject* root);
    static bool IsPartOfStaticBatch(const RendererComponent* renderer);
    static int StaticRendererCount();
};

} // namespace engine

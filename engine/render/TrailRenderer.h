#pragma once
// A ribbon behind a moving object: points are dropped as the object moves and fade out after `time`
// seconds of game time. The newest end is startWidth/startColor, the oldest endWidth/endColor.
#include <deque>

#include "engine/render/RendererComponent.h"

namespace engine {

class TrailRenderer : public RendererComponent {
    ENGINE_COMPONENT(TrailRenderer)
public:
    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    float minVertexDistance = 0.1f;
    bool emitting = true;

    // Removes every point.
    void Clear();
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;
    void AddPosition(Vector3 p);

    Bounds bounds() const override;
    void PrepareFrame() override;
    void Draw(const DrawContext& ctx) override;

private:
    struct Point {
        Vector3 position;
        double time;
    };
    std::deque<Point> points_;
    Vector3 head_{};
    bool hasHead_ = false;
    Vector3 lastAdded_{};
    bool hasLastAdded_ = false;
};

} // namespace engine

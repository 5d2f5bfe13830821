#pragma once
// Puts an emitter's liquid in place at the start instead of pouring it: lays a square grid of points two
// drop radii apart over a 2D collider's bounding box, keeps the points inside the collider's outline
// (box, circle or polygon; outside it when Masked) and puts one pooled drop of the emitter on each.
//
// The grid is worked out on the first frame with a collider and again whenever the collider is replaced
// (then the drops are placed); the emitter on the same object also calls Fill() 0.25 s after its start
// when it does not pour by itself.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class BoxCollider2D;
class CircleCollider2D;
class PolygonCollider2D;
} // namespace engine

namespace Brimflow {

class Brimflow_Spawner;

class ColliderFiller : public engine::Behaviour {
    ENGINE_COMPONENT(ColliderFiller)
public:
    // --- settings (public, set with the scene)
    engine::Ref<engine::Collider2D> collider;
    engine::Ref<Brimflow_Spawner> brimflow_Spawner;
    float radius = 1.0f;
    int circleDetailPoints = 10;
    bool autoRefresh = false; // an editing switch; nothing at run time reads it
    std::optional<std::vector<engine::Vector3>> pointsInside;
    std::optional<std::vector<engine::Vector3>> pointsOutside;
    bool Masked = false;

    const std::optional<std::vector<engine::Vector3>>& PointsInside() const { return pointsInside; }
    const std::optional<std::vector<engine::Vector3>>& PointsOutside() const { return pointsOutside; }
    int InsidePointsCount() const { return pointsInside ? static_cast<int>(pointsInside->size()) : 0; }
    int OutsidePointsCount() const { return pointsOutside ? static_cast<int>(pointsOutside->size()) : 0; }
    // The world radius of a drop's collider when an emitter is set (size x ColliderSize), else radius.
    float Radius() const;

    void Refresh();
    void Fill();
    void Clear();

    void GetPointsInCollider(engine::Collider2D* collider, float r,
                             std::optional<std::vector<engine::Vector3>>& _pointsInside,
                             std::optional<std::vector<engine::Vector3>>& _pointsOutside, float zPos,
                             bool masked);
    void FillByGrid(engine::Collider2D* collider, float r, const std::function<void(engine::Vector3)>& action,
                    float zPos);

    static std::vector<engine::Vector2> GetBoxPoints(const engine::BoxCollider2D* box);
    static std::vector<engine::Vector2> GetCirclePoints(const engine::CircleCollider2D* circle, int count);
    static std::vector<engine::Vector2> GetPolygonPoints(const engine::PolygonCollider2D* polygon);
    static bool IsPointInPolygon(engine::Vector2 point, const std::vector<engine::Vector2>& polygon,
                                 bool masked);

    // Grids larger than this are refused (a collider thousands of drops wide would stall the frame).
    static constexpr long long MaxGridPoints = 1'000'000;

    void Update() override;

private:
    engine::Ref<engine::Collider2D> _lastCollider;
};

} // namespace Brimflow

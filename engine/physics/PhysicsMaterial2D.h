#pragma once
// Surface properties shared by colliders and rigid bodies: friction and bounciness.
// Loadable as a data asset: {"type": "PhysicsMaterial2D", "name": "Liquid", "friction": 0, "bounciness": 0}
#include <cstdint>

#include "engine/core/DataAsset.h"

namespace engine {

class PhysicsMaterial2D : public DataAsset {
    ENGINE_ASSET(PhysicsMaterial2D)
public:
    PhysicsMaterial2D() = default;
    PhysicsMaterial2D(float friction, float bounciness) : friction_(friction), bounciness_(bounciness) {}

    float friction() const { return friction_; }
    // Negative or non-finite values are refused with an error.
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);

    void Read(AssetReader& reader) override;

    // Makes "PhysicsMaterial2D" loadable from asset files (the host calls it before loading assets).
    static void RegisterAssetType();

    // Bumped by every change of any material; the physics step re-applies materials when it moves.
    static uint64_t Revision();

    // What a collider uses when neither it nor its rigid body names a material.
    static constexpr float kDefaultFriction = 0.4f;
    static constexpr float kDefaultBounciness = 0.0f;

private:
    float friction_ = kDefaultFriction;
    float bounciness_ = kDefaultBounciness;
};

} // namespace engine

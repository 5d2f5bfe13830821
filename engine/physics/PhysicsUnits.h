#pragma once
// The one place where world units meet Box2D units.
//
// Box2D 2.4 compiles its tolerances in (linear slop 0.005, broad-phase margin 0.1, at most 2 units of
// travel per step, at most 8 polygon vertices) and is tuned for bodies of about 0.1 to 10 units. The
// liquid's drops are about 0.05 world units across; taken as they are, each drop's fattened broad-phase
// box overlaps some 24 neighbours and the solver works on slop-sized overlaps. Every length that crosses
// into Box2D is therefore multiplied by one factor: a drop of radius 0.05 becomes 0.4 physics units.
//
// The factor is a power of two, so multiplying and dividing by it is exact in floating point: a position
// or velocity written through the API reads back as the same float.
//
// Consequences, in world units: the slop is 0.000625, and Box2D's travel cap of 2 physics units per step
// limits speeds to 0.25 units per step (12.5 units/s at the default 0.02 s step). Drops have no
// continuous collision, so that cap is what keeps them in: a drop that gets past the middle of a wall
// in one step is pushed out on the far side. Half a wall's thickness must therefore exceed 0.25 plus
// whatever the wall itself travels in a step: walls 0.6 thick or more for a still glass, 1 unit for one
// that is shaken about (measured by bench_physics).
#include <box2d/b2_math.h>

#include "engine/core/Math.h"

namespace engine::physics2d {

inline constexpr float kUnitsPerWorldUnit = 8.0f;
inline constexpr float kWorldUnitsPerUnit = 1.0f / kUnitsPerWorldUnit;

inline b2Vec2 ToPhysics(Vector2 v) {
    return {v.x * kUnitsPerWorldUnit, v.y * kUnitsPerWorldUnit};
}
inline float ToPhysics(float length) {
    return length * kUnitsPerWorldUnit;
}
inline Vector2 ToWorld(b2Vec2 v) {
    return {v.x * kWorldUnitsPerUnit, v.y * kWorldUnitsPerUnit};
}
inline float ToWorld(float length) {
    return length * kWorldUnitsPerUnit;
}
// Mass stays the same on both sides (densities are divided by the factor squared), so forces and
// impulses scale like lengths and torques and inertias like lengths squared.
inline float AreaToPhysics(float area) {
    return area * kUnitsPerWorldUnit * kUnitsPerWorldUnit;
}
inline float AreaToWorld(float area) {
    return area * kWorldUnitsPerUnit * kWorldUnitsPerUnit;
}

} // namespace engine::physics2d

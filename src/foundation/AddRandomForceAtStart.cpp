/*
 * Picks each axis at random between the two corners and normalises the result, so the corners set
 * only the direction and _forceValue the strength. Awake fetches the body that Start pushes.
 */
#include "foundation/AddRandomForceAtStart.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {
// Orders the bounds, so either corner may hold the larger value on an axis.
float Between(float a, float b) {
    return Random::Range(std::min(a, b), std::max(a, b));
}
} // namespace

void AddRandomForceAtStart::Awake() {
    _rigidbody = GetComponent<Rigidbody>();
}

void AddRandomForceAtStart::Start() {
    Vector3 dir{Between(_dirRandom1.x, _dirRandom2.x), Between(_dirRandom1.y, _dirRandom2.y),
                Between(_dirRandom1.z, _dirRandom2.z)};
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    // A near-zero pick gives no push instead of a division by zero.
    dir = len > 1e-5f ? dir * (1.0f / len) : Vector3{};
    if (Rigidbody* rb = _rigidbody.get()) rb->AddForce(dir * _forceValue, ForceMode::Force);
}

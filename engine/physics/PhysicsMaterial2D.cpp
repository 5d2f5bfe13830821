/*
 * Keeps a material's friction and bounciness finite and not negative, whether set by code or read
 * from an asset. Read goes through the setters, so both routes advance one shared revision counter
 * when a value really changes.
 */
#include "engine/physics/PhysicsMaterial2D.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

namespace {
// Shared by all materials: a new number tells that some material changed, not which one.
uint64_t g_revision = 1;

bool Valid(float v, const char* what, const std::string& name) {
    if (std::isfinite(v) && v >= 0.0f) return true;
    Debug::LogError(std::string("PhysicsMaterial2D '") + name + "': " + what +
                    " must be a finite value of 0 or more; keeping the previous value");
    return false;
}
} // namespace

void PhysicsMaterial2D::setFriction(float friction) {
    // An equal value returns early and leaves the revision alone. NaN equals nothing, so it always
    // gets as far as Valid.
    if (friction == friction_ || !Valid(friction, "friction", name())) return;
    friction_ = friction;
    ++g_revision;
}

void PhysicsMaterial2D::setBounciness(float bounciness) {
    if (bounciness == bounciness_ || !Valid(bounciness, "bounciness", name())) return;
    bounciness_ = bounciness;
    ++g_revision;
}

void PhysicsMaterial2D::Read(AssetReader& reader) {
    float v = friction_;
    if (reader.Read("friction", v)) {
        // Tested ahead of the setter so that a bad value is reported through the reader, against
        // its field.
        if (std::isfinite(v) && v >= 0.0f)
            setFriction(v);
        else
            reader.Error("friction", "must be 0 or more");
    }
    // Reloaded so that the friction just read cannot carry over into bounciness.
    v = bounciness_;
    if (reader.Read("bounciness", v)) {
        if (std::isfinite(v) && v >= 0.0f)
            setBounciness(v);
        else
            reader.Error("bounciness", "must be 0 or more");
    }
}

void PhysicsMaterial2D::RegisterAssetType() {
    // The test makes repeated calls harmless.
    if (!Assets::IsTypeRegistered("PhysicsMaterial2D"))
        Assets::RegisterType<PhysicsMaterial2D>("PhysicsMaterial2D");
}

uint64_t PhysicsMaterial2D::Revision() {
    return g_revision;
}

} // namespace engine

/*
 * Keeps a node's local position, rotation and scale and derives its world values on demand. The
 * local setters store a new value and call MarkDirty, which flags the cached world matrix here and
 * below; localToWorldMatrix rebuilds it on the next read. World setters convert their argument
 * into the parent's space and go through the local setters. World rotation and lossy scale are
 * multiplied up the parent chain at each call, without a cache. The hierarchy calls go to the
 * owning scene object and fall back to null, zero, false or nothing when there is none.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace engine {

// Only the three local values are taken over; the cache, the change flag and the counter start
// from their defaults, so the copy builds its own matrix on first read.
Transform::Transform(const Transform& other)
    : Component(other), localPosition_(other.localPosition_), localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::MarkDirty() {
    // Counted before the early return, so a second change to an already dirty transform still
    // shows.
    ++changes_;
    hasChanged_ = true;
    if (worldDirty_) return; // descendants of a dirty transform are dirty already
    worldDirty_ = true;
    if (SceneObject* o = gameObject())
        for (const auto& c : o->children())
            c->transform()->MarkDirty();
}

void Transform::setLocalPosition(Vector3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    MarkDirty();
}

void Transform::setLocalRotation(Quaternion q) {
    if (q == localRotation_) return;
    localRotation_ = q;
    MarkDirty();
}

void Transform::setLocalScale(Vector3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        Transform* p = parent();
        // Asking the parent first leaves the ancestors clean whenever this one is, and the early
        // return in MarkDirty relies on that.
        world_ = p ? p->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

void Transform::setPosition(Vector3 p) {
    Transform* parentT = parent();
    // With an unrotated, unscaled parent at x = 10, a world x of 12 is stored as local x = 2.
    setLocalPosition(parentT ? parentT->worldToLocalMatrix().MultiplyPoint(p) : p);
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quaternion q) {
    Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left; normalizing
    // keeps rounding error from building up.
    setLocalRotation(p ? (p->rotation().inverse() * q).normalized() : q);
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    setRotation(q);
    setPosition(p);
}

Transform* Transform::parent() const {
    SceneObject* o = gameObject();
    return (o && o->parent()) ? o->parent()->transform() : nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (SceneObject* o = gameObject()) o->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
    return gameObject() ? gameObject()->childCount() : 0;
}

Transform* Transform::GetChild(int index) const {
    SceneObject* c = gameObject() ? gameObject()->GetChild(index) : nullptr;
    return c ? c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* c = gameObject() ? gameObject()->FindChild(path) : nullptr;
    return c ? c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    return gameObject() ? gameObject()->GetSiblingIndex() : 0;
}
void Transform::SetSiblingIndex(int index) {
    if (gameObject()) gameObject()->SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    if (gameObject()) gameObject()->SetAsLastSibling();
}
void Transform::SetAsFirstSibling() {
    if (gameObject()) gameObject()->SetAsFirstSibling();
}

Transform* Transform::root() const {
    return gameObject() ? gameObject()->root()->transform() : nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
    return other && gameObject() && gameObject()->IsChildOf(other->gameObject());
}

void Transform::DetachChildren() {
    SceneObject* o = gameObject();
    if (!o) return;
    // Taking the last child leaves the indices of the others alone; the loop ends because each
    // SetParent lowers the count.
    while (o->childCount() > 0)
        o->GetChild(o->childCount() - 1)->SetParent(nullptr, true);
}

Matrix4x4 Matrix4x4::inverse() const {
    // Inverse of an affine matrix: invert the 3x3 part, then the translation.
    const float a = m[0][0], b = m[1][0], c = m[2][0];
    const float d = m[0][1], e = m[1][1], f = m[2][1];
    const float g = m[0][2], h = m[1][2], i = m[2][2];
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Matrix4x4 r;
    // A collapsed scale has no usable inverse: a uniform scale of 0.00005 gives a determinant near
    // 1.25e-13, and the default matrix is returned instead of dividing.
    if (std::fabs(det) < 1e-12f) return r;
    float inv = 1.0f / det;
    float r00 = A * inv, r01 = -(b * i - c * h) * inv, r02 = (b * f - c * e) * inv;
    float r10 = B * inv, r11 = (a * i - c * g) * inv, r12 = -(a * f - c * d) * inv;
    float r20 = C * inv, r21 = -(a * h - b * g) * inv, r22 = (a * e - b * d) * inv;
    // r is row-major here: row k = (rk0, rk1, rk2); store column-major.
    r.m[0][0] = r00, r.m[1][0] = r01, r.m[2][0] = r02;
    r.m[0][1] = r10, r.m[1][1] = r11, r.m[2][1] = r12;
    r.m[0][2] = r20, r.m[1][2] = r21, r.m[2][2] = r22;
    float tx = m[3][0], ty = m[3][1], tz = m[3][2];
    // The translation is turned by the inverted 3x3 part and negated: scale 2 with x = 6 gives 0.5
    // and -3.
    r.m[3][0] = -(r00 * tx + r01 * ty + r02 * tz);
    r.m[3][1] = -(r10 * tx + r11 * ty + r12 * tz);
    r.m[3][2] = -(r20 * tx + r21 * ty + r22 * tz);
    return r;
}

} // namespace engine

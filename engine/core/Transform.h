#pragma once
// Position, rotation and scale of a scene object, local to its parent, with cached world matrices.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
    ENGINE_COMPONENT(Transform)
public:
    Transform() = default;
    Transform(const Transform& other);

    // Local values (relative to the parent).
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }

    // World values.
    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return rotation().inverse() * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

    void Translate(Vector3 delta) { setPosition(position() + delta); }
    void Rotate(Vector3 eulers) { setLocalRotation(localRotation_ * Quaternion::Euler(eulers)); }

    // Hierarchy (owned by the scene object; these forward to it).
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;
    // Detaches every child to the root of the scene.
    void DetachChildren();

    // Changes since the flag was last cleared (renderers and physics read it).
    bool hasChanged() const { return hasChanged_; }
    void setHasChanged(bool v) { hasChanged_ = v; }
    // Goes up with every change that can move, turn or scale this transform in the world: its own, its
    // new parent, and an ancestor's. (An ancestor's change reaches it through transforms whose world
    // matrices are up to date: one who notes the count after asking the parent for its
    // localToWorldMatrix sees the count move with the next change to any of them.)
    uint32_t changes() const { return changes_; }

private:
    friend class SceneObject;
    friend SceneObject* Instantiate(const SceneObject*, SceneObject*, bool);
    friend SceneObject* Instantiate(const SceneObject*, Vector3, Quaternion, SceneObject*);

public:
    // Invalidates the cached world matrices of this transform and its descendants.
    void MarkDirty();

private:
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4x4 world_{};
    mutable bool worldDirty_ = true;
    bool hasChanged_ = true;
    uint32_t changes_ = 0;
};

} // namespace engine

// Transform: position, rotation and scale of a GameObject within its parent's space.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 s);
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // World scale, ignoring shear.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::forward(); }
    Vector3 Right() const { return Rotation() * Vector3::right(); }
    Vector3 Up() const { return Rotation() * Vector3::up(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const {
        return Quaternion::Inverse(Rotation()) * d;
    }
    Vector3 TransformVector(Vector3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDeg, Space space = Space::Self);
    void Rotate(Vector3 axis, float deg, Space space = Space::Self);
    void LookAt(Vector3 worldPoint, Vector3 up = Vector3::up());

    Transform* Parent() const { return parent; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* Root();
    int ChildCount() const { return int(children.size()); }
    Transform* GetChild(int index) const { return children.at(size_t(index)); }
    const std::vector<Transform*>& Children() const { return children; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Bumped whenever this transform or an ancestor changes; cheap change detection.
    unsigned Version() const;
    // Grows with every change of any transform's parent and of the order of any transform's
    // children: while it reads the same, every object has the ancestors and the children, in
    // order, it had.
    static unsigned long HierarchyVersion() { return hierarchyVersion; }
    // Changes whenever an object at or below this transform is turned on or off or one of
    // their components is enabled or disabled: while it reads the same, every object and
    // component of the subtree is on or off as it was.
    unsigned long ActivityVersion() const { return activityVersion; }
    // Gives `t` and all its ancestors a new ActivityVersion.
    static void NoteActivityChange(Transform* t);

protected:
    bool WantsUpdates() const override { return false; }
    // Called after the local values or the parent changed.
    virtual void OnTransformChanged() {}
    // Called after an ancestor's local values changed (this transform's stay as they are),
    // when this transform's world matrix was up to date: once until it is next worked out.
    virtual void OnAncestorTransformChanged() { OnTransformChanged(); }

private:
    friend class GameObject;
    friend class Runtime;
    void MarkDirty();
    void MarkDirtyFromAncestor();
    void DetachFromParent();

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::one();
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    mutable Matrix4x4 world;
    mutable bool worldDirty = true;
    unsigned version = 1;
    unsigned long activityVersion = 0;
    static inline unsigned long hierarchyVersion = 1;
    static inline unsigned long activityCounter = 0;
};

}  // namespace engine

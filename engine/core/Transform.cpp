// Transform hierarchy: local values, cached world matrix, parenting.
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// One counter for all transforms: a change anywhere takes a value no transform had before, so
// the largest value along a chain of parents grows whenever anything on the chain changes.
unsigned NextVersion() {
    static unsigned counter = 1;
    return ++counter;
}

}  // namespace

Transform::~Transform() = default;

void Transform::MarkDirty() {
    worldDirty = true;
    version = NextVersion();
    OnTransformChanged();
    for (Transform* c : children) c->MarkDirtyFromAncestor();
}

void Transform::MarkDirtyFromAncestor() {
    // A stale matrix is only worked out after its parent's, so a stale transform's descendants
    // are all stale too, and Version() reads the ancestors' versions: the news has nowhere
    // further to go. (A scrolled list's hidden rows are passed over this way.)
    if (worldDirty) return;
    worldDirty = true;
    version = NextVersion();
    OnAncestorTransformChanged();
    for (Transform* c : children) c->MarkDirtyFromAncestor();
}

void Transform::NoteActivityChange(Transform* t) {
    const unsigned long now = ++activityCounter;
    for (; t; t = t->parent) t->activityVersion = now;
}

unsigned Transform::Version() const {
    unsigned v = version;
    for (Transform* p = parent; p; p = p->parent) v = std::max(v, p->version);
    return v;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation = q.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale = s;
    MarkDirty();
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (worldDirty) {
        const bool translationOnly = localRotation.x == 0 && localRotation.y == 0 &&
                                     localRotation.z == 0 && localRotation.w == 1 &&
                                     localScale.x == 1 && localScale.y == 1 && localScale.z == 1;
        if (parent && translationOnly) {
            // Most UI objects only sit somewhere in their parent: the parent's matrix with its
            // translation carried to the local position, summed as the full product sums it.
            const Matrix4x4& p = parent->LocalToWorldMatrix();
            world = p;
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                s += p(row, 0) * localPosition.x;
                s += p(row, 1) * localPosition.y;
                s += p(row, 2) * localPosition.z;
                s += p(row, 3);
                world(row, 3) = s;
            }
        } else {
            Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
            world = parent ? parent->LocalToWorldMatrix() * local : local;
        }
        worldDirty = false;
    }
    return world;
}

Vector3 Transform::Position() const {
    return LocalToWorldMatrix().GetPosition();
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const {
    Quaternion q = localRotation;
    for (Transform* p = parent; p; p = p->parent) q = p->localRotation * q;
    return q;
}

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::LossyScale() const {
    if (!parent) return localScale;
    // The world matrix seen in this transform's own world rotation: its diagonal is the scale
    // along each local axis (a rotated child under a non-uniform parent included).
    const Matrix4x4& m = LocalToWorldMatrix();
    Quaternion r = Rotation();
    return {Vector3::Dot(r * Vector3::right(), {m(0, 0), m(1, 0), m(2, 0)}),
            Vector3::Dot(r * Vector3::up(), {m(0, 1), m(1, 1), m(2, 1)}),
            Vector3::Dot(r * Vector3::forward(), {m(0, 2), m(1, 2), m(2, 2)})};
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // Inverse of T * R * S, done in parts so a zero scale gives 0 rather than NaN.
    Vector3 local = parent ? parent->InverseTransformPoint(p) : p;
    local = Quaternion::Inverse(localRotation) * (local - localPosition);
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(local.x, localScale.x), div(local.y, localScale.y), div(local.z, localScale.z)};
}

void Transform::Translate(Vector3 delta, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDeg, Space space) {
    Quaternion r = Quaternion::Euler(eulerDeg);
    if (space == Space::Self)
        SetLocalRotation(localRotation * r);
    else
        SetRotation(r * Rotation());
}

void Transform::Rotate(Vector3 axis, float deg, Space space) {
    Quaternion r = Quaternion::AngleAxis(deg, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation * r);
    else
        SetRotation(r * Rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
    Vector3 d = worldPoint - Position();
    if (d.SqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::DetachFromParent() {
    if (!parent) return;
    ++hierarchyVersion;
    auto& sib = parent->children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    GameObject* self = GetGameObject();
    GameObject* target = newParent ? newParent->GetGameObject() : nullptr;
    if ((self && (self->destroying || self->dying)) ||
        (target && (target->destroying || target->dying))) {
        Log::Error("Cannot change the parent of '" + (self ? self->Name() : std::string()) +
                   "' while it or the new parent is being destroyed");
        return;
    }
    Vector3 wp = Position();
    Quaternion wr = Rotation();
    Matrix4x4 worldBefore = LocalToWorldMatrix();
    DetachFromParent();
    ++hierarchyVersion;
    parent = newParent;
    if (parent) parent->children.push_back(this);
    if (worldPositionStays) {
        localPosition = parent ? parent->InverseTransformPoint(wp) : wp;
        localRotation = parent ? (Quaternion::Inverse(parent->Rotation()) * wr).Normalized() : wr;
        // The local matrix that keeps the world matrix, read along the new local axes. Exact
        // without shear; the closest scale otherwise.
        Matrix4x4 local =
            parent ? parent->LocalToWorldMatrix().Inverse() * worldBefore : worldBefore;
        Quaternion lr = localRotation;
        localScale = {
            Vector3::Dot(lr * Vector3::right(), {local(0, 0), local(1, 0), local(2, 0)}),
            Vector3::Dot(lr * Vector3::up(), {local(0, 1), local(1, 1), local(2, 1)}),
            Vector3::Dot(lr * Vector3::forward(), {local(0, 2), local(1, 2), local(2, 2)})};
    }
    MarkDirty();
    GameObject* go = GetGameObject();
    if (parent) {
        GameObject* pgo = parent->GetGameObject();
        if (go->sceneHandle != pgo->sceneHandle) {
            std::vector<Transform*> stack{this};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                t->GetGameObject()->sceneHandle = pgo->sceneHandle;
                for (Transform* c : t->children) stack.push_back(c);
            }
        }
    }
    go->UpdateActiveInHierarchy(parent ? parent->GetGameObject()->ActiveInHierarchy() : true);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children)
            if (c->GetGameObject()->Name() == part) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent) return 0;
    auto& sib = parent->children;
    return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& sib = parent->children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
    ++hierarchyVersion;
    parent->MarkDirty();
}

void Transform::SetAsLastSibling() {
    if (parent) SetSiblingIndex(int(parent->children.size()));
}

}  // namespace engine

// Collider: joining and leaving the query list, and per-collider queries.
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

// Keeps a collider's membership of the query list in step with its enabled state, and answers
// questions about that one collider. The queries take their geometry from PhysicsWorld::ShapeOf,
// which reuses the cached shape of a listed collider and builds one for an unlisted collider.
// Raycast and ClosestPoint therefore also work while the collider is disabled, whereas GetBounds
// checks the list first.
Collider::~Collider() {
    // Normally gone at OnDisable; a collider deleted without it must not stay listed.
    if (registryIndex >= 0) PhysicsWorld::Unregister(this);
}

void Collider::OnEnable() {
    PhysicsWorld::Register(this);
}

void Collider::OnDisable() {
    PhysicsWorld::Unregister(this);
}

Bounds Collider::GetBounds() const {
    Transform* t = GetTransform();
    if (registryIndex < 0 || !t)
        return Bounds(t ? t->Position() : Vector3::zero(), Vector3::zero());
    WorldShape s = PhysicsWorld::ShapeOf(*this);
    Bounds b;
    b.center = s.center;
    b.extents = s.aabbExtents;
    return b;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    Transform* t = GetTransform();
    Vector3 dir = ray.direction.Normalized();
    // Written as a negated >= so that a NaN distance is refused too.
    if (!t || dir.SqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return false;
    WorldShape s = PhysicsWorld::ShapeOf(*this);
    if (!s.valid) return false;
    Vector3 normal;
    float d = RayShape(s, ray.origin, dir, normal);
    // A negative distance from RayShape means a miss; `hit` stays untouched on every failing path.
    if (d < 0.0f || d > maxDistance) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.point = ray.origin + dir * d;
    hit.normal = normal;
    hit.distance = d;
    hit.transform = t;
    return true;
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
    WorldShape s = PhysicsWorld::ShapeOf(*this);
    if (!s.valid) return s.center;
    return ClosestPointOnShape(s, point);
}

}  // namespace engine

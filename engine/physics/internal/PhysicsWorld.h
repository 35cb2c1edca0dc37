// PhysicsWorld: the list of colliders taking part in queries, with their cached world shapes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

class GameObject;

// A collider's shape in world space. `valid` is false for shapes without extent (zero
// scale), which no query meets.
struct WorldShape {
    Collider::ShapeType type = Collider::ShapeType::Sphere;
    bool valid = false;
    Vector3 center;         // world centre (sphere, capsule midpoint, box)
    float boundRadius = 0;  // a sphere around `center` holding the whole shape
    float radius = 0;       // sphere and capsule
    Vector3 p0, p1;         // capsule segment ends
    // Box: local space of the object, where the box spans [localMin, localMax].
    Matrix4x4 worldToLocal;
    Vector3 localMin, localMax;
    // Box as an oriented box: unit axes and half extents along them (exact without shear).
    Vector3 axis[3];
    Vector3 halfExtents;
    Vector3 aabbExtents;  // half size of the world axis-aligned box
};

WorldShape BuildWorldShape(const Collider& c, const Matrix4x4& world);
// Distance along the unit ray `dir` to the shape's surface, or a negative value when the
// ray misses it or starts inside it.
float RayShape(const WorldShape& s, Vector3 origin, Vector3 dir, Vector3& normal);
Vector3 ClosestPointOnShape(const WorldShape& s, Vector3 p);

class PhysicsWorld {
public:
    struct Entry {
        Collider* collider;
        GameObject* gameObject;
        Transform* transform;
        bool built;  // `shape` was built, from these versions:
        unsigned transformVersion;
        unsigned shapeVersion;
        WorldShape shape;
    };

    static void Register(Collider* c);
    static void Unregister(Collider* c);
    // The current world shape of a collider, cached while it takes part in queries.
    static WorldShape ShapeOf(const Collider& c);
    // Entries up to date with their transforms, in joining order, for a query.
    static std::vector<Entry>& Entries();
    static void Refresh(Entry& e);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    // Empties the list (engine reset).
    static void Reset();
};

}  // namespace engine

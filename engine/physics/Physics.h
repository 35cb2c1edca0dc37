// Physics: scene queries over the enabled colliders (raycasts, sphere overlaps).
#pragma once

#include <span>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/physics/Ray.h"

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;                  // unit surface normal at `point`, facing the ray's origin
    float distance = 0.0f;           // from the ray's origin to `point`, world units
    Transform* transform = nullptr;  // the collider's transform
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Layer masks are bit masks of GameObject layers: bit n set = layer n is seen (64 = layer 6).
// Every query sees exactly the colliders that are enabled on objects active in the hierarchy
// at the moment of the call; a ray starting inside a collider does not meet that collider.
class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = Mathf::Infinity;

    // The nearest hit within `maxDistance`. The direction is normalised here; a zero
    // direction or a negative distance meets nothing.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // From `start` to `end`.
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Every collider the ray meets (one hit each), nearest first.
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Writes the nearest hits, nearest first, up to the buffer's size; returns how many.
    static int RaycastNonAlloc(
        const Ray& ray, std::span<RaycastHit> results, float maxDistance = Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders that touch or lie inside the sphere, in the order they joined the queries.
    static std::vector<Collider*> OverlapSphere(
        Vector3 center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // As OverlapSphere, writing at most results.size() colliders; returns how many it wrote.
    // (A plain array `Collider* buf[8]` or a std::vector converts to the span.)
    static int OverlapSphereNonAlloc(
        Vector3 center, float radius, std::span<Collider*> results, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 center, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Whether queries with QueryTriggerInteraction::UseGlobal meet triggers (default true).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
};

}  // namespace engine

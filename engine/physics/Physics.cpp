// Physics: the query list of colliders and the raycast and sphere-overlap queries over it.
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {
namespace {

// Holds the list of enabled colliders and runs every scene query over it. Ray queries go through
// CastRay and sphere queries through Overlap; both walk the list with ForEachCandidate, which
// filters by layer and trigger, refreshes the cached world shape and hands the entry to a
// callback. Each collider stores its own slot in the list, so registering, unregistering and
// resetting must keep the slots and the list in agreement. World shapes are rebuilt lazily, when a
// query reaches them, not when a transform moves.
struct WorldState {
    std::vector<PhysicsWorld::Entry> entries;  // joining order
    bool queriesHitTriggers = true;
};

// The state is built on first use, and the reset listener is added in that same step, so it is
// registered only once.
WorldState& W() {
    // Never destroyed: colliders may leave the list during static destruction.
    static WorldState* state = [] {
        auto* s = new WorldState();
        Runtime::AddResetListener([] { PhysicsWorld::Reset(); });
        return s;
    }();
    return *state;
}

bool LayerSeen(const GameObject* go, int layerMask) {
    int layer = go->Layer();
    // The range check comes before the shift because shifting a 32-bit value by a negative count
    // or by 32 or more is undefined. With mask 64 and layer 6, 64 >> 6 is 1, so the layer is seen.
    return layer >= 0 && layer < 32 && (unsigned(layerMask) >> layer) & 1u;
}

bool TriggersSeen(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && W().queriesHitTriggers);
}

// Calls `visit(entry)` for each entry a query with this mask and trigger setting may see,
// with its shape up to date; `visit` returns false to stop.
template <class Visit>
void ForEachCandidate(int layerMask, QueryTriggerInteraction q, Visit&& visit) {
    bool triggers = TriggersSeen(q);
    for (auto& e : W().entries) {
        // The layer and trigger filters run before Refresh, so a collider that this query ignores
        // costs no matrix or shape work.
        if (!LayerSeen(e.gameObject, layerMask)) continue;
        if (!triggers && e.collider->IsTrigger()) continue;
        PhysicsWorld::Refresh(e);
        if (!e.shape.valid) continue;
        if (!visit(e)) return;
    }
}

// Ray tests after a bounding-sphere reject; calls `onHit(entry, distance, normal)`.
template <class OnHit>
void CastRay(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
             QueryTriggerInteraction q, OnHit&& onHit) {
    Vector3 dir = direction.Normalized();
    // Without a direction or with a non-finite origin the arithmetic below would yield NaN, and
    // comparisons with NaN would let entries slip past the rejects. An infinite maxDistance is
    // allowed.
    if (dir.SqrMagnitude() == 0.0f || !(maxDistance >= 0.0f) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y) || !std::isfinite(origin.z))
        return;
    ForEachCandidate(layerMask, q, [&](PhysicsWorld::Entry& e) {
        const WorldShape& s = e.shape;
        Vector3 oc = s.center - origin;
        float along = Vector3::Dot(oc, dir);
        float r2 = s.boundRadius * s.boundRadius;
        // Pythagoras gives the squared distance from the sphere's centre to the ray's line. With
        // the origin at zero, direction +z and a centre at (3, 0, 4), along is 4 and perp2 is 25 -
        // 16 = 9, so a radius of 2 (r2 = 4) is rejected.
        float perp2 = oc.SqrMagnitude() - along * along;
        if (perp2 > r2) return true;                           // the line passes it by
        if (along < -s.boundRadius) return true;               // wholly behind the origin
        if (along - s.boundRadius > maxDistance) return true;  // wholly out of range
        Vector3 normal;
        float d = RayShape(s, origin, dir, normal);
        if (d >= 0.0f && d <= maxDistance) onHit(e, d, normal);
        return true;
    });
}

RaycastHit MakeHit(const PhysicsWorld::Entry& e, Vector3 origin, Vector3 direction, float d,
                   Vector3 normal) {
    RaycastHit h;
    h.collider = e.collider;
    // The distance was measured along the unit direction, so the caller's raw direction has to be
    // normalised again here.
    h.point = origin + direction.Normalized() * d;
    h.normal = normal;
    h.distance = d;
    h.transform = e.transform;
    return h;
}

std::vector<RaycastHit> AllHits(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                QueryTriggerInteraction q) {
    std::vector<RaycastHit> hits;
    CastRay(origin, direction, maxDistance, layerMask, q,
            [&](const PhysicsWorld::Entry& e, float d, Vector3 n) {
                hits.push_back(MakeHit(e, origin, direction, d, n));
            });
    // A stable sort leaves hits at equal distance in joining order, which keeps results
    // repeatable.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

template <class OnOverlap>
void Overlap(Vector3 center, float radius, int layerMask, QueryTriggerInteraction q,
             OnOverlap&& onOverlap) {
    // A zero radius is valid and tests a single point; negative and NaN radii meet nothing.
    if (!(radius >= 0.0f) || !std::isfinite(center.x) || !std::isfinite(center.y) ||
        !std::isfinite(center.z))
        return;
    ForEachCandidate(layerMask, q, [&](PhysicsWorld::Entry& e) {
        // Cheap reject on bounding spheres: with a bound of 2 and a query radius of 1, centres
        // more than 3 apart cannot touch. Only survivors pay for the exact closest point.
        float reach = e.shape.boundRadius + radius;
        if ((e.shape.center - center).SqrMagnitude() > reach * reach) return true;
        Vector3 p = ClosestPointOnShape(e.shape, center);
        if ((p - center).SqrMagnitude() > radius * radius) return true;
        // The callback's answer is passed on to ForEachCandidate, so returning false ends the
        // whole walk.
        return onOverlap(e.collider);
    });
}

}  // namespace

// ---------------------------------------------------------------- PhysicsWorld

void PhysicsWorld::Reset() {
    auto& w = W();
    // Slots must be cleared before the list is emptied: a collider that outlives the reset with an
    // old slot would be turned away by Register as already listed.
    for (auto& e : w.entries) e.collider->registryIndex = -1;
    w.entries.clear();
    w.queriesHitTriggers = true;
}

void PhysicsWorld::Register(Collider* c) {
    auto& w = W();
    if (c->registryIndex >= 0) return;
    Entry e{};
    e.collider = c;
    e.gameObject = c->GetGameObject();
    e.transform = c->GetTransform();
    // Taken before the push, the size is exactly the slot the new entry will occupy.
    c->registryIndex = int(w.entries.size());
    w.entries.push_back(e);
}

void PhysicsWorld::Unregister(Collider* c) {
    auto& w = W();
    int i = c->registryIndex;
    // Makes a repeated call harmless, and the identity check keeps a stale slot from removing
    // another collider's entry.
    if (i < 0 || i >= int(w.entries.size()) || w.entries[size_t(i)].collider != c) return;
    // Erase rather than swap, so overlap results keep the joining order.
    w.entries.erase(w.entries.begin() + i);
    // Everything behind the gap moved down by one, so its stored slot must follow: removing slot 1
    // of three turns slot 2 into slot 1.
    for (size_t k = size_t(i); k < w.entries.size(); ++k)
        w.entries[k].collider->registryIndex = int(k);
    c->registryIndex = -1;
}

void PhysicsWorld::Refresh(Entry& e) {
    // Version() changes whenever this transform, an ancestor or the parent chain changes.
    unsigned version = e.transform->Version();
    // Two versions are compared because the shape depends on both the transform and the collider's
    // own settings; a change in either one forces a rebuild.
    if (e.built && e.transformVersion == version && e.shapeVersion == e.collider->shapeVersion)
        return;
    e.built = true;
    e.transformVersion = version;
    e.shapeVersion = e.collider->shapeVersion;
    e.shape = BuildWorldShape(*e.collider, e.transform->LocalToWorldMatrix());
}

WorldShape PhysicsWorld::ShapeOf(const Collider& c) {
    auto& w = W();
    int i = c.registryIndex;
    if (i >= 0 && i < int(w.entries.size()) && w.entries[size_t(i)].collider == &c) {
        Refresh(w.entries[size_t(i)]);
        return w.entries[size_t(i)].shape;
    }
    // An unlisted collider has no entry to cache in, so its shape is built anew on each call.
    Transform* t = c.GetTransform();
    return t ? BuildWorldShape(c, t->LocalToWorldMatrix()) : WorldShape{};
}

std::vector<PhysicsWorld::Entry>& PhysicsWorld::Entries() {
    return W().entries;
}
bool PhysicsWorld::QueriesHitTriggers() {
    return W().queriesHitTriggers;
}
void PhysicsWorld::SetQueriesHitTriggers(bool value) {
    W().queriesHitTriggers = value;
}

// ---------------------------------------------------------------- Physics

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    const PhysicsWorld::Entry* best = nullptr;
    float bestDistance = 0.0f;
    Vector3 bestNormal;
    CastRay(origin, direction, maxDistance, layerMask, triggers,
            [&](const PhysicsWorld::Entry& e, float d, Vector3 n) {
                // The strict comparison lets the earlier-joined collider win a tie. Keeping a
                // pointer to the entry is sound only because the list does not change during the
                // walk.
                if (!best || d < bestDistance) {
                    best = &e;
                    bestDistance = d;
                    bestNormal = n;
                }
            });
    if (!best) return false;
    hit = MakeHit(*best, origin, direction, bestDistance, bestNormal);
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    // The segment's length becomes the range: from (0, 0, 0) to (3, 4, 0) the limit is 5. Equal
    // endpoints give a zero direction and so no hit.
    Vector3 d = end - start;
    return Raycast(start, d, hit, d.Magnitude(), layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    return AllHits(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return AllHits(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers) {
    // All hits are gathered and sorted before the cut, so a short buffer receives the nearest
    // ones, not the first to have joined.
    std::vector<RaycastHit> hits =
        AllHits(ray.origin, ray.direction, maxDistance, layerMask, triggers);
    size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return int(n);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    Overlap(center, radius, layerMask, triggers, [&](Collider* c) {
        out.push_back(c);
        return true;
    });
    return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results,
                                   int layerMask, QueryTriggerInteraction triggers) {
    size_t n = 0;
    // The callback writes before it checks for room, so an empty buffer must be turned away here.
    if (results.empty()) return 0;
    Overlap(center, radius, layerMask, triggers, [&](Collider* c) {
        results[n++] = c;
        // Stops once the buffer is full; what it holds are the earliest-joined overlaps, not the
        // closest.
        return n < results.size();
    });
    return int(n);
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    bool any = false;
    Overlap(center, radius, layerMask, triggers, [&](Collider*) {
        any = true;
        // One overlap settles the answer, so the walk ends there.
        return false;
    });
    return any;
}

bool Physics::QueriesHitTriggers() {
    return W().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool value) {
    W().queriesHitTriggers = value;
}

}  // namespace engine

// Collider: the base of the shapes that physics queries (raycasts, overlaps) can meet.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Ray.h"

namespace engine {

struct RaycastHit;

// A collider takes part in queries while it is enabled and its object is active in the
// hierarchy; it joins at OnEnable (at once, also mid-frame) and leaves at OnDisable. Its
// shape is given in the object's local space and follows the object's full world matrix.
// The layer and tag that queries filter on are those of its GameObject.
class Collider : public Component {
public:
    enum class ShapeType { Sphere, Capsule, Box };

    ~Collider() override;

    // Triggers are met by queries unless the query (or Physics::QueriesHitTriggers) says not.
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value) { isTrigger = value; }

    // World-space axis-aligned box around the shape; zero-sized at the object's position
    // while the collider takes no part in queries.
    Bounds GetBounds() const;

    // This collider alone, whatever its layer: true and `hit` filled when `ray` meets it
    // within `maxDistance`. A ray that starts inside the shape does not meet it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The point of the shape nearest to `point`; `point` itself when it is inside.
    Vector3 ClosestPoint(Vector3 point) const;

    ShapeType Shape() const { return shape; }

protected:
    explicit Collider(ShapeType type) : shape(type) {}
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdates() const override { return false; }
    // Shape setters call this so cached world geometry is rebuilt.
    void ShapeChanged() { ++shapeVersion; }

private:
    friend class PhysicsWorld;
    ShapeType shape;
    bool isTrigger = false;
    int registryIndex = -1;  // slot in the query list; -1 while not taking part
    unsigned shapeVersion = 1;
};

}  // namespace engine

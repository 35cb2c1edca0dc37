// SphereCollider: a sphere in the object's local space.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Under non-uniform scale the radius follows the largest absolute axis scale, so the shape
// stays a sphere.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ShapeType::Sphere) {}

    Vector3 Center() const { return center; }
    void SetCenter(Vector3 c) {
        center = c;
        ShapeChanged();
    }
    float Radius() const { return radius; }
    void SetRadius(float r) {
        radius = r;
        ShapeChanged();
    }

private:
    Vector3 center;
    float radius = 0.5f;
};

}  // namespace engine

// BoxCollider: a box in the object's local space.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// The box follows the world matrix exactly (an oriented box, or a parallelepiped under a
// sheared hierarchy). A box with no volume in world space (a zero scale or size on some
// axis) is met by no query.
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ShapeType::Box) {}

    Vector3 Center() const { return center; }
    void SetCenter(Vector3 c) {
        center = c;
        ShapeChanged();
    }
    // Full edge lengths.
    Vector3 Size() const { return size; }
    void SetSize(Vector3 s) {
        size = s;
        ShapeChanged();
    }

private:
    Vector3 center;
    Vector3 size = Vector3::one();
};

}  // namespace engine

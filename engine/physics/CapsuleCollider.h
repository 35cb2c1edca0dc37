// CapsuleCollider: a capsule (a segment swept by a sphere) in the object's local space.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// `height` is the full length end to end, caps included; a height below twice the radius
// gives a sphere. Under scale, the height follows the absolute scale of its own axis and
// the radius the larger absolute scale of the other two.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ShapeType::Capsule) {}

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
    float Height() const { return height; }
    void SetHeight(float h) {
        height = h;
        ShapeChanged();
    }
    // Axis of the capsule's length: 0 = x, 1 = y, 2 = z. Other values are clamped.
    int Direction() const { return direction; }
    void SetDirection(int axis) {
        direction = axis < 0 ? 0 : (axis > 2 ? 2 : axis);
        ShapeChanged();
    }

private:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

}  // namespace engine

// Tween shortcuts for transforms, and control over every running tween.
#pragma once

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Transform;

class Tweens {
public:
    // Each shortcut targets its transform (see Tween::SetTarget).
    static Tween Move(Transform* transform, Vector3 end, float duration);
    static Tween MoveLocal(Transform* transform, Vector3 end, float duration);
    static Tween Rotate(Transform* transform, Quaternion end, float duration);
    static Tween RotateLocal(Transform* transform, Quaternion end, float duration);
    static Tween Scale(Transform* transform, Vector3 end, float duration);
    static Tween Scale(Transform* transform, float end, float duration);

    // Kills the running tweens whose target is `target`; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    // Top-level tweens and sequences alive (tweens inside sequences are not counted).
    static int ActiveCount();
};

}  // namespace engine

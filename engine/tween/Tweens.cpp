// Transform tween shortcuts and the controls over every running tween.
#include "engine/tween/Tweens.h"

#include "engine/core/Transform.h"
#include "engine/tween/internal/TweenCore.h"

namespace engine {

// The getters and setters capture the raw transform: SetTarget stops the tween before they
// could run on a destroyed one.
Tween Tweens::Move(Transform* t, Vector3 end, float duration) {
    // A null transform gives back an empty handle: its core is null and no tween is made.
    if (!t) return {};
    return Tween::To([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, end,
                     duration)
        .SetTarget(t);
}

// Reads and writes the local position, so `end` is in the parent's space and the object still
// follows a moving parent. Move writes the world position at each step instead.
Tween Tweens::MoveLocal(Transform* t, Vector3 end, float duration) {
    if (!t) return {};
    return Tween::To([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
                     end, duration)
        .SetTarget(t);
}

Tween Tweens::Rotate(Transform* t, Quaternion end, float duration) {
    if (!t) return {};
    return Tween::To([t] { return t->Rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end,
                     duration)
        .SetTarget(t);
}

Tween Tweens::RotateLocal(Transform* t, Quaternion end, float duration) {
    if (!t) return {};
    return Tween::To([t] { return t->LocalRotation(); },
                     [t](Quaternion q) { t->SetLocalRotation(q); }, end, duration)
        .SetTarget(t);
}

Tween Tweens::Scale(Transform* t, Vector3 end, float duration) {
    if (!t) return {};
    return Tween::To([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end,
                     duration)
        .SetTarget(t);
}

Tween Tweens::Scale(Transform* t, float end, float duration) {
    // One number for all three axes: 2 becomes (2, 2, 2). Each axis still starts from its own
    // current scale, and the null check is in the overload called here.
    return Scale(t, Vector3(end, end, end), duration);
}

int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // Snapshot returns a copy of the list, so callbacks run by Kill may add or remove tweens
    // without upsetting the loop. `alive` is tested at each step because an earlier callback may
    // already have killed this one.
    for (auto& t : detail::TweenManager::Get().Snapshot())
        if (t->alive && !t->inSequence && t->target.Get() == target) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

int Tweens::KillAll(bool complete) {
    int n = 0;
    // A tween made by a callback during the loop is not in the copy, so it survives and is not
    // counted.
    for (auto& t : detail::TweenManager::Get().Snapshot())
        if (t->alive && !t->inSequence) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

// Narrower than Kill's search: a paused tween, or a completed one kept by SetAutoKill(false),
// gives false here although Kill would still find it.
bool Tweens::IsTweening(const Object* target) {
    if (!target) return false;
    for (auto& t : detail::TweenManager::Get().Snapshot())
        if (t->alive && !t->inSequence && t->playing && !t->complete && t->target.Get() == target)
            return true;
    return false;
}

int Tweens::ActiveCount() {
    int n = 0;
    for (auto& t : detail::TweenManager::Get().Snapshot())
        if (t->alive && !t->inSequence) ++n;
    return n;
}

}  // namespace engine

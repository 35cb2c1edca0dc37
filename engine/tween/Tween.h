// Tween: animates a value from its current state to an end value over time, with easing.
//
//   Tween::To([&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 0.3f)
//       .SetEase(Ease::OutQuad).SetDelay(0.1f).OnComplete([] { ... });
//
// A tween starts on the first frame after it is made (in the TimedSteps phase), reads its
// start value when its delay is over, and at the end of its duration sets exactly the end
// value. By default it then kills itself. Tweens run on scaled time unless SetUpdate(true).
// A Tween is a handle: copies name the same tween, and a handle to a killed tween is inert.
#pragma once

#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
namespace detail {
class TweenCore;
}

// How a tween with several loops starts each loop: from the start again, or back and forth.
enum class LoopType { Restart, Yoyo };

class Tween {
public:
    Tween() = default;

    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    Vector2 end, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration);
    // Spherical interpolation along the shorter arc.
    static Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                    Quaternion end, float duration);
    // Calls `callback` once after `delay` seconds.
    static Tween DelayedCall(float delay, std::function<void()> callback,
                             bool ignoreTimeScale = false);

    // Settings: take effect when given before the tween starts.
    Tween& SetEase(Ease ease);  // OutQuad by default (Linear for sequences)
    Tween& SetDelay(float seconds);
    // `loops` -1 repeats forever; the delay is waited once, before the first loop.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: advance by unscaled time, so the tween runs while the time scale is 0.
    Tween& SetUpdate(bool ignoreTimeScale);
    // Binds the tween to an object: Tweens::Kill(target) finds it, and it stops (without
    // completing) once the object is destroyed.
    Tween& SetTarget(Object* target);
    // False keeps a completed tween alive for Restart; kill it yourself then.
    Tween& SetAutoKill(bool autoKill);
    // Turns the tween around: the value jumps to the end value given now and animates back to
    // the value it had.
    Tween& From();

    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);  // each loop's end
    Tween& OnComplete(std::function<void()> callback);      // once, after the last loop
    Tween& OnKill(std::function<void()> callback);

    // Stops the tween for good. With `complete` it first jumps to its end (and OnComplete runs).
    void Kill(bool complete = false);
    // Jumps to the end: the end value is set and OnComplete runs.
    void Complete();
    void Pause();
    void Play();
    // Back to the start (the value too) and playing again; for tweens still alive.
    void Restart();

    // Not killed.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played after the delay; with `includeLoops` false only within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinity for endless loops); the delay is not included.
    float Duration(bool includeLoops = true) const;

    bool operator==(const Tween& other) const { return core == other.core; }

protected:
    explicit Tween(std::shared_ptr<detail::TweenCore> c) : core(std::move(c)) {}
    std::shared_ptr<detail::TweenCore> core;
    friend class Sequence;
};

}  // namespace engine

// Internals shared by the tween files: the tween state machine and the per-frame manager.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

// Rewind moves a tween back to a position without running any callback.
enum class ApplyMode { Play, Rewind };

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;

    // Settings.
    float delay = 0.0f;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    bool linked = false;  // stops once `target` is destroyed
    Ref<Object> target;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    bool alive = true;
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool inSequence = false;
    bool completing = false;
    double elapsed = 0.0;  // seconds, delay included
    long long currentLoop = -1;

    // Seconds of one loop.
    virtual double LoopDuration() const = 0;
    // Runs once, when the tween first leaves its delay: value tweens read their start value.
    virtual void Startup() {}
    // Sets the animated value for a position within one loop, 0..LoopDuration().
    virtual void Apply(double position, ApplyMode mode, bool atEnd) = 0;
    virtual void OnKilled() {}

    bool TargetGone() const { return linked && !target; }
    // Delay plus every loop; infinite for endless loops.
    double FullDuration() const;
    // Moves to `position` (delay included) and runs the callbacks crossed on the way unless
    // `silent`. Callbacks may kill, complete or restart this tween.
    void Goto(double position, bool silent);
    void Complete();
    void Kill(bool complete);
    void Restart();

protected:
    void Fire(const std::function<void()>& callback);

private:
    void ApplyLoop(long long loopIndex, double loopPos, ApplyMode mode, bool atEnd);
};

// Owns every running top-level tween and advances them in the TimedSteps frame phase.
class TweenManager {
public:
    static TweenManager& Get();
    void Add(std::shared_ptr<TweenCore> tween);
    void Advance();
    void Clear();
    std::vector<std::shared_ptr<TweenCore>> Snapshot() const { return tweens; }

private:
    void EnsureHook();
    std::vector<std::shared_ptr<TweenCore>> tweens;
    int hookId = 0;
    bool listening = false;
};

}  // namespace engine::detail

// The tween state machine, value tweens, the per-frame manager and the Tween handle.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Frame.h"
#include "engine/core/Time.h"
#include "engine/tween/internal/TweenCore.h"

namespace engine {
namespace detail {
namespace {

// A tween within this many seconds of its end counts as at its end, so that summed float
// frame times (1/60 × 30 = 0.49999997) still land a 0.5 s tween on its end value.
constexpr double kEndTolerance = 1e-5;

// t is not clamped here: the back and elastic curves leave 0..1 and have to carry the value past
// its ends.
template <class T>
T Interpolate(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
// Rotations turn along the arc, since blending components would not keep unit length; the
// unclamped form preserves overshoot.
template <>
Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float t) {
    return Quaternion::SlerpUnclamped(a, b, t);
}

template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> g, std::function<void(T)> s, T end, float duration)
        : getter(std::move(g)),
          setter(std::move(s)),
          to(end),
          duration(std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f) {}

    double LoopDuration() const override { return duration; }
    void Startup() override {
        // Read when the tween first runs, after its delay, so it starts from the value of that
        // moment. A start fixed by MakeFrom is kept.
        if (!fromSet && getter) from = getter();
    }
    void Apply(double position, ApplyMode mode, bool) override {
        if (!setter) return;
        // A zero-length tween would otherwise get t = 1 below and be rewound to its end value.
        if (mode == ApplyMode::Rewind && position <= 0) {
            setter(from);
            return;
        }
        float t = duration > 0 ? float(position / duration) : 1.0f;
        float e = Evaluate(ease, t);
        // The end value exactly: from + (to - from) * 1 can miss it by a rounding step.
        setter(e == 1.0f ? to : Interpolate(from, to, e));
    }
    // Swaps the ends: with the value at 0 and a target of 10, the tween now runs from 10 to 0. The
    // setter is called at once, so the value jumps even while a delay is still to come.
    void MakeFrom() {
        if (started || !getter) return;
        T current = getter();
        from = to;
        to = current;
        fromSet = true;
        if (setter) setter(from);
    }

private:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T from{};
    T to;
    float duration;
    bool fromSet = false;
};

// A tween of no length whose delay does the waiting. The callback sits in onComplete, so calling
// OnComplete on the handle replaces it.
class CallTween final : public TweenCore {
public:
    explicit CallTween(std::function<void()> cb) { onComplete = std::move(cb); }
    double LoopDuration() const override { return 0.0; }
    void Apply(double, ApplyMode, bool) override {}
};

}  // namespace

// ---------------------------------------------------------------- TweenCore

double TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    // The delay counts once, not per loop: 0.5 s of delay and three loops of 1 s make 3.5 s.
    return delay + LoopDuration() * std::max(loops, 1);
}

void TweenCore::Fire(const std::function<void()>& callback) {
    if (!callback) return;
    // A copy: the callback may replace itself on this tween while it runs.
    auto copy = callback;
    copy();
}

void TweenCore::ApplyLoop(long long loopIndex, double loopPos, ApplyMode mode, bool atEnd) {
    double d = LoopDuration();
    // Odd yoyo loops are mirrored: in loop 1 of a 2 s tween, 0.5 s in maps to position 1.5.
    bool backwards = loopType == LoopType::Yoyo && (loopIndex % 2) == 1;
    Apply(backwards ? d - loopPos : loopPos, mode, atEnd);
}

// Moves the tween to an absolute time that includes its delay, and works out loop and loop
// position from it. The order is start, end of the loop being left, new value, onUpdate,
// onStepComplete, onComplete. Any callback may kill the tween, hence the alive check after each
// one that has work following it. A silent visit fires none of this tween's own callbacks.
void TweenCore::Goto(double position, bool silent) {
    if (!alive) return;
    auto self = shared_from_this();  // callbacks may drop the last outside handle
    position = std::max(0.0, position);
    elapsed = position;

    if (position < delay) {
        // Going back into the delay restores the start value if a loop had been applied;
        // currentLoop is -1 while none has.
        if (started && currentLoop >= 0) ApplyLoop(0, 0.0, ApplyMode::Rewind, false);
        currentLoop = -1;
        complete = false;
        return;
    }
    double d = LoopDuration();
    double t = position - delay;
    int loopCount = std::max(loops, 1);
    bool finished;
    long long loopIndex;
    double loopPos;
    if (d <= 0.0) {
        finished = !silent;  // a silent visit is a rewind: back to the start value
        loopIndex = loops < 0 ? 0 : loopCount - 1;
        loopPos = 0.0;
    } else if (loops >= 0 && t >= d * loopCount - kEndTolerance) {
        finished = true;
        // At the end the last loop is held at its full length: three loops of 1 s at t = 3 give
        // loop 2 at position 1, not loop 3 at position 0.
        loopIndex = loopCount - 1;
        loopPos = d;
    } else {
        finished = false;
        double index = std::floor(t / d);
        // Capped before the cast, because converting a double too large for the integer type is
        // undefined. Normally t = 2.5 with 1 s loops gives loop 2 and position 0.5.
        loopIndex = index > 1e15 ? (long long)1e15 : (long long)index;
        loopPos = std::clamp(t - double(loopIndex) * d, 0.0, d);
    }

    if (!started) {
        started = true;
        Startup();
        if (!silent) Fire(onStart);
        if (!alive) return;
    }
    if (currentLoop >= 0 && loopIndex > currentLoop) {
        // Finish the loop that was playing before moving on, so a sequence's children and
        // callbacks near its end are not skipped by a long frame.
        ApplyLoop(currentLoop, d, ApplyMode::Play, false);
        if (!alive) return;
        // Puts a sequence's children back to their start before the new loop plays them.
        if (loopType == LoopType::Restart) ApplyLoop(loopIndex, 0.0, ApplyMode::Rewind, false);
        // Fires once per jump, however many loops it spans: going from loop 0 to loop 2 does not
        // visit loop 1.
        if (!silent) Fire(onStepComplete);
        if (!alive) return;
    }
    currentLoop = loopIndex;
    ApplyLoop(loopIndex, loopPos, silent ? ApplyMode::Rewind : ApplyMode::Play, finished);
    if (!alive) return;
    if (!silent) Fire(onUpdate);
    if (!alive) return;
    if (!finished) {
        complete = false;
        return;
    }
    // Visiting the end again updates the value but does not complete a second time.
    if (complete) return;
    complete = true;
    if (!silent) {
        Fire(onStepComplete);
        if (!alive) return;
        Fire(onComplete);
    }
}

void TweenCore::Complete() {
    // `completing`: an OnUpdate that asks for completion runs again inside this jump.
    if (!alive || complete || completing) return;
    auto self = shared_from_this();
    completing = true;
    if (loops < 0) {
        // An endless tween completes at the end of the loop it is in.
        if (!started) {
            started = true;
            Startup();
        }
        // currentLoop is still -1 if no loop has been applied, which counts as loop 0.
        long long loop = std::max(currentLoop, 0LL);
        currentLoop = loop;
        // In an odd yoyo loop the end is the start value, since ApplyLoop mirrors the position.
        ApplyLoop(loop, LoopDuration(), ApplyMode::Play, true);
        if (!alive) return;
        complete = true;
        Fire(onComplete);
    } else {
        Goto(FullDuration(), false);
    }
    completing = false;
    // A nested tween is left alive for its sequence to replay.
    if (alive && complete && autoKill && !inSequence) Kill(false);
}

void TweenCore::Kill(bool completeFirst) {
    if (!alive) return;
    auto self = shared_from_this();
    if (completeFirst && !complete) {
        bool keep = autoKill;
        autoKill = false;  // Complete must not kill: this call does, once
        Complete();
        autoKill = keep;
        if (!alive) return;
    }
    // Cleared before the hooks run, so a Kill made from inside them returns at once and onKill
    // fires a single time.
    alive = false;
    OnKilled();
    Fire(onKill);
}

// Puts the start value back and runs the delay again. `started` stays set, so the start value is
// not read anew and onStart does not fire again.
void TweenCore::Restart() {
    if (!alive) return;
    if (started) Goto(0.0, true);
    elapsed = 0.0;
    // Goto leaves this at 0 when there is no delay, so it is cleared here.
    currentLoop = -1;
    complete = false;
    playing = true;
}

// ---------------------------------------------------------------- TweenManager

TweenManager& TweenManager::Get() {
    static TweenManager m;
    if (!m.listening) {
        m.listening = true;
        // The runtime reset drops every frame hook; the next tween installs it again.
        Runtime::AddResetListener([] { Get().Clear(); });
    }
    return m;
}

void TweenManager::EnsureHook() {
    if (hookId) return;
    hookId = Frame::AddHook(FramePhase::TimedSteps, [] { Get().Advance(); });
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    EnsureHook();
    // The manager shares ownership, so a tween plays on even if the caller drops its handle.
    tweens.push_back(std::move(tween));
}

void TweenManager::Advance() {
    // A copy: callbacks kill and make tweens while this walks. New ones start next frame.
    auto list = tweens;
    float scaled = Time::DeltaTime();
    float unscaled = Time::UnscaledDeltaTime();
    for (auto& t : list) {
        // A tween killed earlier in this walk is still in the copy, and nested ones are moved by
        // their sequence.
        if (!t->alive || t->inSequence) continue;
        // Tested before the pause check, so a paused tween whose target is gone is also killed.
        if (t->TargetGone()) {
            t->Kill(false);
            continue;
        }
        if (!t->playing || t->complete) continue;
        t->Goto(t->elapsed + double(t->ignoreTimeScale ? unscaled : scaled), false);
        // Goto only marks completion; the kill happens here, after its callbacks have run.
        if (t->alive && t->complete && t->autoKill && !t->inSequence) t->Kill(false);
    }
    // A nested tween leaves this list but is still owned by its sequence's items. Completed tweens
    // without autoKill stay, so Restart can play them again.
    std::erase_if(tweens, [](const auto& t) { return !t->alive || t->inSequence; });
}

void TweenManager::Clear() {
    // The tweens are dropped, not killed: onKill does not fire.
    tweens.clear();
    hookId = 0;  // Runtime::Reset already removed the hook itself
}

}  // namespace detail

// ---------------------------------------------------------------- Tween

#define AIM_TWEEN_TO(T)                                                                        \
    Tween Tween::To(std::function<T()> getter, std::function<void(T)> setter, T end,           \
                    float duration) {                                                          \
        auto c = std::make_shared<detail::ValueTween<T>>(std::move(getter), std::move(setter), \
                                                         end, duration);                       \
        detail::TweenManager::Get().Add(c);                                                    \
        return Tween(std::move(c));                                                            \
    }
AIM_TWEEN_TO(float)
AIM_TWEEN_TO(Vector2)
AIM_TWEEN_TO(Vector3)
AIM_TWEEN_TO(Color)
AIM_TWEEN_TO(Quaternion)
#undef AIM_TWEEN_TO

Tween Tween::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    auto c = std::make_shared<detail::CallTween>(std::move(callback));
    // A negative or non-finite delay becomes 0, so the call comes on the manager's next advance.
    c->delay = std::isfinite(delay) ? std::max(0.0f, delay) : 0.0f;
    c->ignoreTimeScale = ignoreTimeScale;
    detail::TweenManager::Get().Add(c);
    return Tween(std::move(c));
}

Tween& Tween::SetEase(Ease ease) {
    if (core) core->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Elapsed time includes the delay, so changing it after the start would shift the playing
    // position; the call is then ignored.
    if (core && !core->started)
        core->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core && !core->started) {
        // Any negative count means endless, and 0 is raised to 1.
        core->loops = loops < 0 ? -1 : std::max(loops, 1);
        // The same rule as Sequence::Adopt, for loops set after nesting.
        if (core->inSequence && core->loops < 0) core->loops = 1;
        core->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (core) core->ignoreTimeScale = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetTarget(Object* target) {
    if (core) {
        core->target = Ref<Object>(target);
        core->linked = target != nullptr;
    }
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (core) core->autoKill = autoKill;
    return *this;
}
// The handle does not know its value type, so each type that To is defined for is tried and at
// most one matches. A type added there needs a line here. Sequences and delayed calls match none
// and stay as they are.
Tween& Tween::From() {
    if (!core) return *this;
    if (auto* f = dynamic_cast<detail::ValueTween<float>*>(core.get())) f->MakeFrom();
    if (auto* v = dynamic_cast<detail::ValueTween<Vector2>*>(core.get())) v->MakeFrom();
    if (auto* v = dynamic_cast<detail::ValueTween<Vector3>*>(core.get())) v->MakeFrom();
    if (auto* c = dynamic_cast<detail::ValueTween<Color>*>(core.get())) c->MakeFrom();
    if (auto* q = dynamic_cast<detail::ValueTween<Quaternion>*>(core.get())) q->MakeFrom();
    return *this;
}

// Each event holds one callback, so setting it again replaces the earlier one.
#define AIM_TWEEN_CALLBACK(Name, field)                  \
    Tween& Tween::Name(std::function<void()> callback) { \
        if (core) core->field = std::move(callback);     \
        return *this;                                    \
    }
AIM_TWEEN_CALLBACK(OnStart, onStart)
AIM_TWEEN_CALLBACK(OnUpdate, onUpdate)
AIM_TWEEN_CALLBACK(OnStepComplete, onStepComplete)
AIM_TWEEN_CALLBACK(OnComplete, onComplete)
AIM_TWEEN_CALLBACK(OnKill, onKill)
#undef AIM_TWEEN_CALLBACK

void Tween::Kill(bool complete) {
    if (core) core->Kill(complete);
}
void Tween::Complete() {
    if (core) core->Complete();
}
void Tween::Pause() {
    // The manager skips a paused tween, keeping its elapsed time for Play. A sequence does not
    // look at this flag when it drives its children.
    if (core) core->playing = false;
}
void Tween::Play() {
    if (core) core->playing = true;
}
void Tween::Restart() {
    if (core) core->Restart();
}

bool Tween::IsActive() const {
    return core && core->alive;
}
bool Tween::IsPlaying() const {
    return IsActive() && core->playing && !core->complete;
}
bool Tween::IsComplete() const {
    // Stays true after a completed tween has been killed, unlike IsActive.
    return core && core->complete;
}

float Tween::Elapsed(bool includeLoops) const {
    if (!core) return 0.0f;
    double t = std::max(0.0, core->elapsed - core->delay);
    double d = core->LoopDuration();
    if (!includeLoops && d > 0) {
        // The wrap below would turn the exact end into 0: t = 3 with 1 s loops leaves nothing.
        if (core->complete) return float(d);
        t -= std::floor(t / d) * d;
    }
    return float(t);
}

// Leaves the delay out, in contrast to FullDuration.
float Tween::Duration(bool includeLoops) const {
    if (!core) return 0.0f;
    double d = core->LoopDuration();
    if (!includeLoops) return float(d);
    if (core->loops < 0) return std::numeric_limits<float>::infinity();
    return float(d * std::max(core->loops, 1));
}

}  // namespace engine

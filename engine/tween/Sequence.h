// Sequence: a tween that plays other tweens and callbacks on one timeline.
//
//   Sequence::Create()
//       .Append(fadeIn).AppendInterval(1.0f).Append(fadeOut)
//       .OnComplete([] { ... });
//
// Tweens added to a sequence are driven by it alone: their own delays shift them on the
// timeline, endless loops become one loop, and killing the sequence kills them.
#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start time of the tween appended or joined last.
    Sequence& Join(const Tween& tween);
    // At `atPosition` seconds; the timeline grows when it ends later.
    Sequence& Insert(float atPosition, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);

    // The Tween settings, returning the sequence for chaining.
    Sequence& SetEase(Ease ease) { return Chain(Tween::SetEase(ease)); }
    Sequence& SetDelay(float seconds) { return Chain(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Chain(Tween::SetLoops(loops, type));
    }
    Sequence& SetUpdate(bool ignoreTimeScale) { return Chain(Tween::SetUpdate(ignoreTimeScale)); }
    Sequence& SetTarget(Object* target) { return Chain(Tween::SetTarget(target)); }
    Sequence& SetAutoKill(bool autoKill) { return Chain(Tween::SetAutoKill(autoKill)); }
    Sequence& OnStart(std::function<void()> cb) { return Chain(Tween::OnStart(std::move(cb))); }
    Sequence& OnUpdate(std::function<void()> cb) { return Chain(Tween::OnUpdate(std::move(cb))); }
    Sequence& OnStepComplete(std::function<void()> cb) {
        return Chain(Tween::OnStepComplete(std::move(cb)));
    }
    Sequence& OnComplete(std::function<void()> cb) {
        return Chain(Tween::OnComplete(std::move(cb)));
    }
    Sequence& OnKill(std::function<void()> cb) { return Chain(Tween::OnKill(std::move(cb))); }

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> c) : Tween(std::move(c)) {}
    Sequence& Chain(Tween&) { return *this; }
    bool Adopt(const Tween& tween);
};

}  // namespace engine

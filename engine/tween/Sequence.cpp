// Sequences: a timeline of tweens and callbacks driven as one tween.
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/internal/TweenCore.h"

namespace engine {
namespace detail {

// Plays child tweens and callbacks from one list sorted by start time, itself a tween that the
// manager advances. The Sequence methods fill the list until the first frame starts it; after that
// Timeline turns additions away. Each Apply maps the sequence's position to a local time for every
// child it has reached and fires the callbacks passed since lastPos. Adopt marks a child as
// nested, so the manager leaves it to the sequence.
class SequenceCore final : public TweenCore {
public:
    struct Item {
        double start;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
    };

    SequenceCore() { ease = Ease::Linear; }

    double LoopDuration() const override { return duration; }

    void Apply(double position, ApplyMode mode, bool atEnd) override {
        // Keeps this object alive if a callback drops the last handle to it.
        auto self = shared_from_this();
        // The ease bends the whole timeline, not each child: with InQuad over 2 s, position 1
        // becomes 0.5.
        if (ease != Ease::Linear && duration > 0)
            position = duration * double(Evaluate(ease, float(position / duration)));
        // A yoyo loop runs backwards in Play mode with falling positions. Items are then visited
        // last to first, so where two children drive the same value the earlier one writes last.
        bool backward = mode == ApplyMode::Rewind || position < lastPos;
        // Index walk over a list that callbacks cannot change: building ends once started.
        size_t n = items.size();
        for (size_t k = 0; k < n; ++k) {
            Item& item = items[backward ? n - 1 - k : k];
            if (item.tween) {
                TweenCore& child = *item.tween;
                if (!child.alive) continue;
                if (child.TargetGone()) {
                    child.Kill(false);
                    continue;
                }
                // A child starts only once its start time is passed, except at the very end of the
                // sequence, where a zero-length child placed there would otherwise never run.
                bool reached = position > item.start || (atEnd && position >= item.start);
                // A child not yet reached stays untouched, so it reads its start value when its
                // turn comes.
                if (!reached && !child.started) continue;
                double local = std::clamp(position - item.start, 0.0, child.FullDuration());
                // Skips a child that is already where it should be. One at its full length but not
                // complete is still visited: a rewound zero-length child has local and elapsed
                // both 0 and must be able to finish again.
                if (child.started && local == child.elapsed &&
                    (child.complete || local < child.FullDuration()))
                    continue;
                child.Goto(local, mode == ApplyMode::Rewind);
            } else if (mode == ApplyMode::Play) {
                // The position just left is excluded and the one arrived at is included, so a
                // callback at 1.0 fires on the step 0.9 to 1.0 and not again on 1.0 to 1.1.
                bool crossed = backward ? (position <= item.start && item.start < lastPos)
                                        : (lastPos < item.start && item.start <= position);
                if (crossed) Fire(item.callback);
            }
            // A callback or a child may have killed the sequence.
            if (!alive) return;
        }
        // After a rewind to the start, a callback at 0 fires again on the next pass.
        lastPos = (mode == ApplyMode::Rewind && position <= 0.0) ? -1.0 : position;
    }

    void OnKilled() override {
        for (auto& item : items)
            if (item.tween) item.tween->Kill(false);
    }

    void Add(double start, std::shared_ptr<TweenCore> tween, std::function<void()> callback) {
        // The child's length, delay and loops included, is measured here once; changing them later
        // does not move the items around it.
        double end = start + (tween ? tween->FullDuration() : 0.0);
        // Stable by start time, so equal starts keep the order they were added in.
        auto pos = std::upper_bound(items.begin(), items.end(), start,
                                    [](double s, const Item& i) { return s < i.start; });
        items.insert(pos, Item{start, std::move(tween), std::move(callback)});
        duration = std::max(duration, end);
    }

    std::vector<Item> items;
    double duration = 0.0;
    double lastStart = 0.0;  // where Join places its tween
    // Lies before every possible start time, so a callback at 0 counts as crossed on the first
    // pass.
    double lastPos = -1.0;
};

}  // namespace detail

Sequence Sequence::Create() {
    auto c = std::make_shared<detail::SequenceCore>();
    detail::TweenManager::Get().Add(c);
    return Sequence(std::move(c));
}

namespace {
// The cast relies on Create being the one place that gives a Sequence its core. An empty or killed
// sequence yields null without a warning.
detail::SequenceCore* Timeline(const std::shared_ptr<detail::TweenCore>& core) {
    auto* s = static_cast<detail::SequenceCore*>(core.get());
    // Building a sequence that has started would move its children under their feet.
    if (!s || !s->alive || s->started) {
        if (s && s->alive) Log::Warning("Sequence: cannot add to a sequence that has started");
        return nullptr;
    }
    return s;
}
}  // namespace

bool Sequence::Adopt(const Tween& tween) {
    auto& child = tween.core;
    if (!child || !child->alive || child->inSequence || child == core) {
        Log::Warning("Sequence: the tween is killed, already nested, or the sequence itself");
        return false;
    }
    child->inSequence = true;
    // A finished child must survive, because a looping or restarted sequence rewinds and replays
    // it.
    child->autoKill = false;
    // A nested tween cannot run forever: the sequence needs an end.
    if (child->loops < 0) child->loops = 1;
    return true;
}

Sequence& Sequence::Append(const Tween& tween) {
    auto* s = Timeline(core);
    if (!s || !Adopt(tween)) return *this;
    // Must be read before Add, which moves the end of the timeline.
    s->lastStart = s->duration;
    s->Add(s->duration, tween.core, {});
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    auto* s = Timeline(core);
    if (!s || !Adopt(tween)) return *this;
    s->Add(s->lastStart, tween.core, {});
    return *this;
}

Sequence& Sequence::Insert(float atPosition, const Tween& tween) {
    auto* s = Timeline(core);
    if (!s || !Adopt(tween)) return *this;
    // Negative and non-finite positions become 0.
    double at = std::isfinite(atPosition) ? std::max(0.0f, atPosition) : 0.0;
    s->lastStart = at;
    s->Add(at, tween.core, {});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto* s = Timeline(core);
    if (!s) return *this;
    // Only the end moves. lastStart stays, so a Join after an interval still lines up with the
    // last tween, not with the gap.
    if (std::isfinite(seconds) && seconds > 0) s->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto* s = Timeline(core);
    if (!s) return *this;
    s->Add(s->duration, nullptr, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
    auto* s = Timeline(core);
    if (!s) return *this;
    double at = std::isfinite(atPosition) ? std::max(0.0f, atPosition) : 0.0;
    s->Add(at, nullptr, std::move(callback));
    return *this;
}

}  // namespace engine

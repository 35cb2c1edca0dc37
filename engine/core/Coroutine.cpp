// The routine scheduler: per-owner entries, each a stack of nested routine frames.
#include "engine/core/Coroutine.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Runs coroutines as entries, each a stack whose last frame is the one that executes.
// Coroutines::Start adds an entry and steps it at once; later the two resume passes ask Ready
// about the innermost routine's wait and call Step when it is over. A co_await reaches the
// scheduler through the promise: await_transform records a wait or a child there, and Step or
// Ready reads it after the suspension. Stop only flags a running entry, and Step tears it down
// once control returns. Emptied entries stay listed until no pass is walking the list.
struct Entry {
    int id;
    std::shared_ptr<detail::ObjectLink> owner;  // null for ownerless routines
    bool hasOwner;
    std::vector<Coroutine::Handle> stack;  // innermost routine last
    bool stopped = false;
    bool running = false;

    bool OwnerGone() const { return hasOwner && (!owner || !owner->object); }
    void DestroyFrames() {
        while (!stack.empty()) {
            Coroutine::Handle h = stack.back();
            // Popped before it is destroyed, because destructors of the routine's locals may call
            // Stop or StopAll, which must not find this handle again.
            stack.pop_back();
            // A nested routine handed over at the last wait but not yet taken on the stack.
            if (Coroutine::Handle child = std::exchange(h.promise().child, {})) child.destroy();
            h.destroy();
        }
    }
};

struct SchedulerState {
    std::vector<std::unique_ptr<Entry>> entries;
    int nextId = 1;
    int walking = 0;  // nesting of Resume passes; compaction waits for 0
};

SchedulerState& S() {
    static SchedulerState s;
    return s;
}

void Compact() {
    auto& s = S();
    // A pass indexes the list up to the size it read at its start, so erasing during one would
    // shift entries under it.
    if (s.walking > 0) return;
    std::erase_if(s.entries, [](auto& e) { return e->stack.empty(); });
}

// Runs the innermost routine until it waits for something, descending into nested routines
// and returning to the parent when a nested one ends.
void Step(Entry& e) {
    e.running = true;
    while (!e.stack.empty()) {
        Coroutine::Handle top = e.stack.back();
        top.promise().wait = {};
        top.resume();
        // Stop was called from inside the routine; its whole stack is destroyed below, whether
        // this frame suspended or ended.
        if (e.stopped) break;
        auto& p = top.promise();
        if (top.done()) {
            // The error ends here: it is logged, and a parent resumes as if the nested routine had
            // returned.
            if (p.error) {
                try {
                    std::rethrow_exception(p.error);
                } catch (const std::exception& ex) {
                    Log::Exception(ex.what());
                } catch (...) {
                    Log::Exception("unknown exception in a coroutine");
                }
            }
            top.destroy();
            e.stack.pop_back();
            continue;
        }
        if (p.child) {
            e.stack.push_back(std::exchange(p.child, {}));
            continue;
        }
        break;
    }
    e.running = false;
    if (e.stopped) e.DestroyFrames();
}

bool ReadyUnguarded(const detail::WaitState& w, bool endOfFrame) {
    using detail::WaitKind;
    int frame = Time::FrameCount();
    // A wait begun earlier in frame 7 ends at the close of frame 7, but one begun during that
    // frame's EndOfFrame phase lasts until frame 8.
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame && (frame > w.frame || !w.inEndOfFrame);
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::EndOfFrame:
            return false;
        case WaitKind::NextFrame:
            return frame > w.frame;
        case WaitKind::Seconds:
            // The frame test makes even a wait of 0 seconds last until a later frame.
            return frame > w.frame && Time::TimeSinceStart() >= w.until;
        case WaitKind::SecondsRealtime:
            return frame > w.frame && Time::RealtimeSinceStartup() >= w.until;
        case WaitKind::Until:
            return frame > w.frame && (!w.condition || w.condition());
        case WaitKind::While:
            return frame > w.frame && !(w.condition && w.condition());
        case WaitKind::Async:
            // There is no frame test here, so a null or finished operation lets the routine go on
            // in the next timed pass, even within the same frame.
            return !w.async || w.async->IsDone();
    }
    return false;
}

// A condition that throws ends its routine, as an exception inside the routine would.
bool Ready(Entry& e, bool endOfFrame) {
    try {
        return ReadyUnguarded(e.stack.back().promise().wait, endOfFrame);
    } catch (const std::exception& ex) {
        Log::Exception(ex.what());
    } catch (...) {
        Log::Exception("unknown exception in a coroutine's wait condition");
    }
    e.DestroyFrames();
    return false;
}

void Resume(bool endOfFrame) {
    auto& s = S();
    s.walking++;
    // Routines started during this pass have run their first step already; they are not
    // resumed again in the same pass.
    size_t n = s.entries.size();
    for (size_t i = 0; i < n; ++i) {
        // The entry lives on the heap, so this reference survives when a stepped routine starts
        // another and the vector reallocates.
        Entry& e = *s.entries[i];
        if (e.stack.empty()) continue;
        if (e.stopped || e.OwnerGone()) {
            e.DestroyFrames();
            continue;
        }
        if (Ready(e, endOfFrame)) Step(e);
    }
    s.walking--;
    Compact();
}

Entry* FindEntry(int id) {
    for (auto& e : S().entries)
        if (e->id == id) return e.get();
    return nullptr;
}

}  // namespace

// The returned awaiter is not ready, so the routine suspends; the frame and phase stored here let
// ReadyUnguarded tell a fresh wait from an older one.
Coroutine::WaitAwaiter Coroutine::promise_type::Set(detail::WaitKind kind) {
    wait.kind = kind;
    wait.frame = Time::FrameCount();
    wait.inEndOfFrame = Frame::InFrame() && Frame::CurrentPhase() == FramePhase::EndOfFrame;
    return {};
}

Coroutine::WaitAwaiter Coroutine::promise_type::await_transform(WaitForSeconds w) {
    auto a = Set(detail::WaitKind::Seconds);
    // An absolute deadline: 2 seconds asked for at time 10 gives 12.
    wait.until = Time::TimeSinceStart() + double(w.seconds);
    return a;
}

Coroutine::WaitAwaiter Coroutine::promise_type::await_transform(WaitForSecondsRealtime w) {
    auto a = Set(detail::WaitKind::SecondsRealtime);
    wait.until = Time::RealtimeSinceStartup() + double(w.seconds);
    return a;
}

Coroutine::WaitAwaiter Coroutine::promise_type::await_transform(WaitUntil w) {
    auto a = Set(detail::WaitKind::Until);
    wait.condition = std::move(w.condition);
    return a;
}

Coroutine::WaitAwaiter Coroutine::promise_type::await_transform(WaitWhile w) {
    auto a = Set(detail::WaitKind::While);
    wait.condition = std::move(w.condition);
    return a;
}

Coroutine::WaitAwaiter Coroutine::promise_type::await_transform(
    std::shared_ptr<AsyncOperation> op) {
    auto a = Set(detail::WaitKind::Async);
    wait.async = std::move(op);
    return a;
}

Coroutine::WaitAwaiter Coroutine::promise_type::await_transform(Coroutine&& nested) {
    // An empty Coroutine has nothing to run, so the awaiter is ready and the parent goes on
    // without suspending.
    if (!nested.Valid()) return {true};
    wait = {};
    child = nested.Release();
    return {};
}

Coroutine::WaitAwaiter Coroutine::promise_type::await_transform(CoroutineHandle running) {
    if (!Coroutines::IsRunning(running)) return {true};
    auto a = Set(detail::WaitKind::Until);
    wait.condition = [running] { return !Coroutines::IsRunning(running); };
    return a;
}

CoroutineHandle Coroutines::Start(Coroutine routine, Object* owner) {
    if (!routine.Valid()) return {};
    auto& s = S();
    auto e = std::make_unique<Entry>();
    e->id = s.nextId++;
    e->hasOwner = owner != nullptr;
    if (owner) e->owner = owner->Link();
    e->stack.push_back(routine.Release());
    Entry* raw = e.get();
    s.entries.push_back(std::move(e));
    // The entry is listed before its first step, so code inside the routine can already reach it
    // through StopAll or Count.
    Step(*raw);
    CoroutineHandle h{raw->id};
    if (raw->stack.empty()) {
        Compact();
        return h;
    }
    return h;
}

void Coroutines::Stop(CoroutineHandle handle) {
    if (!handle) return;
    if (Entry* e = FindEntry(handle.id)) {
        e->stopped = true;
        // A routine that stops itself is still executing, so its frame cannot be destroyed yet;
        // Step does that after control returns.
        if (!e->running) e->DestroyFrames();
    }
}

void Coroutines::StopAll(const Object* owner) {
    if (!owner) return;
    auto& entries = S().entries;
    // By index: a frame's destructor may start routines, which grows the list.
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = *entries[i];
        if (e.hasOwner && e.owner && e.owner->object == owner && !e.stack.empty()) {
            e.stopped = true;
            if (!e.running) e.DestroyFrames();
        }
    }
}

// A stopped entry, or one whose owner is gone, counts as ended at once, even while its frames
// still wait to be destroyed.
bool Coroutines::IsRunning(CoroutineHandle handle) {
    Entry* e = FindEntry(handle.id);
    return e && !e->stopped && !e->stack.empty() && !e->OwnerGone();
}

size_t Coroutines::Count() {
    size_t n = 0;
    for (auto& e : S().entries)
        if (!e->stopped && !e->stack.empty() && !e->OwnerGone()) n++;
    return n;
}

void Coroutines::ResumeTimed() {
    Resume(false);
}
void Coroutines::ResumeEndOfFrame() {
    Resume(true);
}

void Coroutines::Clear() {
    auto& s = S();
    // Out of the list first: destroying a frame runs destructors that may call back in here.
    std::vector<std::unique_ptr<Entry>> entries;
    entries.swap(s.entries);
    for (auto& e : entries) e->DestroyFrames();
    s.walking = 0;
}

}  // namespace engine

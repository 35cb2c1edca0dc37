// Timed steps as C++20 coroutines: a routine waits for the next frame, the end of the frame,
// scaled or real seconds, a condition, an asynchronous operation or a nested routine.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Object;
class AsyncOperation;

// What a suspended routine waits for.
struct WaitForNextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
    float seconds;  // scaled time: frozen while the time scale is 0
};
struct WaitForSecondsRealtime {
    float seconds;  // unscaled time
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// Identifies a running routine for StopCoroutine; 0 is none.
struct CoroutineHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

namespace detail {
enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, SecondsRealtime, Until, While, Async };
struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;  // absolute time for the two kinds of seconds
    int frame = 0;     // frame in which the routine suspended
    bool inEndOfFrame = false;
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> async;
};
}  // namespace detail

class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        bool ready = false;  // nothing to wait for: carry on without suspending
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::WaitState wait;
        Handle child;  // a nested routine this one waits for; the scheduler takes ownership
        std::exception_ptr error;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        WaitAwaiter await_transform(std::nullptr_t) { return Set(detail::WaitKind::NextFrame); }
        WaitAwaiter await_transform(WaitForNextFrame) { return Set(detail::WaitKind::NextFrame); }
        WaitAwaiter await_transform(WaitForEndOfFrame) { return Set(detail::WaitKind::EndOfFrame); }
        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(WaitWhile w);
        WaitAwaiter await_transform(std::shared_ptr<AsyncOperation> op);
        // Runs the nested routine at once; this one resumes when it ends (in the same pass).
        WaitAwaiter await_transform(Coroutine&& nested);
        // Waits for a routine started elsewhere (e.g. by StartCoroutine) to end.
        WaitAwaiter await_transform(CoroutineHandle running);

    private:
        WaitAwaiter Set(detail::WaitKind kind);
    };

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle(h) {}
    Coroutine(Coroutine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    ~Coroutine() {
        if (handle) handle.destroy();
    }
    Handle Release() { return std::exchange(handle, {}); }
    bool Valid() const { return bool(handle); }

private:
    Handle handle;
};

// The scheduler. Routines belong to an owner object (usually a component); a routine whose
// owner is destroyed stops.
class Coroutines {
public:
    // `owner` may be null for engine-level routines that live until they finish.
    static CoroutineHandle Start(Coroutine routine, Object* owner);
    static void Stop(CoroutineHandle handle);
    static void StopAll(const Object* owner);
    static bool IsRunning(CoroutineHandle handle);
    static size_t Count();

    // Called by the frame: resume routines waiting for a frame, seconds or a condition.
    static void ResumeTimed();
    // Called by the frame: resume routines waiting for the end of the frame.
    static void ResumeEndOfFrame();
    static void Clear();
};

}  // namespace engine

// Input and InputInjector: the event queue and the per-frame touch, key, mouse and gyro state.
#include "engine/input/Input.h"

#include <algorithm>
#include <bitset>
#include <string>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Turns injected touch, key, mouse, text and gyro events into a per-frame snapshot that game code
// polls. Most injector calls append to one queue; the step hooked into FramePhase::Input clears
// the last frame's edges and deltas, replays the queue in order, then rebuilds the touch list and
// gyro readings. The getters read what that step left, so polling twice between steps gives the
// same answer unless the state is cleared or a support flag is set, which act at once. Everything
// shares one state object reached through S(), whose first call also registers the step. Nothing
// locks, so injection, stepping and polling must not overlap across threads.
constexpr int kFingerCount = InputInjector::MaxFingerId + 1;
// Taps closer together than this, in unscaled seconds and in inches, count as one multi-tap.
constexpr double kMultiTapSeconds = 0.3;
constexpr float kMultiTapInches = 0.25f;
constexpr float kMultiTapPixelsWithoutDpi = 25.0f;
// Runs before the UI event system, which registers at a later order in the same phase.
constexpr int kInputHookOrder = -100;
// Compared against whole Text events, so a UTF-8 sequence inside one is not cut. With 4090 bytes
// already in the frame, a 10-byte event is dropped entirely, yet a later 6-byte one still fits.
constexpr size_t kMaxTypedBytesPerFrame = 4096;

enum class EventKind {
    TouchDown,
    TouchMove,
    TouchMoveBy,
    TouchUp,
    TouchCancel,
    KeyDown,
    KeyUp,
    MouseMove,
    MouseRelative,
    MouseScroll,
    Gyro,
    ReleaseAll,
    Text,
};

// One flat record serves every kind. `v` is a position, a relative motion or a scroll amount
// depending on `kind`; the sensor fields matter for Gyro alone and `text` for Text alone.
struct Event {
    EventKind kind = EventKind::TouchDown;
    int id = 0;  // finger id or key code
    Vector2 v;
    Vector3 rate;
    Quaternion attitude;
    Vector3 gravity;
    std::string text;
};

// `moved` notes any nonzero motion in the frame, even if the finger came back to where it started.
// `lastChange` is when the touch last began, moved or finished, the base for Touch::deltaTime.
struct TouchRecord {
    Touch touch;
    bool moved = false;
    double lastChange = 0.0;
};

struct FingerHistory {
    // Far enough in the past that a finger's first tap cannot fall inside the multi-tap window.
    double lastEndTime = -1e9;
    Vector2 lastEndPosition;
    int lastTapCount = 0;
};

struct GyroSample {
    Vector3 rate;
    Quaternion attitude;
    Vector3 gravity{0.0f, -1.0f, 0.0f};
};

// Resetting means assigning a fresh InputState, so the defaults here are the start state. The
// assignment is in place: a Gyroscope reference handed out earlier stays valid, while a span over
// `touches` does not.
struct InputState {
    std::vector<Event> queue;
    std::vector<TouchRecord> records;  // in the order the fingers went down
    std::vector<Touch> touches;        // the frame's view of `records`
    FingerHistory fingers[kFingerCount];
    // Indexed by key code, mouse buttons included. `held` persists between frames; `down` and `up`
    // are edges cleared at each step.
    std::bitset<KeyCodeCount> held, down, up;
    Vector2 mousePosition, mouseDelta, scrollDelta;
    std::string inputString;  // UTF-8 typed this frame
    bool mousePresent = true;
    bool touchSupported = true;
    bool gyroSupported = false;
    GyroSample gyroSample;
    Gyroscope gyro;
};

void ApplyQueued();

struct InputModule {
    InputState state;
    // Zero means the step is not hooked yet; S() tests this to avoid hooking it twice.
    int hookId = 0;

    InputModule() {
        Runtime::AddResetListener([this] {
            // Runtime::Reset has just cleared every frame hook.
            state = InputState{};
            hookId = Frame::AddHook(FramePhase::Input, ApplyQueued, kInputHookOrder);
        });
        // Replaces the state but leaves `hookId` alone, so no second hook is added after this
        // reset.
        Harness::AddModuleReset([this] { state = InputState{}; });
    }
};

InputModule& Module() {
    static InputModule* m = new InputModule();  // never destroyed: hooks may outlive statics
    return *m;
}

InputState& S() {
    InputModule& m = Module();
    if (m.hookId == 0) m.hookId = Frame::AddHook(FramePhase::Input, ApplyQueued, kInputHookOrder);
    return m.state;
}

// Finger ids index `fingers` and the `settled` bitset with no further check, so an id that fails
// here must not reach the queue.
bool ValidFinger(int id) {
    return id >= 0 && id < kFingerCount;
}
// Code 0 is rejected along with out-of-range codes, which keeps the unchecked bitset indexing in
// bounds.
bool ValidKey(KeyCode k) {
    return int(k) > 0 && int(k) < KeyCodeCount;
}

void Push(EventKind kind, int id = 0, Vector2 v = Vector2::zero()) {
    Event e;
    e.kind = kind;
    e.id = id;
    e.v = v;
    S().queue.push_back(e);
}

// The pointer goes into `records` and dies when a record is added or erased there.
TouchRecord* FindTouch(InputState& s, int finger) {
    for (auto& r : s.records)
        if (r.touch.fingerId == finger) return &r;
    return nullptr;
}

bool Finished(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// Time runs from the end of this finger id's last tap to the new touch. At 160 dpi the slop is 160
// * 0.25 = 40 pixels: a single tap that ended at 10.0 s, followed by a touch at 10.2 s and 20
// pixels away, gives 2. At 10.5 s it gives 1.
int TapCountFor(const FingerHistory& h, Vector2 pos, double now) {
    float slop = Screen::Dpi() > 0.0f ? Screen::Dpi() * kMultiTapInches : kMultiTapPixelsWithoutDpi;
    bool again = now - h.lastEndTime <= kMultiTapSeconds &&
                 Vector2::Distance(pos, h.lastEndPosition) <= slop;
    return again ? h.lastTapCount + 1 : 1;
}

// Motion adds up over a frame's events: x going 100, 110, 105 leaves a delta of 5. Going back to
// 100 leaves a delta of zero but still sets `moved`, so the touch reports Moved.
void MoveTouch(TouchRecord& r, Vector2 newPosition) {
    Vector2 d = newPosition - r.touch.position;
    r.touch.position = newPosition;
    r.touch.deltaPosition += d;
    if (d.x != 0.0f || d.y != 0.0f) r.moved = true;
}

// Stores what TapCountFor needs for the finger's next touch. A canceled touch stores the far-past
// time, so it cannot be continued as a multi-tap.
void EndTouch(InputState& s, TouchRecord& r, TouchPhase phase, double now) {
    r.touch.phase = phase;
    r.touch.deltaTime = float(now - r.lastChange);
    r.lastChange = now;
    FingerHistory& h = s.fingers[r.touch.fingerId];
    h.lastEndTime = phase == TouchPhase::Ended ? now : -1e9;
    h.lastEndPosition = r.touch.position;
    h.lastTapCount = r.touch.tapCount;
}

// Edges come from real changes of `held`, so key repeats add no second down. A press and release
// in one frame leave `held` false with both `down` and `up` set, so a quick tap is still seen.
void ApplyKey(InputState& s, int key, bool press) {
    if (press && !s.held[size_t(key)]) {
        s.held[size_t(key)] = true;
        s.down[size_t(key)] = true;
    } else if (!press && s.held[size_t(key)]) {
        s.held[size_t(key)] = false;
        s.up[size_t(key)] = true;
    }
}

// The input step of a frame.
void ApplyQueued() {
    InputState& s = S();
    // Read once, so all events applied in this step share one time.
    double now = Time::UnscaledTime();

    // Touches that finished in the previous step stayed listed for one frame. They must go before
    // the replay, or a new press of the same finger would be taken as motion of the old touch.
    std::erase_if(s.records, [](const TouchRecord& r) { return Finished(r.touch.phase); });
    for (auto& r : s.records) {
        r.touch.deltaPosition = Vector2::zero();
        // Provisional: a touch with motion becomes Moved after the replay.
        r.touch.phase = TouchPhase::Stationary;
        r.moved = false;
    }
    s.down.reset();
    s.up.reset();
    s.mouseDelta = Vector2::zero();
    s.scrollDelta = Vector2::zero();
    s.inputString.clear();

    std::vector<Event> queue;
    // Takes the queue away before iterating, so an event pushed meanwhile cannot invalidate the
    // loop.
    queue.swap(s.queue);
    std::vector<Event> later;
    // A finger that Began or Ended this frame takes its further events next frame.
    std::bitset<kFingerCount> settled;
    for (const Event& e : queue) {
        switch (e.kind) {
            case EventKind::TouchDown:
            case EventKind::TouchMove:
            case EventKind::TouchMoveBy:
            case EventKind::TouchUp:
            case EventKind::TouchCancel: {
                // Deferring all later events of the finger keeps their order. Down, up, down, up
                // injected together become Began, Ended, Began, Ended over four frames.
                if (settled[size_t(e.id)]) {
                    later.push_back(e);
                    break;
                }
                TouchRecord* r = FindTouch(s, e.id);
                if (e.kind == EventKind::TouchDown) {
                    if (r) {  // already down: the platform missed an up; take it as motion
                        MoveTouch(*r, e.v);
                        break;
                    }
                    TouchRecord nr;
                    nr.touch.fingerId = e.id;
                    nr.touch.position = e.v;
                    nr.touch.phase = TouchPhase::Began;
                    nr.touch.tapCount = TapCountFor(s.fingers[e.id], e.v, now);
                    nr.lastChange = now;
                    s.records.push_back(nr);
                    settled[size_t(e.id)] = true;
                    break;
                }
                if (!r) break;  // motion or release of a finger that is not down
                if (e.kind == EventKind::TouchMove) {
                    MoveTouch(*r, e.v);
                } else if (e.kind == EventKind::TouchMoveBy) {
                    // Relative to the position as the earlier events left it, so several steps in
                    // one frame add up.
                    MoveTouch(*r, r->touch.position + e.v);
                } else {
                    EndTouch(
                        s, *r,
                        e.kind == EventKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled,
                        now);
                    settled[size_t(e.id)] = true;
                }
                break;
            }
            case EventKind::KeyDown:
                ApplyKey(s, e.id, true);
                break;
            case EventKind::KeyUp:
                ApplyKey(s, e.id, false);
                break;
            case EventKind::MouseMove:
                // The last position wins and does not feed `mouseDelta`, which comes from relative
                // events alone.
                s.mousePosition = e.v;
                break;
            case EventKind::MouseRelative:
                s.mouseDelta += e.v;
                break;
            case EventKind::MouseScroll:
                s.scrollDelta += e.v;
                break;
            case EventKind::Gyro:
                // The newest reading wins and is kept until another arrives, even while the game
                // has the gyroscope disabled.
                s.gyroSample = GyroSample{e.rate, e.attitude, e.gravity};
                break;
            case EventKind::Text:
                // Bounded: a flood of typed text cannot grow a frame's string without limit.
                if (s.inputString.size() + e.text.size() <= kMaxTypedBytesPerFrame)
                    s.inputString += e.text;
                break;
            case EventKind::ReleaseAll:
                // Going through ApplyKey gives each held key an up edge; keys that are not held
                // are left unchanged.
                for (int k = 0; k < KeyCodeCount; ++k) ApplyKey(s, k, false);
                for (auto& r : s.records)
                    if (!Finished(r.touch.phase) && !settled[size_t(r.touch.fingerId)]) {
                        EndTouch(s, r, TouchPhase::Canceled, now);
                        settled[size_t(r.touch.fingerId)] = true;
                    }
                break;
        }
    }
    // Events queued while this step ran (none today) stay after the deferred ones.
    later.insert(later.end(), s.queue.begin(), s.queue.end());
    // Deferred events now head the queue, ahead of whatever is injected before the next step.
    s.queue.swap(later);

    s.touches.clear();
    for (auto& r : s.records) {
        Touch& t = r.touch;
        // Began, Ended and Canceled were settled by the replay and keep their phase and time.
        if (t.phase == TouchPhase::Stationary) {
            if (r.moved) {
                t.phase = TouchPhase::Moved;
                t.deltaTime = float(now - r.lastChange);
                r.lastChange = now;
            } else {
                // `lastChange` stays put, so the time grows while the finger rests: 0.1, 0.2, 0.3
                // over three still frames of 0.1 s.
                t.deltaTime = float(now - r.lastChange);
            }
        }
        s.touches.push_back(t);
    }

    Gyroscope& g = s.gyro;
    bool live = g.enabled && s.gyroSupported;
    g.rotationRate = live ? s.gyroSample.rate : Vector3::zero();
    g.rotationRateUnbiased = g.rotationRate;
    g.attitude = live ? s.gyroSample.attitude : Quaternion::identity();
    // Gravity depends on sensor support alone, unlike the rates and attitude, which also need
    // `enabled`.
    g.gravity = s.gyroSupported ? s.gyroSample.gravity : Vector3::zero();
    g.userAcceleration = Vector3::zero();
}

}  // namespace

// ---------------------------------------------------------------- Input

int Input::TouchCount() {
    return int(S().touches.size());
}

Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    return index >= 0 && index < int(t.size()) ? t[size_t(index)] : Touch{};
}

// The view ends with the next input step, and also with InputInjector::Clear, which replaces the
// vector.
std::span<const Touch> Input::Touches() {
    return S().touches;
}
bool Input::TouchSupported() {
    return S().touchSupported;
}

bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && S().held[size_t(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && S().down[size_t(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && S().up[size_t(key)];
}
// Mouse buttons count too, since they live in the same bitset.
bool Input::AnyKey() {
    return S().held.any();
}
bool Input::AnyKeyDown() {
    return S().down.any();
}

Vector3 Input::MousePosition() {
    return Vector3(S().mousePosition);
}
Vector2 Input::MouseDelta() {
    return S().mouseDelta;
}
const std::string& Input::InputString() {
    return S().inputString;
}
Vector2 Input::MouseScrollDelta() {
    return S().scrollDelta;
}
bool Input::MousePresent() {
    return S().mousePresent;
}

static bool ValidButton(int b) {
    return b >= 0 && b < MouseButtonCount;
}
// Relies on the mouse buttons having consecutive key codes from Mouse0: button 1 maps to Mouse0 +
// 1. Check with ValidButton first.
static size_t ButtonKey(int b) {
    return size_t(int(KeyCode::Mouse0) + b);
}

bool Input::GetMouseButton(int b) {
    return ValidButton(b) && S().held[ButtonKey(b)];
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && S().down[ButtonKey(b)];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && S().up[ButtonKey(b)];
}

// Hands out the live struct. A change to `enabled` shows in the readings after the next step,
// which overwrites the sensor fields; a reset or Clear turns it back to false.
Gyroscope& Input::Gyro() {
    return S().gyro;
}
bool Input::GyroSupported() {
    return S().gyroSupported;
}

// ---------------------------------------------------------------- InputInjector

void InputInjector::TouchDown(int fingerId, Vector2 position) {
    if (ValidFinger(fingerId)) Push(EventKind::TouchDown, fingerId, position);
}
void InputInjector::TouchMove(int fingerId, Vector2 position) {
    if (ValidFinger(fingerId)) Push(EventKind::TouchMove, fingerId, position);
}
void InputInjector::TouchMoveBy(int fingerId, Vector2 delta) {
    if (ValidFinger(fingerId)) Push(EventKind::TouchMoveBy, fingerId, delta);
}
// Carries no position, so the touch ends where its last motion left it.
void InputInjector::TouchUp(int fingerId) {
    if (ValidFinger(fingerId)) Push(EventKind::TouchUp, fingerId);
}
void InputInjector::TouchCancel(int fingerId) {
    if (ValidFinger(fingerId)) Push(EventKind::TouchCancel, fingerId);
}

void InputInjector::KeyDown(KeyCode key) {
    if (ValidKey(key)) Push(EventKind::KeyDown, int(key));
}
void InputInjector::KeyUp(KeyCode key) {
    if (ValidKey(key)) Push(EventKind::KeyUp, int(key));
}

void InputInjector::MouseMove(Vector2 position) {
    Push(EventKind::MouseMove, 0, position);
}
void InputInjector::MouseRelative(Vector2 delta) {
    Push(EventKind::MouseRelative, 0, delta);
}
void InputInjector::MouseScroll(Vector2 delta) {
    Push(EventKind::MouseScroll, 0, delta);
}

// Builds its own event because Push carries just an id and a vector.
void InputInjector::TextInput(std::string utf8) {
    if (utf8.empty()) return;
    Event e;
    e.kind = EventKind::Text;
    e.text = std::move(utf8);
    S().queue.push_back(std::move(e));
}

// Sent as key events, so GetMouseButton and GetKey read the same bits.
void InputInjector::MouseButton(int button, bool down) {
    if (ValidButton(button))
        Push(down ? EventKind::KeyDown : EventKind::KeyUp, int(ButtonKey(button)));
}

// Takes effect at once rather than through the queue, as do the two support setters below.
void InputInjector::SetMousePresent(bool present) {
    S().mousePresent = present;
}
void InputInjector::SetTouchSupported(bool supported) {
    S().touchSupported = supported;
}
void InputInjector::SetGyroSupported(bool supported) {
    S().gyroSupported = supported;
}

void InputInjector::SetGyro(Vector3 rotationRateUnbiased, Quaternion attitude, Vector3 gravity) {
    Event e;
    e.kind = EventKind::Gyro;
    e.rate = rotationRateUnbiased;
    e.attitude = attitude;
    e.gravity = gravity;
    S().queue.push_back(e);
}

void InputInjector::ReleaseAll() {
    Push(EventKind::ReleaseAll);
}

// Keeps the three flags that describe the device and drops the rest, including tap history, mouse
// position and the gyroscope's `enabled`. Held keys vanish without an up edge.
void InputInjector::Clear() {
    InputState& s = S();
    bool touch = s.touchSupported, gyro = s.gyroSupported, mouse = s.mousePresent;
    s = InputState{};
    s.touchSupported = touch;
    s.gyroSupported = gyro;
    s.mousePresent = mouse;
}

}  // namespace engine

// SDL mouse and keyboard events to engine/input's injector.
#include "engine/platform/DesktopInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/InputInjector.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Translates SDL mouse, wheel, text and key events into calls on InputInjector. With relative mode
// off, pointer positions are converted to screen pixels and injected as each event arrives. With
// it on, motion is added up in the state shared through D() and goes out as a single delta.
// BeginFrame therefore has to run before a frame's HandleEvent calls and EndFrame after them, or
// motion is lost or carried into the wrong frame.
struct DesktopInputState {
    bool relative = false;
    Vector2 relativeSum;
    // Tells a frame without motion from one whose motion cancels out: +3 then -3 sums to zero, yet
    // EndFrame still reports it.
    bool anyRelative = false;
};

DesktopInputState& D() {
    static DesktopInputState s;
    return s;
}

// Gives KeyCode::None for a key with no counterpart, which HandleEvent then drops.
KeyCode MapKey(SDL_Keycode k) {
    // Printable ASCII keys share their codes with KeyCode (SDL's letters are lower case).
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return KeyCode(k);
    switch (k) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_PAUSE:
            return KeyCode::Pause;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_COMMA:
            return KeyCode::Comma;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_PERIOD:
            return KeyCode::Period;
        case SDLK_SLASH:
            return KeyCode::Slash;
        case SDLK_EQUALS:
            return KeyCode::Equals;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        default:
            break;
    }
    // SDL numbers keypad 1 to 9 consecutively, so an offset is enough: SDLK_KP_3 is 2 past
    // SDLK_KP_1 and becomes Keypad1 + 2. Keypad 0 follows 9 in SDL's order, which is why it has
    // its own case above. This relies on KeyCode keeping Keypad1 to Keypad9, and F1 to F12 below,
    // consecutive.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return KeyCode(int(KeyCode::Keypad1) + (k - SDLK_KP_1));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    return KeyCode::None;
}

// SDL's buttons (1 left, 2 middle, 3 right, 4/5 extra) to 0 left, 1 right, 2 middle, 3/4.
int MapButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

// Window coordinates (top-left origin, points) to screen pixels (bottom-left origin).
Vector2 ToScreen(Uint32 windowId, int x, int y) {
    // Stays at 1 when the window id is unknown or its width is zero, which also avoids a division
    // by zero.
    float scale = 1.0f;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        // On a high-density display a window 800 points wide may have 1600 pixels, giving a scale
        // of 2. The width's ratio serves for y as well.
        if (ww > 0) scale = float(Screen::Width()) / float(ww);
    }
    float px = float(x) * scale, py = float(y) * scale;
    // The extra 1 maps rows onto 0 to height - 1: with a height of 1080 and a scale of 1, y 0
    // becomes 1079 and y 1079 becomes 0. Positions below the window are clamped to 0, while x is
    // left unclamped.
    return {px, std::max(0.0f, float(Screen::Height()) - 1.0f - py)};
}

}  // namespace

void DesktopInput::SetRelativeMouseMode(bool enabled) {
    // Stored even without a video subsystem, so HandleEvent follows the chosen mode in headless
    // runs too.
    D().relative = enabled;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(enabled ? SDL_TRUE : SDL_FALSE);
}

bool DesktopInput::RelativeMouseMode() {
    return D().relative;
}

void DesktopInput::BeginFrame() {
    D().relativeSum = Vector2::zero();
    D().anyRelative = false;
}

void DesktopInput::EndFrame() {
    if (D().anyRelative) InputInjector::MouseRelative(D().relativeSum);
}

void DesktopInput::HandleEvent(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL also synthesises mouse events from touches; these are skipped here and for
            // buttons below.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (D().relative) {
                // y grows downwards in SDL, upwards on our screen.
                D().relativeSum += Vector2(float(e.motion.xrel), float(-e.motion.yrel));
                D().anyRelative = true;
            } else {
                InputInjector::MouseMove(ToScreen(e.motion.windowID, e.motion.x, e.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int b = MapButton(e.button.button);
            if (b < 0) break;
            // The pointer is moved before the button changes, so a click lands at its own position
            // even if no motion event preceded it. In relative mode the event's position is
            // ignored.
            if (!D().relative)
                InputInjector::MouseMove(ToScreen(e.button.windowID, e.button.x, e.button.y));
            InputInjector::MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports reversed values, so both axes are negated: a y of 1 is
            // injected as -1.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputInjector::MouseScroll(Vector2(float(e.wheel.x) * sign, float(e.wheel.y) * sign));
            break;
        }
        case SDL_TEXTINPUT:
            InputInjector::TextInput(e.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Ctrl+V (and Shift+Insert) pastes the clipboard's text into the focused field as
            // typed text: share codes are pasted, not typed.
            if (e.type == SDL_KEYDOWN &&
                ((e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) ||
                 (e.key.keysym.sym == SDLK_INSERT && (e.key.keysym.mod & KMOD_SHIFT)))) {
                // SDL allocates this text and the caller must free it, even when it is empty.
                if (char* clip = SDL_GetClipboardText()) {
                    if (*clip) InputInjector::TextInput(clip);
                    SDL_free(clip);
                }
            }
            // Auto-repeat is filtered only after the paste check, so holding Ctrl+V keeps pasting
            // while KeyDown is injected once per press.
            if (e.key.repeat) break;
            KeyCode k = MapKey(e.key.keysym.sym);
            if (k == KeyCode::None) break;
            if (e.type == SDL_KEYDOWN)
                InputInjector::KeyDown(k);
            else
                InputInjector::KeyUp(k);
            break;
        }
        default:
            break;
    }
}

}  // namespace engine

// DesktopInput: SDL mouse, keyboard and text events turned into engine/input's injected input.
#pragma once

namespace engine {

// Fed by the Window's event pump. Relative mouse mode (used in "Play") hides and captures the
// cursor and sums all raw mouse motion of a frame into one delta.
class DesktopInput {
public:
    static void SetRelativeMouseMode(bool enabled);
    static bool RelativeMouseMode();

    // Platform side. `sdlEvent` points to an SDL_Event.
    static void HandleEvent(const void* sdlEvent);
    // Start of the Events phase: clears the per-frame sums.
    static void BeginFrame();
    // End of the event pump: hands the frame's summed motion to engine/input.
    static void EndFrame();
};

}  // namespace engine

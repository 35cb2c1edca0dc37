// Window: the desktop window with its OpenGL 3.3 core context, and its event pump.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
    std::string title = "Aim Trainer";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = false;
    bool hidden = false;
};

// One window per process. While it lives, an Events-phase hook pumps the SDL events: size
// changes go to Screen, focus / minimise / close to AppEvents, mouse and keys to DesktopInput,
// and F11 toggles fullscreen. On a real display the window opens no larger (title bar
// included) than the display's usable area, keeping its shape.
// QualitySettings' vSyncCount sets the swap interval.
class Window {
public:
    // Null (and `error` set) when SDL's video or the GL context cannot be made.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    static Window* Current();

    // Handles every pending event now (the Events hook calls it each frame).
    void PumpEvents();
    bool CloseRequested() const { return closeRequested; }
    void SwapBuffers();

    // Drawable size in pixels.
    int Width() const;
    int Height() const;
    void SetTitle(const std::string& title);
    void SetSize(int width, int height);
    void SetFullScreen(bool fullScreen);
    bool FullScreen() const;
    // F11 (handled by the event pump) toggles between this and the windowed size.
    void ToggleFullScreen() { SetFullScreen(!FullScreen()); }

    // The largest size of the same shape as width x height that fits maxWidth x maxHeight
    // (unchanged when it fits already); never below 1 x 1.
    struct Size {
        int width = 0, height = 0;
    };
    static Size FitWithin(int width, int height, int maxWidth, int maxHeight);
    // The SDL video driver in use ("x11", "wayland", "offscreen", ...).
    std::string VideoDriver() const;

    struct Impl;

private:
    Window();
    std::unique_ptr<Impl> impl;
    bool closeRequested = false;
};

}  // namespace engine

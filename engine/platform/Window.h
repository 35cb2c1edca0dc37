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
// changes go to Screen, focus / minimise / close to AppEvents, mouse and keys to DesktopInput.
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
    // The SDL video driver in use ("x11", "wayland", "offscreen", ...).
    std::string VideoDriver() const;

    struct Impl;

private:
    Window();
    std::unique_ptr<Impl> impl;
    bool closeRequested = false;
};

}  // namespace engine

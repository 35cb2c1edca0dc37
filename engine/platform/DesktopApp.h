// DesktopApp: the desktop main loop, its command-line flags and the target frame rate.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Window;

struct DesktopAppOptions {
    bool headless = false;        // --headless: no window, null renderer
    int frames = -1;              // --frames N: run N frames then exit (-1: until closed)
    std::string screenshotPath;   // --screenshot PATH: PNG of the last frame, before exit
    std::string scene = "Title";  // --scene NAME: first scene to load
    std::string title = "Aim Trainer";
};

class DesktopApp {
public:
    // Parses the flags above; false (and `error` set) on an unknown flag or a bad value.
    static bool ParseArgs(int argc, const char* const* argv, DesktopAppOptions& options,
                          std::string& error);

    explicit DesktopApp(DesktopAppOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Opens the window (unless headless) and installs the OpenGL backend; false when the
    // window cannot be made. SDL_VIDEODRIVER=offscreen gives a GL context with no visible
    // window. Called by Run when not called before.
    bool Initialize(std::string* error = nullptr);
    // Loads the first scene (when registered), then runs frames until the window is closed,
    // Quit() is called or --frames ran out. Returns the process exit code.
    int Run();
    bool IsHeadless() const { return options.headless; }

    // -1 or 0: unlimited. The loop sleeps out the rest of each frame's budget.
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();
    // Ends the loop after the current frame.
    static void Quit();

private:
    DesktopAppOptions options;
    std::unique_ptr<Window> window;
    bool initialized = false;
};

}  // namespace engine

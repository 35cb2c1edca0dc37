// The SDL window, its GL context and the per-frame event pump.
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/DesktopInput.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Runs one SDL window and feeds its events into the engine. Create starts SDL's video, makes the
// window and its context, fits it to the display, then publishes it in `current` and connects the
// screen requests, quality listener and Events hook. Those callbacks reach the window through
// `current` and do nothing when it is null. Each frame the hook calls PumpEvents, which sorts
// events between Screen, AppEvents and DesktopInput. The destructor disconnects the callbacks
// before the context and window go.
Window* current = nullptr;
int eventsHook = 0;
bool resetListenerAdded = false;

void AddEventsHook() {
    // First in the Events phase: everything after it sees this frame's events.
    eventsHook = Frame::AddHook(
        FramePhase::Events,
        [] {
            if (current) current->PumpEvents();
        },
        -1000);
}

void ApplySwapInterval() {
    // Any count above 0 gives an interval of 1, so a count of 2 still waits for one refresh.
    SDL_GL_SetSwapInterval(QualitySettings::VSyncCount() > 0 ? 1 : 0);
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int qualityListener = 0;
    // Last state reported to AppEvents, so that paired events such as hidden and minimised raise
    // one notification.
    bool minimised = false;

    // A window taller or wider than the usable area (desktop minus panels) runs off the
    // screen: shrink it, title bar and borders included, and centre it again. The offscreen
    // and dummy drivers have no real display and keep the size asked for.
    void FitToUsableArea() {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)
            return;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0) return;
        int top = 0, left = 0, bottom = 0, right = 0;
        // Borders that cannot be measured count as 0.
        SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        // The limits are for the drawn area alone, so the borders come off first. A usable area of
        // 800 x 630 with a 30 pixel title bar leaves 800 x 600, and a 1600 x 900 window becomes
        // 800 x 450.
        const Window::Size fit =
            Window::FitWithin(w, h, usable.w - left - right, usable.h - top - bottom);
        if (fit.width == w && fit.height == h) return;
        SDL_SetWindowSize(window, fit.width, fit.height);
        // Centres the drawn area in what the borders leave. In the same example y is 30 + (630 -
        // 30 - 450) / 2 = 105 below the usable area's top.
        SDL_SetWindowPosition(window, usable.x + left + (usable.w - left - right - fit.width) / 2,
                              usable.y + top + (usable.h - top - bottom - fit.height) / 2);
    }

    void ReportSize() {
        int w = 0, h = 0;
        // Asks for pixels rather than window units: on a high-DPI display the drawable can be
        // larger than the window size.
        SDL_GL_GetDrawableSize(window, &w, &h);
        Screen::SetSize(w, h);
    }
};

Window::Window() : impl(std::make_unique<Impl>()) {}

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    // Checked before SDL is touched, so a refused second call leaves the open window's state as it
    // was.
    if (current) {
        if (error) *error = "a window is open already";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL video");
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames are drawn into the window's own buffer (multisampled ones are resolved into it),
    // so it needs depth but no samples.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    w->impl->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!w->impl->window) {
        // The message is built before any cleanup, since later SDL calls may replace the text
        // SDL_GetError returns.
        auto r = fail("SDL window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return r;
    }
    w->impl->context = SDL_GL_CreateContext(w->impl->window);
    if (!w->impl->context) {
        auto r = fail("OpenGL 3.3 core context");
        SDL_DestroyWindow(w->impl->window);
        w->impl->window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return r;
    }
    SDL_GL_MakeCurrent(w->impl->window, w->impl->context);
    // The option only raises a count of 0. A count already set is kept, and a false option does
    // not turn vsync off.
    if (options.vsync && QualitySettings::VSyncCount() == 0) QualitySettings::SetVSyncCount(1);
    // The swap interval belongs to the current context, so this follows SDL_GL_MakeCurrent. The
    // listener covers later changes only.
    ApplySwapInterval();
    w->impl->qualityListener = QualitySettings::AddChangedListener(ApplySwapInterval);

    // Done before ReportSize, so Screen starts from the fitted size.
    w->impl->FitToUsableArea();
    current = w.get();
    SDL_StartTextInput();
    w->impl->ReportSize();
    float dpi = 0;
    // When the DPI is unknown, Screen keeps the value it has.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w->impl->window), nullptr, &dpi, nullptr) == 0)
        Screen::SetDpi(dpi);
    Screen::SetRequestHandler([](int width, int height, bool fullScreen) {
        if (!current) return;
        // Fullscreen is left before the size is applied. A request for fullscreen ignores its
        // width and height, as the window takes the desktop's size.
        current->SetFullScreen(fullScreen);
        if (!fullScreen) current->SetSize(width, height);
    });
    InputInjector::SetMousePresent(true);
    AddEventsHook();
    // Registered once per process, however many windows are made in turn. A second listener would
    // add a second hook on each reset, and eventsHook remembers just one id for the destructor to
    // remove.
    if (!resetListenerAdded) {
        resetListenerAdded = true;
        Runtime::AddResetListener([] {
            if (current) AddEventsHook();
        });
    }
    return w;
}

Window::~Window() {
    // A window that failed during Create never became current, so it has no hook or handler to
    // take back.
    if (current == this) {
        current = nullptr;
        Frame::RemoveHook(eventsHook);
        Screen::SetRequestHandler(nullptr);
    }
    QualitySettings::RemoveChangedListener(impl->qualityListener);
    if (impl->context) SDL_GL_DeleteContext(impl->context);
    if (impl->window) SDL_DestroyWindow(impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Window* Window::Current() {
    return current;
}

void Window::PumpEvents() {
    // BeginFrame and EndFrame bracket the whole queue, so DesktopInput sees one frame's events as
    // a group.
    DesktopInput::BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            // SDL can send both a window close and a quit for one click on the close button.
            // Whichever comes first raises the request, and closeRequested then stays true.
            if (!closeRequested) AppEvents::RaiseQuitRequested();
            closeRequested = true;
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    impl->ReportSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    AppEvents::RaiseWindowFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Keys released while another window has focus never reach us.
                    InputInjector::ReleaseAll();
                    AppEvents::RaiseWindowFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (!impl->minimised) {
                        impl->minimised = true;
                        AppEvents::RaiseWindowMinimised(true);
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (impl->minimised) {
                        impl->minimised = false;
                        AppEvents::RaiseWindowMinimised(false);
                    }
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    if (!closeRequested) AppEvents::RaiseQuitRequested();
                    closeRequested = true;
                    break;
                default:
                    break;
            }
            continue;
        }
        // Key repeats are skipped, or holding F11 would flip the mode again and again. The key
        // press still goes on to DesktopInput.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
            ToggleFullScreen();
        DesktopInput::HandleEvent(&e);
    }
    DesktopInput::EndFrame();
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(impl->window);
}

int Window::Width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl->window, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl->window, &w, &h);
    return h;
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(impl->window, title.c_str());
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(impl->window, std::max(1, width), std::max(1, height));
    impl->ReportSize();
}

Window::Size Window::FitWithin(int width, int height, int maxWidth, int maxHeight) {
    width = std::max(1, width);
    height = std::max(1, height);
    maxWidth = std::max(1, maxWidth);
    maxHeight = std::max(1, maxHeight);
    if (width <= maxWidth && height <= maxHeight) return {width, height};
    // The tighter axis decides, which keeps the shape: 1600 x 900 into 800 x 600 gives min(0.5,
    // 0.67) = 0.5, so 800 x 450. Truncation keeps the result from exceeding the limits, and the
    // max keeps a very thin window at 1 pixel.
    const double scale = std::min(double(maxWidth) / width, double(maxHeight) / height);
    return {std::max(1, int(width * scale)), std::max(1, int(height * scale))};
}

bool Window::FullScreen() const {
    // SDL's desktop fullscreen flag includes this bit, so the test covers both kinds of
    // fullscreen.
    return (SDL_GetWindowFlags(impl->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullScreen(bool fullScreen) {
    // Desktop fullscreen keeps the display's current mode instead of switching resolution.
    SDL_SetWindowFullscreen(impl->window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    impl->ReportSize();
}

std::string Window::VideoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

}  // namespace engine

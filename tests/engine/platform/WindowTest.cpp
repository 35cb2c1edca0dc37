// Window under SDL's offscreen driver: size, app events and mouse/keyboard mapping.
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/DesktopInput.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Feeds made-up SDL events to a hidden 400 by 300 window and checks what comes out in Screen,
// AppEvents and Input. The Push helpers only queue an event carrying this window's id;
// harness.Step() runs the frame in which the engine takes it up, so results are checked after a
// step. Focus, mouse mode and screen size are static state that outlives a test, which is why
// SetUp and TearDown put them into a known condition.
class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        // Has to come before Window::Create, since SDL reads the variable when its video part
        // starts.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions o;
        o.width = 400;
        o.height = 300;
        o.hidden = true;
        std::string error;
        window = Window::Create(o, &error);
        // Skipping leaves SetUp and the test body is not run, but TearDown still is, so it has to
        // cope with a null window.
        if (!window) GTEST_SKIP() << "no window can be made here: " << error;
        // Relies on Create leaving the new window's OpenGL context current on this thread.
        sdlWindow = SDL_GL_GetCurrentWindow();
        ASSERT_NE(sdlWindow, nullptr);
        // Pumping first brings waiting system events into the queue, so that the flush drops those
        // as well.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // start without creation events
        // Without focus at the start, a later focus loss would be no change and would not be
        // reported.
        if (!AppEvents::HasFocus()) AppEvents::RaiseFocus(true);
    }
    void TearDown() override {
        for (int id : listenerIds) AppEvents::OnFocus().Remove(id);
        DesktopInput::SetRelativeMouseMode(false);
        window.reset();
        Screen::SetSize(1280, 720);
    }

    void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(sdlWindow);
        SDL_PushEvent(&e);
    }
    // x and y are the pointer's place in the window, counted from the top left; dx and dy are the
    // raw movement.
    void PushMotion(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(sdlWindow);
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        SDL_PushEvent(&e);
    }
    void PushButton(Uint8 button, bool down, int x = 10, int y = 10) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(sdlWindow);
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void PushKey(SDL_Keycode key, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(sdlWindow);
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }

    Harness harness;
    std::unique_ptr<Window> window;
    SDL_Window* sdlWindow = nullptr;
    std::vector<int> listenerIds;
};

TEST_F(WindowTest, ScreenFollowsTheWindowSize) {
    EXPECT_EQ(Screen::Width(), 400);
    EXPECT_EQ(Screen::Height(), 300);
    Screen::SetResolution(640, 480, false);
    harness.Step();
    EXPECT_EQ(Screen::Width(), 640);
    EXPECT_EQ(Screen::Height(), 480);
    EXPECT_EQ(window->Width(), 640);
}

TEST_F(WindowTest, FocusPauseAndCloseBecomeAppEvents) {
    std::vector<std::string> seen;
    listenerIds.push_back(
        AppEvents::OnFocus().Add([&](bool f) { seen.push_back(f ? "focus" : "blur"); }));
    // Removed at the end of the test, because the callback refers to the local list.
    int pauseId = AppEvents::OnPause().Add([&](bool p) { seen.push_back(p ? "pause" : "resume"); });
    int quitId = AppEvents::OnQuitRequested().Add([&] { seen.push_back("quit"); });

    // W is held down and never released by an event, so only the focus loss can let it go.
    PushKey(SDLK_w, true);
    harness.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // reported once
    // The minimise adds no entry of its own: all three events together give one "pause" and one
    // "blur".
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    harness.Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "keys held when focus went are released";
    EXPECT_FALSE(AppEvents::HasFocus());
    EXPECT_TRUE(AppEvents::IsPaused());

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    harness.Step();
    EXPECT_FALSE(window->CloseRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    harness.Step();
    EXPECT_TRUE(window->CloseRequested());
    // Losing focus is going to the background (paused, then unfocused); coming back is the
    // reverse.
    std::vector<std::string> expected = {"pause", "blur", "focus", "resume", "quit"};
    EXPECT_EQ(seen, expected);
    AppEvents::OnPause().Remove(pauseId);
    AppEvents::OnQuitRequested().Remove(quitId);
}

// FitWithin is static and needs no window. The smaller of the two ratios scales both sides, and
// fractions are cut off: 1280x720 in 1280x690 scales by 690/720, so the width 1226.67 becomes
// 1226.
TEST(WindowFitTest, AWindowShrinksToTheUsableAreaKeepingItsShape) {
    const struct {
        int w, h, maxW, maxH, fitW, fitH;
    } cases[] = {
        {1280, 720, 1920, 1040, 1280, 720},  // fits already
        {1280, 720, 1280, 720, 1280, 720},   // exactly
        {1280, 720, 1280, 690, 1226, 690},   // a 720-pixel screen less its title bar and panel
        {1920, 1080, 1366, 728, 1294, 728},
        {1280, 720, 800, 2000, 800, 450},
        {1280, 720, 0, -5, 1, 1},  // no room at all: never below one pixel
    };
    for (const auto& c : cases) {
        Window::Size s = Window::FitWithin(c.w, c.h, c.maxW, c.maxH);
        EXPECT_EQ(s.width, c.fitW) << c.maxW << "x" << c.maxH;
        EXPECT_EQ(s.height, c.fitH) << c.maxW << "x" << c.maxH;
    }
}

TEST_F(WindowTest, F11TogglesFullScreen) {
    ASSERT_FALSE(window->FullScreen());
    PushKey(SDLK_F11, true);
    PushKey(SDLK_F11, false);
    harness.Step();
    EXPECT_TRUE(window->FullScreen());
    PushKey(SDLK_F11, true);
    // If the repeat counted, the window would toggle twice in this step and end up full screen
    // again.
    PushKey(SDLK_F11, true, /*repeat=*/true);  // a held key toggles once
    harness.Step();
    EXPECT_FALSE(window->FullScreen());
}

TEST_F(WindowTest, MouseAndKeysReachInputWithYUp) {
    PushMotion(100, 50, 0, 0);
    PushButton(SDL_BUTTON_RIGHT, true, 100, 50);
    PushKey(SDLK_ESCAPE, true);
    PushKey(SDLK_F5, true);
    harness.Step();
    // SDL counts rows down from the top and Input counts up from the bottom: row 50 of 300 becomes
    // 299 - 50 = 249.
    EXPECT_EQ(Input::MousePosition(), Vector3(100, 300 - 1 - 50, 0));
    // SDL's right button is number 3, while Input calls it 1.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F5));

    PushKey(SDLK_ESCAPE, true, /*repeat=*/true);
    PushButton(SDL_BUTTON_RIGHT, false);
    harness.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "auto-repeat is no new press";
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
}

TEST_F(WindowTest, RelativeModeSumsTheFramesRawMotion) {
    DesktopInput::SetRelativeMouseMode(true);
    EXPECT_TRUE(DesktopInput::RelativeMouseMode());
    Vector3 before = Input::MousePosition();
    PushMotion(200, 150, 3, -2);
    PushMotion(200, 150, 4, 1);
    harness.Step();
    // Both motions of the frame are added up: x is 3 + 4 = 7, and y is -2 + 1 = -1, which turns
    // into 1 because y points up.
    EXPECT_EQ(Input::MouseDelta(), Vector2(7, 1));
    EXPECT_EQ(Input::MousePosition(), before) << "the pointer stays put while captured";
    // A frame without motion has to bring the delta back to zero, not repeat the last one.
    harness.Step();
    EXPECT_EQ(Input::MouseDelta(), Vector2(0, 0));
}

}  // namespace
}  // namespace engine

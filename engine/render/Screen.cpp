// Screen size and resolution requests.
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/Frame.h"

namespace engine {
namespace {

// Holds the drawable size, the DPI and the full-screen flag, and passes on requests to change
// them. With a handler installed, SetResolution only forwards the request and the stored size
// waits for a call to SetSize; without one it sets the size itself.
struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    bool fullScreen = false;
    std::function<void(int, int, bool)> handler;
};

ScreenState& S() {
    static ScreenState s;
    return s;
}

}  // namespace

int Screen::Width() {
    return S().width;
}
int Screen::Height() {
    return S().height;
}
float Screen::Dpi() {
    return S().dpi;
}
Rect Screen::SafeArea() {
    return Rect(0, 0, float(S().width), float(S().height));
}
bool Screen::FullScreen() {
    return S().fullScreen;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    auto& s = S();
    s.fullScreen = fullScreen;
    if (s.handler) {
        // Assigning to s.handler during the call would destroy the function being run, so the copy
        // keeps it alive.
        auto handler = s.handler;  // it may replace itself
        handler(width, height, fullScreen);
        return;
    }
    SetSize(width, height);
}

void Screen::SetFullScreen(bool value) {
    SetResolution(S().width, S().height, value);
}

void Screen::SetSize(int width, int height) {
    S().width = std::max(1, width);
    S().height = std::max(1, height);
}

void Screen::SetDpi(float dpi) {
    // NaN fails the comparison too and becomes 96.
    S().dpi = dpi > 0 ? dpi : 96.0f;
}

void Screen::SetRequestHandler(std::function<void(int, int, bool)> h) {
    S().handler = std::move(h);
}

}  // namespace engine

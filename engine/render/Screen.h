// Screen: the size of the drawable area in pixels, resolution requests and full-screen state.
#pragma once

#include <functional>

#include "engine/math/Rect.h"

namespace engine {

// Pixel coordinates on the screen have their origin at the bottom-left corner, y up.
class Screen {
public:
    static int Width();
    static int Height();
    // Dots per inch the desktop reports; 96 when unknown.
    static float Dpi();
    // The area not covered by notches or system bars; the whole screen on desktop.
    static Rect SafeArea();

    // Asks the window for a new size; without a window the size changes at once.
    static void SetResolution(int width, int height, bool fullScreen);
    static bool FullScreen();
    static void SetFullScreen(bool value);

    // Platform side: the window reports its drawable size (tests may call it too). Sizes
    // below 1 are taken as 1 so that aspect ratios stay finite.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // The window installs this to carry out SetResolution / SetFullScreen; empty to remove.
    static void SetRequestHandler(std::function<void(int width, int height, bool fullScreen)> h);
};

}  // namespace engine

// ScreenCapture: screenshots of the drawn frame as PNG files or textures.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace engine {

class ScreenCapture {
public:
    // Writes a PNG of this frame once it has been drawn (3D and UI); called outside a frame,
    // the next frame is captured. The folder must exist. Failures are logged.
    static void CaptureScreenshot(const std::string& path);
    // The last frame drawn, screen-sized; call it after the Render phase (e.g. at the end of
    // the frame). The null backend gives a black texture of the screen's size.
    static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
    // Writes the last frame drawn now; false when it could not be read or written.
    static bool SaveLastFrame(const std::string& path);
};

}  // namespace engine

// Screenshots of the last drawn frame.
#include "engine/render/ScreenCapture.h"

#include <fstream>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {
namespace detail {
// Reads the last frame back from the render backend as a texture or a PNG file. CaptureScreenshot
// either saves at once or queues the path, which RenderSystem::FinishFrame later hands to
// SaveLastFrame.
void CaptureScreenshotAfterRender(const std::string& path);
}

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    RenderSystem::EnsureInstalled();
    // In these two phases this frame's image is already complete. At any other time the path is
    // queued until the next frame is finished.
    bool drawnThisFrame = Frame::InFrame() && (Frame::CurrentPhase() == FramePhase::EndOfFrame ||
                                               Frame::CurrentPhase() == FramePhase::Cleanup);
    if (drawnThisFrame)
        SaveLastFrame(path);
    else
        detail::CaptureScreenshotAfterRender(path);
}

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
    auto tex = std::make_shared<Texture2D>(Screen::Width(), Screen::Height());
    if (!RenderSystem::Backend().ReadLastFrame(*tex)) tex->Fill(Color::black());
    tex->Apply();
    return tex;
}

bool ScreenCapture::SaveLastFrame(const std::string& path) {
    Texture2D tex(Screen::Width(), Screen::Height());
    if (!RenderSystem::Backend().ReadLastFrame(tex)) {
        Log::Error("Screenshot: no frame has been drawn yet");
        return false;
    }
    std::vector<uint8_t> png = tex.EncodeToPNG();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // Closing flushes the buffered bytes, and a failed flush, as on a full disk, sets the stream's
    // error state. The test of out must therefore come afterwards.
    out.close();
    if (png.empty() || !out) {
        Log::Error("Screenshot could not be written: " + path);
        return false;
    }
    return true;
}

}  // namespace engine

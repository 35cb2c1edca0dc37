// RivenmarksNativeShare: the share step (folder, picture, a short real-time wait, the call).
#include "menus/services/RivenmarksNativeShare.h"

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "engine/render/ScreenCapture.h"
#include "framework/RMCoreUtils.h"

namespace com::brisel::rivenmarks {

// Saves a picture to one fixed file and hands its path, together with the texts, to
// RMCoreUtils::SocialShare. ShareTexture and ShareScreenShot both start the ShareStep coroutine,
// so the share itself happens some frames after they return. A null texture passed to ShareStep is
// the signal to capture the screen.
std::string RivenmarksNativeShare::PicturePath() {
    return engine::AppPaths::PersistentDataPath() + "/datas/screencapture.jpg";
}

void RivenmarksNativeShare::ShareTexture(const std::string& title, const std::string& desc,
                                         const std::string& url,
                                         std::shared_ptr<engine::Texture2D> texture) {
    if (!texture) return ShareScreenShot(title, desc, url);
    StartCoroutine(ShareStep(title, desc, url, std::move(texture)));
}

void RivenmarksNativeShare::ShareScreenShot(const std::string& title, const std::string& desc,
                                            const std::string& url) {
    StartCoroutine(ShareStep(title, desc, url, nullptr));
}

void RivenmarksNativeShare::Share(const std::string& title, const std::string& desc,
                                  const std::string& url, const std::string& imagePath) {
    RMCoreUtils::SocialShare(title, desc, url, imagePath);
}

// Takes its arguments by value because the coroutine goes on after the caller has returned;
// reference parameters could dangle after the first co_await.
engine::Coroutine RivenmarksNativeShare::ShareStep(std::string title, std::string desc,
                                                   std::string url,
                                                   std::shared_ptr<engine::Texture2D> texture) {
    std::string folder = engine::AppPaths::PersistentDataPath() + "/datas";
    // The picture is written into this folder, so it has to exist before WriteAllBytes runs.
    if (!engine::Files::DirectoryExists(folder)) {
        engine::Log::Info("create temp screenshot directory");
        engine::Files::CreateDirectories(folder);
    }
    co_await engine::WaitForEndOfFrame{};
    // After the frame was drawn, so a screenshot holds the whole of it.
    auto picture = texture ? texture : engine::ScreenCapture::CaptureScreenshotAsTexture();
    auto jpg = picture->EncodeToJPG();
    engine::Files::WriteAllBytes(PicturePath(), jpg);
    co_await engine::WaitForEndOfFrame{};
    // Counted in real time, so a paused or slowed game clock does not hold up the share.
    co_await engine::WaitForSecondsRealtime{0.2f};
    Instance()->Share(title, desc, url, PicturePath());
}

}  // namespace com::brisel::rivenmarks

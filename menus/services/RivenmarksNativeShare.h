// RivenmarksNativeShare: shares a text with a picture (a texture, or a fresh screenshot)
// through the utility library's share sheet. The picture is "datas/screencapture.jpg" under
// the persistent data folder, overwritten by every share.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/render/Texture2D.h"
#include "framework/Singleton.h"

namespace com::brisel::rivenmarks {

class RivenmarksNativeShare : public SingletonMono<RivenmarksNativeShare> {
public:
    // Without a texture: as ShareScreenShot.
    void ShareTexture(const std::string& title, const std::string& desc, const std::string& url,
                      std::shared_ptr<engine::Texture2D> texture);
    void ShareScreenShot(const std::string& title, const std::string& desc,
                         const std::string& url);
    void Share(const std::string& title, const std::string& desc, const std::string& url,
               const std::string& imagePath);

    static std::string PicturePath();

protected:
    bool WantsUpdates() const override { return false; }

private:
    engine::Coroutine ShareStep(std::string title, std::string desc, std::string url,
                                std::shared_ptr<engine::Texture2D> texture);
};

}  // namespace com::brisel::rivenmarks

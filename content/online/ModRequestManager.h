// Moves user content: uploads files as one new published item, downloads an item's content.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/online/UgcUploadInfo.h"
#include "engine/core/Coroutine.h"
#include "engine/net/BackendRecords.h"
#include "engine/ui/Sprite.h"

class ModRequestManager {
public:
    // Blob PUTs keep their own generous limit: a slow link must not cut a large upload.
    static constexpr double UploadTimeoutSeconds = 10000;

    using DownloadComplete = std::function<void(const std::optional<std::vector<uint8_t>>& bytes,
                                                const std::optional<std::string>& typeTag)>;

    // Upload URLs, one PUT per file, then the item (created and published after the last PUT).
    // The job ends in exactly one of its callbacks, on the main thread.
    static void StartUploadFiles(std::shared_ptr<UgcUploadInfo> uploadInfo);

    // A timed step: GET of the item's first content with progress each frame, then the
    // completion with the bytes and the content's type tag, or with neither on failure (or
    // at once when the item has no content). The caller runs it on one of its objects.
    static engine::Coroutine DownloadCatalogItem(engine::backend::CatalogItem item,
                                                 std::function<void(float)> onProgress,
                                                 DownloadComplete onComplete);

    static void SetDefaultModLogo(const engine::ui::SpritePtr& sprite);
    static std::shared_ptr<const engine::Texture2D> DefaultModLogo();
};

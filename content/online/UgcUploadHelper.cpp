// The staging folder of uploads.
#include "content/online/UgcUploadHelper.h"

#include "content/online/UgcUploadInfo.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"

// Fills one folder under the persistent data path with copies of the files for the next upload.
std::string UgcUploadHelper::UploadFolderPath() {
    return engine::AppPaths::Combine(engine::AppPaths::PersistentDataPath(), UploadFolderName);
}

void UgcUploadHelper::PrepareFilesForUpload(const std::vector<std::string>& filePaths) {
    std::string folder = UploadFolderPath();
    engine::Files::CreateDirectories(folder);
    // Clearing comes before any source is read, so the given paths must lie outside this folder.
    engine::Files::ClearDirectory(folder);
    for (const auto& path : filePaths) {
        // Folders are dropped from the name: "a/x.png" and "b/x.png" share the target "x.png", and
        // the later one stays.
        std::string target = engine::AppPaths::Combine(folder, UgcFile({}, path).FileName());
        engine::Files::Delete(target);
        engine::Files::WriteAllBytes(target, engine::Files::ReadAllBytes(path));
    }
}

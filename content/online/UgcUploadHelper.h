// The staging folder "uploads": emptied and refilled with the files of the next upload.
#pragma once

#include <string>
#include <vector>

class UgcUploadHelper {
public:
    static constexpr const char* UploadFolderName = "uploads";

    static std::string UploadFolderPath();
    // Creates the folder when missing, removes everything in it, then copies each file in
    // under its own name. File-system errors reach the caller as engine::IoError.
    static void PrepareFilesForUpload(const std::vector<std::string>& filePaths);
};

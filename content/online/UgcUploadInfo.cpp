// One upload job and its files.
#include "content/online/UgcUploadInfo.h"

// Describes an upload's files for the backend and reports the job's end once. Files are matched by
// bare name, cut after the last slash: "/a/b/task.json" has it at index 4 and gives "task.json",
// while a path without a slash is returned whole.
std::string UgcFile::FileName() const {
    size_t slash = FilePath.find_last_of('/');
    return slash == std::string::npos ? FilePath : FilePath.substr(slash + 1);
}

// Id and Url are copied as they stand, so they must be filled in from the upload-URL answer first.
engine::backend::CatalogContent UgcFile::ToContent() const {
    engine::backend::CatalogContent content;
    content.Id = FileId;
    content.Type = FileType;
    content.Url = Url;
    return content;
}

std::vector<std::string> UgcUploadInfo::GetUploadInfo() const {
    std::vector<std::string> names;
    for (const auto& file : ugcFiles) names.push_back(file.FileName());
    return names;
}

// The pointer leads into the file list and is valid only until that list grows or is replaced.
UgcFile* UgcUploadInfo::GetUgcFileOfName(const std::string& fileName) {
    for (auto& file : ugcFiles)
        if (file.FileName() == fileName) return &file;
    return nullptr;
}

std::vector<engine::backend::CatalogContent> UgcUploadInfo::GetContents() const {
    std::vector<engine::backend::CatalogContent> contents;
    for (const auto& file : ugcFiles) contents.push_back(file.ToContent());
    return contents;
}

void UgcUploadInfo::OnUploadComplete(const engine::backend::CatalogItem& item) {
    if (ended) return;
    // Set before the callback runs, so a call back into this job from there, as success or error,
    // does nothing.
    ended = true;
    if (uploadCompleteCallback) uploadCompleteCallback(item);
}

void UgcUploadInfo::OnUploadError(const std::optional<engine::backend::BackendError>& error) {
    if (ended) return;
    ended = true;
    if (uploadErrorCallback) uploadErrorCallback(error);
}

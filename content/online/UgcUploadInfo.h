// One upload job: its files, the item's texts and the two callbacks that end it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/BackendRecords.h"

// One local file to upload; FileId and Url come from the upload-URL answer.
struct UgcFile {
    std::string FileId;
    std::string Url;
    std::string FileType;  // the content record's type tag, e.g. "TaskOfficialCustom"
    std::string FilePath;  // the local file, read when its transfer starts

    UgcFile() = default;
    UgcFile(std::string fileType, std::string filePath)
        : FileType(std::move(fileType)), FilePath(std::move(filePath)) {}

    // The file's name without its folder.
    std::string FileName() const;
    engine::backend::CatalogContent ToContent() const;
};

struct UgcUploadInfo {
    std::string title;
    std::string description;
    std::string contentType;
    std::string displayVersion;
    std::vector<std::string> tags;
    std::vector<UgcFile> ugcFiles;
    std::function<void(const engine::backend::CatalogItem&)> uploadCompleteCallback;
    // No error when a file step failed (no file for a name, unreadable file, failed transfer).
    std::function<void(const std::optional<engine::backend::BackendError>&)> uploadErrorCallback;

    // One name per file, in order.
    std::vector<std::string> GetUploadInfo() const;
    // The first file whose name equals `fileName` exactly; null when none.
    UgcFile* GetUgcFileOfName(const std::string& fileName);
    std::vector<engine::backend::CatalogContent> GetContents() const;

    // Each runs its callback only while the job has not ended: a job ends in one callback.
    void OnUploadComplete(const engine::backend::CatalogItem& item);
    void OnUploadError(const std::optional<engine::backend::BackendError>& error);
    bool HasEnded() const { return ended; }

private:
    bool ended = false;
};

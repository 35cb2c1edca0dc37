// File access for the whole game: atomic writes, reads, deletes, wildcard listings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/IoError.h"

namespace engine {

// One entry of a folder listing.
struct FileInfo {
    std::string name;      // the entry's own name, e.g. "a.oct"
    std::string fullPath;  // folder combined with name
    uint64_t length = 0;   // bytes
    // Birth time where the file system keeps one, else the last modification time;
    // nanoseconds since 1970-01-01 UTC.
    int64_t creationTimeNs = 0;
};

struct WriteOptions {
    // Mode 0600 instead of the usual 0644 (less the umask): for files holding identities.
    bool ownerOnly = false;
};

class Files {
public:
    // Replaces `path` as a whole: the bytes go to a temporary file in the same folder, which is
    // flushed to disk and renamed over the target. On any failure the earlier file is left as it
    // was, the temporary file is removed and IoError is thrown. The folder must exist.
    static void WriteAllBytes(const std::string& path, std::span<const uint8_t> data,
                              WriteOptions options = {});
    static void WriteAllText(const std::string& path, std::string_view text,
                             WriteOptions options = {});

    // Throws IoError when the file cannot be opened or read.
    static std::vector<uint8_t> ReadAllBytes(const std::string& path);
    static std::string ReadAllText(const std::string& path);

    // A regular file (or a link to one) exists at `path`.
    static bool Exists(const std::string& path);
    static bool DirectoryExists(const std::string& path);

    // False when there was no such file; throws IoError when an existing file cannot be removed.
    static bool Delete(const std::string& path);

    // Renames a file within one file system, replacing `to` when it exists; the file keeps its
    // creation time. False when `from` does not exist; throws IoError on any other failure.
    static bool Move(const std::string& from, const std::string& to);

    // Creates the folder and any missing parents; throws IoError on failure.
    static void CreateDirectories(const std::string& path);
    // Removes everything inside `folder` (files, links, subfolders with their contents) and
    // keeps the folder itself; links are removed, never followed. Throws IoError on failure.
    static void ClearDirectory(const std::string& folder);

    // The regular files directly in `folder` whose names match `pattern` ('*' any run of
    // characters, '?' exactly one), in the order the directory listing gives them.
    // Throws IoError when the folder cannot be listed.
    static std::vector<FileInfo> List(const std::string& folder, std::string_view pattern);
    // As List, then stably sorted by creation time, oldest first: equal times keep listing order.
    static std::vector<FileInfo> ListByCreationTime(const std::string& folder,
                                                    std::string_view pattern);
    static void SortByCreationTime(std::vector<FileInfo>& entries);

    // Birth time where kept, else modification time (ns since 1970); throws IoError.
    static int64_t CreationTimeNs(const std::string& path);

    // Case-sensitive match of a whole name against '*' / '?' wildcards; '?' matches one
    // UTF-8 character.
    static bool WildcardMatch(std::string_view pattern, std::string_view name);

    // Removes the temporary files that interrupted writes left in `folder` and its subfolders
    // (at most `depth` levels down; links are not followed): files named as WriteAllBytes names
    // its temporaries whose writing process is gone, or that are older than ten minutes (no
    // write takes that long, and a process id may have been reused). Returns how many were
    // removed. Never throws.
    static size_t RemoveInterruptedWrites(const std::string& folder, int depth = 4);

    // Whether `name` is one of WriteAllBytes' temporary names; `pid` gets the writer's id.
    static bool IsTemporaryName(std::string_view name, long* pid = nullptr);

    // Test hook: called after the temporary file was written and flushed, before the rename.
    // Throwing from it simulates a failed write. Pass nullptr to remove.
    static void SetWriteFaultHookForTests(std::function<void(const std::string& tempPath)> hook);
};

}  // namespace engine

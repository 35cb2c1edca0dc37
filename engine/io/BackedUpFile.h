// Files that hold a player's history, written with a backup of their previous good version.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/JsonSerializer.h"

namespace engine {

// One such file and its backup beside it ("<file>.bak" unless named otherwise).
//
// Saving replaces the file atomically; the version being replaced becomes the backup when it
// reads back whole, so a damaged file never replaces a good backup. Loading reads the file,
// and the backup when the file is missing, too large or does not read; the caller then holds
// what was recovered, and its next save writes from that.
class BackedUpFile {
public:
    // Reads a version's bytes into the caller's record; false when they do not read back whole.
    // A throw counts as false.
    using Reader = std::function<bool(std::span<const uint8_t> bytes)>;

    // How well a version reads, for records that write back byte for byte what they read: a
    // version that reads but would be written otherwise (a damaged name drops its field; an
    // older version lacks newer fields) is only taken when neither version is exact.
    enum class Grade { Refused, Readable, Exact };
    // Reads a version into the caller's record and grades it. A throw counts as Refused.
    using Grader = std::function<Grade(std::span<const uint8_t> bytes)>;

    enum class Source { File, Backup, Nothing };

    // A larger version is damaged: no reader is given it.
    static constexpr size_t kDefaultMaxBytes = 16u << 20;

    explicit BackedUpFile(std::string path, std::string backupPath = {},
                          size_t maxBytes = kDefaultMaxBytes);

    const std::string& Path() const { return path; }
    const std::string& BackupPath() const { return backupPath; }

    // Passes the file's bytes to `read`, then the backup's when the file does not read.
    // Nothing when neither does: the caller keeps its defaults, and a line is logged when a
    // version existed. Never throws.
    Source Load(const Reader& read) const;
    // The exact version first (the file's, else the backup's), then one that only reads (the
    // file's, else the backup's). The record holds the version taken.
    Source Load(const Grader& grade) const;
    // Each version alone, for a store that keeps a copy of its own to try in between: true when
    // that version read. Never throw.
    bool LoadFile(const Reader& read) const;
    bool LoadBackup(const Reader& read) const;
    // As Load; when the backup is the version taken, it is written back as the file too, so
    // that a record no later save rewrites has two copies again. A failed write is logged.
    Source LoadAndRepair(const Reader& read, WriteOptions options = {}) const;

    // Replaces the file with `data`. The file being replaced becomes the backup when it reads
    // whole: known when this process last loaded or saved that very version, else checked with
    // `check` (none: any non-empty file counts). Throws IoError when the new version cannot be
    // written; the file is then as it was.
    void Save(std::span<const uint8_t> data, const Reader& check = nullptr,
              WriteOptions options = {}) const;
    void Save(std::string_view text, const Reader& check = nullptr,
              WriteOptions options = {}) const;
    // As Save; when there is no backup afterwards (a first save), or one that does not pass
    // `check`, the new version is copied as the backup too: a record written once would
    // otherwise never get one. A failed copy is logged; the save itself stands.
    void SaveWithCopy(std::span<const uint8_t> data, const Reader& check = nullptr,
                      WriteOptions options = {}) const;

    // Removes the file and its backup; true when either existed.
    bool Delete() const;

    // Forgets which versions this process knows to be whole. For tests that damage files.
    static void ForgetKnownVersionsForTests();

private:
    void KeepAsBackup(const std::vector<uint8_t>& previous, WriteOptions options) const;

    std::string path;
    std::string backupPath;
    size_t maxBytes;
};

// A reader that parses text with `parse` (any callable taking std::string_view): true when it
// does not throw.
template <class Parse>
BackedUpFile::Reader TextReader(Parse parse) {
    return [parse](std::span<const uint8_t> bytes) mutable {
        parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return true;
    };
}

// A grader of a version holding a JSON record written by ToJson: a fresh T read from the text
// becomes `record`; exact when writing it gives the text back.
template <class T>
BackedUpFile::Grader JsonVersionReader(T& record) {
    return [&record](std::span<const uint8_t> bytes) {
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        record = FromJson<T>(text);
        return ToJson(record) == text ? BackedUpFile::Grade::Exact : BackedUpFile::Grade::Readable;
    };
}

// A check for saving: the version is exact as above (only such a version becomes the backup).
template <class T>
BackedUpFile::Reader JsonVersionCheck() {
    return [](std::span<const uint8_t> bytes) {
        T record{};
        return JsonVersionReader(record)(bytes) == BackedUpFile::Grade::Exact;
    };
}

}  // namespace engine

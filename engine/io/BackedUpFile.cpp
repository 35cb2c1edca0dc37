// BackedUpFile: the file and its backup, and the versions this process knows to be whole.
#include "engine/io/BackedUpFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/IoError.h"

namespace engine {
namespace {

// Identifies one version of a file: a rewrite is a new inode, an edit in place changes the
// size or the modification time.
struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    // Seconds and nanoseconds in one number: 2 s and 5 ns give 2000000005.
    int64_t modifiedNs = 0;
    bool operator==(const Stamp&) const = default;
};

// Anything that is not a regular file, a folder for instance, counts as absent.
std::optional<Stamp> StampOf(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return Stamp{st.st_dev, st.st_ino, st.st_size,
                 int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// Files this process has read or written whole, keyed by the path string as given. Save consults
// it to avoid reading and checking the old version again.
struct KnownVersions {
    std::mutex mutex;
    std::map<std::string, Stamp, std::less<>> whole;
};

KnownVersions& Known() {
    static KnownVersions known;
    return known;
}

// Call this right after a successful read or write; if the file cannot be stamped, its old entry
// is dropped instead.
void RememberWhole(const std::string& path) {
    auto stamp = StampOf(path);
    std::lock_guard lock(Known().mutex);
    if (stamp)
        Known().whole[path] = *stamp;
    else
        Known().whole.erase(path);
}

void Forget(const std::string& path) {
    std::lock_guard lock(Known().mutex);
    Known().whole.erase(path);
}

// An entry counts only while the stamp still matches, so a file changed by someone else has to be
// checked again.
bool IsKnownWhole(const std::string& path, const Stamp& stamp) {
    std::lock_guard lock(Known().mutex);
    auto it = Known().whole.find(path);
    return it != Known().whole.end() && it->second == stamp;
}

using Grade = BackedUpFile::Grade;

bool Reads(const BackedUpFile::Reader& read, std::span<const uint8_t> bytes) {
    try {
        return read(bytes);
    } catch (const std::exception&) {
        return false;
    }
}

// Captures `read` by reference, so the grader must not outlive it; the callers here use it within
// the same call.
BackedUpFile::Grader AsGrader(const BackedUpFile::Reader& read) {
    return [&read](std::span<const uint8_t> bytes) {
        return read(bytes) ? Grade::Exact : Grade::Refused;
    };
}

// Missing is kept apart from Refused so that Load can word its warning and stay silent when
// neither version exists.
enum class Outcome { Missing, Refused, Readable, Exact };

// Hands one version to the grader when it exists and is not too large.
Outcome TryVersion(const std::string& path, size_t maxBytes, const BackedUpFile::Grader& grade) {
    auto stamp = StampOf(path);
    if (!stamp) return Outcome::Missing;
    // Refuses an oversized file before loading it into memory.
    if (size_t(stamp->size) > maxBytes) return Outcome::Refused;
    std::vector<uint8_t> bytes;
    try {
        bytes = Files::ReadAllBytes(path);
    } catch (const std::exception& e) {
        Log::Warning(e.what());
        return Outcome::Refused;
    }
    // Checked again because the file may have grown between the stamp and the read.
    if (bytes.size() > maxBytes) return Outcome::Refused;
    // A grader that throws falls through to Refused at the end.
    try {
        switch (grade(bytes)) {
            case Grade::Exact:
                return Outcome::Exact;
            case Grade::Readable:
                return Outcome::Readable;
            case Grade::Refused:
                return Outcome::Refused;
        }
    } catch (const std::exception&) {
    }
    return Outcome::Refused;
}

}  // namespace

BackedUpFile::BackedUpFile(std::string path, std::string backupPath, size_t maxBytes)
    : path(std::move(path)), backupPath(std::move(backupPath)), maxBytes(maxBytes) {
    // `this->` is needed: the parameters hide the members and have been moved from by now.
    if (this->backupPath.empty()) this->backupPath = this->path + ".bak";
}

BackedUpFile::Source BackedUpFile::Load(const Reader& read) const {
    return Load(AsGrader(read));
}

// Tries an exact file, an exact backup, a readable file, then a readable backup. The grader may
// fill the caller's record as it reads, so the version returned should be the last one it was
// given; that is why a readable file is read a second time after the backup.
BackedUpFile::Source BackedUpFile::Load(const Grader& grade) const {
    Outcome file = TryVersion(path, maxBytes, grade);
    if (file == Outcome::Exact) {
        RememberWhole(path);
        return Source::File;
    }
    // Without a record, the next Save has to check this file before letting it replace the backup.
    Forget(path);
    Outcome backup = TryVersion(backupPath, maxBytes, grade);
    if (backup == Outcome::Exact) {
        Log::Warning((file == Outcome::Missing ? "'" + path + "' is missing"
                                               : "'" + path + "' does not read whole") +
                     "; restored from '" + backupPath + "'");
        return Source::Backup;
    }
    // Neither is exact (written by an older version, say): the one that reads, file first.
    if (file == Outcome::Readable && TryVersion(path, maxBytes, grade) == Outcome::Readable)
        return Source::File;
    if (backup == Outcome::Readable) {
        Log::Warning("'" + path + "' does not read; restored from '" + backupPath + "'");
        return Source::Backup;  // the record already holds it: the backup was read last
    }
    // With both missing, as on a first start, nothing is logged.
    if (file != Outcome::Missing || backup != Outcome::Missing)
        Log::Error("'" + path + "' and its backup do not read; starting from the defaults");
    return Source::Nothing;
}

bool BackedUpFile::LoadFile(const Reader& read) const {
    if (TryVersion(path, maxBytes, AsGrader(read)) == Outcome::Exact) {
        RememberWhole(path);
        return true;
    }
    Forget(path);
    return false;
}

// Leaves the known versions alone, since they track the main path.
bool BackedUpFile::LoadBackup(const Reader& read) const {
    return TryVersion(backupPath, maxBytes, AsGrader(read)) == Outcome::Exact;
}

// The old file becomes the backup only if it is known or checked to be whole, so a damaged file
// does not push out a good backup. Without a `check`, any non-empty file within the size limit
// passes.
void BackedUpFile::Save(std::span<const uint8_t> data, const Reader& check,
                        WriteOptions options) const {
    if (auto stamp = StampOf(path)) {
        bool whole = IsKnownWhole(path, *stamp);
        std::vector<uint8_t> previous;
        // An empty or oversized file that is not already known whole fails without being read, and
        // the backup stays as it was.
        if (!whole && stamp->size > 0 && size_t(stamp->size) <= maxBytes) {
            try {
                previous = Files::ReadAllBytes(path);
                whole = !previous.empty() && (!check || Reads(check, previous));
            } catch (const std::exception&) {
                whole = false;
            }
        }
        if (whole) KeepAsBackup(previous, options);
    }
    // Dropped before writing, so a write that throws leaves no record of the path as whole.
    Forget(path);
    Files::WriteAllBytes(path, data, options);
    RememberWhole(path);
}

void BackedUpFile::KeepAsBackup(const std::vector<uint8_t>& previous, WriteOptions options) const {
    // A second name for the whole version: nothing is copied, and the file itself stays in
    // place until the new version replaces it. Where links are not possible it is copied.
    ::unlink(backupPath.c_str());
    // Both names now share one inode. This depends on WriteAllBytes putting a new file in place;
    // writing into the old one would change the backup too.
    if (::link(path.c_str(), backupPath.c_str()) == 0) return;
    try {
        // `previous` is empty when the version was already known whole and so was not read by
        // Save.
        Files::WriteAllBytes(backupPath, previous.empty() ? Files::ReadAllBytes(path) : previous,
                             options);
    } catch (const std::exception& e) {
        Log::Warning("'" + backupPath + "' not updated: " + e.what());
    }
}

void BackedUpFile::Save(std::string_view text, const Reader& check, WriteOptions options) const {
    Save(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
         check, options);
}

void BackedUpFile::SaveWithCopy(std::span<const uint8_t> data, const Reader& check,
                                WriteOptions options) const {
    Save(data, check, options);
    // Save has normally left the previous version here. On a first save, or when the backup fails
    // the check, the new data is written to it as well.
    if (StampOf(backupPath) && (!check || LoadBackup(check))) return;
    try {
        Files::WriteAllBytes(backupPath, data, options);
    } catch (const std::exception& e) {
        Log::Warning("'" + backupPath + "' not written: " + e.what());
    }
}

// Still returns Backup when the repair fails, because the caller's data has been loaded by then;
// the failure is only logged.
BackedUpFile::Source BackedUpFile::LoadAndRepair(const Reader& read, WriteOptions options) const {
    Source source = Load(read);
    if (source != Source::Backup) return source;
    // A copy, never a second link: damage in place would otherwise reach both names.
    try {
        Files::WriteAllBytes(path, Files::ReadAllBytes(backupPath), options);
        RememberWhole(path);
    } catch (const std::exception& e) {
        Log::Warning("'" + path + "' not repaired from its backup: " + e.what());
    }
    return source;
}

bool BackedUpFile::Delete() const {
    Forget(path);
    // Two separate statements, so the backup is deleted even when the file was; `a ||` on the
    // calls would skip it.
    bool a = Files::Delete(path);
    bool b = Files::Delete(backupPath);
    return a || b;
}

// Makes the next Save read and check the existing file, as a fresh process would.
void BackedUpFile::ForgetKnownVersionsForTests() {
    std::lock_guard lock(Known().mutex);
    Known().whole.clear();
}

}  // namespace engine

// POSIX implementation of Files: temp-file-and-rename writes, statx birth times.
#include "engine/io/Files.h"

#include "engine/core/Log.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>
#include <system_error>

namespace engine {
namespace {

// Writes, reads, lists, moves and removes files, and throws IoError with the system's reason when
// one of the main operations fails. A write goes to an exclusively created temporary file beside
// the target, is flushed, passes the test hook, is closed and renamed, and then the folder is
// synced. The temporary name carries the writer's process id, so the cleanup pass can recognise
// leftovers by parsing the name and asking whether that process still exists. The hook is
// process-wide state guarded by one mutex.
std::mutex& HookMutex() {
    static std::mutex m;
    return m;
}
// Read or assign the returned function only while holding HookMutex.
std::function<void(const std::string&)>& WriteHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

// The error number is a parameter so that a caller can save errno before cleanup changes it, as
// ReadAllBytes does.
[[noreturn]] void ThrowErrno(std::string_view what, const std::string& path, int err) {
    throw IoError(std::string(what) + " '" + path + "': " + std::strerror(err));
}

// "a.oct" gives ".", "/a.oct" gives "/" and "/x/a.oct" gives "/x". The result is usable as a
// folder to open in each case.
std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One write call may take fewer bytes than asked, so the loop advances by what was accepted. A
// call interrupted by a signal before writing anything is simply repeated.
void WriteFully(int fd, const uint8_t* data, size_t size, const std::string& path) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("cannot write", path, errno);
        }
        data += n;
        size -= size_t(n);
    }
}

// Flushing a file does not make its folder entry durable; the folder needs its own fsync for a
// rename to survive a power loss.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // The rename already happened; the folder sync only hardens it.
    ::fsync(fd);
    ::close(fd);
}

// Byte length of a character judged from its lead byte: 0xC3 >> 5 is 6, so 2. Stray continuation
// bytes and invalid leads count as 1, which keeps the matcher moving forward.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// A star first matches nothing; on a later mismatch the latest star takes one more character and
// matching resumes behind it. For "*.oct" against "a.b.oct" the star grows from empty to "a",
// where "." fits but "o" meets "b", then to "a." and finally to "a.b", after which ".oct" matches
// to the end.
bool MatchFrom(std::string_view p, std::string_view n) {
    // Iterative glob with single-star backtracking: linear in practice, no recursion blow-up.
    size_t pi = 0, ni = 0, starP = std::string_view::npos, starN = 0;
    while (ni < n.size()) {
        // Tested before the literal comparison, so a star in the pattern stays a wildcard even
        // where the name itself contains a star.
        if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starN = ni;
        } else if (pi < p.size() && p[pi] == '?') {
            ++pi;
            // The clamp keeps the index inside the name when its last UTF-8 sequence is cut short.
            ni += std::min(Utf8Length((unsigned char)n[ni]), n.size() - ni);
        } else if (pi < p.size() && p[pi] == n[ni]) {
            ++pi;
            ++ni;
        } else if (starP != std::string_view::npos) {
            pi = starP + 1;
            starN += std::min(Utf8Length((unsigned char)n[starN]), n.size() - starN);
            ni = starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    // Trailing stars may match nothing, but any other pattern character still left means the name
    // was too short.
    return pi == p.size();
}

int64_t TimeNs(const struct statx_timestamp& t) {
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Creates a new temporary file next to `path`; the kernel applies the umask to `mode`.
int CreateTemp(const std::string& folder, const std::string& name, mode_t mode, std::string& temp) {
    // Shared by all threads, so concurrent writes in one process get different numbers; the
    // process id and the random part separate them from other processes.
    static std::atomic<uint64_t> counter{0};
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[40];
        std::snprintf(suffix, sizeof suffix, ".%d-%llu-%08x.tmp", int(::getpid()),
                      static_cast<unsigned long long>(counter++), unsigned(random()));
        // The ".tmp" ending keeps it out of wildcard listings such as "*.oct".
        temp = folder + "/." + name + suffix;
        // O_EXCL refuses an existing name, so a write never lands in another writer's temporary
        // file. Only that collision is worth another attempt; other errors go straight back with
        // errno set.
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The tail CreateTemp puts after the target's name: ".<pid>-<counter>-<8 hex digits>.tmp".
bool ParseTempSuffix(std::string_view name, long* pid) {
    constexpr std::string_view ending = ".tmp";
    if (name.size() < 2 || name[0] != '.' || !name.ends_with(ending)) return false;
    name.remove_suffix(ending.size());
    // The last remaining dot starts the tail, so dots in the target's name do no harm:
    // ".a.oct.123-0-0011aabb.tmp" yields "123-0-0011aabb".
    size_t dot = name.rfind('.');
    // A dot at position 0 is the leading one, which means no separate tail follows the target's
    // name.
    if (dot == 0 || dot == std::string_view::npos) return false;
    std::string_view tail = name.substr(dot + 1);
    size_t dash1 = tail.find('-');
    // When the first dash is missing, npos is passed on; adding 1 to it would wrap to 0 and
    // restart the search.
    size_t dash2 = dash1 == std::string_view::npos ? dash1 : tail.find('-', dash1 + 1);
    if (dash2 == std::string_view::npos) return false;
    auto digits = [](std::string_view s, bool hex) {
        if (s.empty()) return false;
        for (char c : s)
            if (!(c >= '0' && c <= '9') && !(hex && c >= 'a' && c <= 'f')) return false;
        return true;
    };
    std::string_view p = tail.substr(0, dash1);
    std::string_view n = tail.substr(dash1 + 1, dash2 - dash1 - 1);
    std::string_view r = tail.substr(dash2 + 1);
    // Nine digits at most keep stol in range even where long has 32 bits.
    if (p.size() > 9 || !digits(p, false) || !digits(n, false) || r.size() != 8 || !digits(r, true))
        return false;
    if (pid) *pid = std::stol(std::string(p));
    return true;
}

bool WriterIsGone(long pid) {
    // This process may be writing the file on another thread right now, so its own files count as
    // live and go only by age.
    if (pid == long(::getpid())) return false;
    // Signal 0 delivers nothing and only probes the process. A permission error means it exists
    // under another user, so ESRCH alone counts as gone.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

size_t RemoveTemporaries(const std::string& folder, int depth, int64_t nowNs) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    size_t removed = 0;
    // Subfolders are visited after closedir, so the recursion holds no more than one directory
    // stream open at a time.
    std::vector<std::string> subfolders;
    while (dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        std::string full = folder + "/" + std::string(name);
        struct stat st;
        // lstat reports a link as a link, which is neither a folder nor a regular file here, so
        // links are neither entered nor removed.
        if (::lstat(full.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            if (depth > 0) subfolders.push_back(full);
            continue;
        }
        long pid = 0;
        if (!S_ISREG(st.st_mode) || !ParseTempSuffix(name, &pid)) continue;
        const int64_t ageNs =
            nowNs - (int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
        // A modification time in the future gives a negative age, and such a file then goes only
        // once its writer is gone.
        const bool stale = ageNs > int64_t(600) * 1000000000;
        if ((stale || WriterIsGone(pid)) && ::unlink(full.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    for (const std::string& sub : subfolders) removed += RemoveTemporaries(sub, depth - 1, nowNs);
    return removed;
}

}  // namespace

bool Files::IsTemporaryName(std::string_view name, long* pid) {
    return ParseTempSuffix(name, pid);
}

size_t Files::RemoveInterruptedWrites(const std::string& folder, int depth) {
    // Wall-clock time is needed because it is compared with file modification times.
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    size_t removed =
        RemoveTemporaries(folder, depth, int64_t(now.tv_sec) * 1000000000 + now.tv_nsec);
    if (removed)
        Log::Info("removed " + std::to_string(removed) +
                  " temporary file(s) of interrupted writes in '" + folder + "'");
    return removed;
}

void Files::WriteAllBytes(const std::string& path, std::span<const uint8_t> data,
                          WriteOptions options) {
    const std::string folder = FolderOf(path);
    struct stat existing;
    // An existing target passes its mode on to the replacement. With ownerOnly the old mode is
    // ignored, so replacing a more widely readable file still ends at 0600 or tighter.
    const bool keepMode = !options.ownerOnly && ::stat(path.c_str(), &existing) == 0;
    std::string temp;
    int fd = CreateTemp(folder, NameOf(path), options.ownerOnly ? 0600 : 0644, temp);
    if (fd < 0) ThrowErrno("cannot create a temporary file for", path, errno);
    try {
        // fchmod is not subject to the umask, unlike the mode given to open. The mask drops the
        // file type bits: 0100664 becomes 0664.
        if (keepMode && ::fchmod(fd, existing.st_mode & 07777) != 0)
            ThrowErrno("cannot set the mode of", temp, errno);
        WriteFully(fd, data.data(), data.size(), path);
        // The data must reach the disk before the rename; otherwise a crash could leave the final
        // name on a file with missing contents.
        if (::fsync(fd) != 0) ThrowErrno("cannot flush", path, errno);
        {
            // The hook runs with this non-recursive mutex held, so it must not write through Files
            // or replace the hook itself.
            std::lock_guard lock(HookMutex());
            if (WriteHook()) WriteHook()(temp);
        }
        if (::close(fd) != 0) {
            // The descriptor is given up even when close reports an error. Closing it again in the
            // handler could hit a descriptor that another thread has just opened.
            fd = -1;
            ThrowErrno("cannot close", path, errno);
        }
        fd = -1;
        // The rename swaps the name atomically, so a reader opens either the whole old file or the
        // whole new one. If the target is a link, the link itself is replaced.
        if (::rename(temp.c_str(), path.c_str()) != 0) ThrowErrno("cannot replace", path, errno);
    } catch (...) {
        // The exception already holds its message, so errno changes made by this cleanup cannot
        // alter the reported reason.
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    SyncFolder(folder);
}

void Files::WriteAllText(const std::string& path, std::string_view text, WriteOptions options) {
    WriteAllBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                  options);
}

std::vector<uint8_t> Files::ReadAllBytes(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ThrowErrno("cannot open", path, errno);
    std::vector<uint8_t> out;
    struct stat st;
    // The size is only a hint for the allocation. Reading goes on until end of file, so a file
    // that grows or reports size 0 is still read to its end.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) out.reserve(size_t(st.st_size));
    uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            // close may overwrite errno, so the reason is saved first.
            int err = errno;
            ::close(fd);
            ThrowErrno("cannot read", path, err);
        }
        if (n == 0) break;
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return out;
}

std::string Files::ReadAllText(const std::string& path) {
    auto bytes = ReadAllBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

bool Files::Exists(const std::string& path) {
    struct stat st;
    // Any stat failure, a denied parent folder included, reads as false.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Files::DirectoryExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Files::Move(const std::string& from, const std::string& to) {
    struct stat st;
    // lstat looks at the link itself, so a dangling link can still be moved.
    if (::lstat(from.c_str(), &st) != 0) {
        // ENOTDIR means a parent in the path is not a folder, so no file can exist there.
        if (errno == ENOENT || errno == ENOTDIR) return false;
        ThrowErrno("cannot inspect", from, errno);
    }
    if (S_ISDIR(st.st_mode)) throw IoError("cannot move '" + from + "': it is a folder");
    // The joined text closes and reopens the quotes that ThrowErrno adds, giving "cannot move 'a'
    // to 'b'".
    if (::rename(from.c_str(), to.c_str()) != 0)
        ThrowErrno("cannot move", from + "' to '" + to, errno);
    return true;
}

bool Files::Delete(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return false;
        ThrowErrno("cannot inspect", path, errno);
    }
    if (S_ISDIR(st.st_mode)) throw IoError("cannot delete '" + path + "': it is a folder");
    if (::unlink(path.c_str()) != 0) {
        // Another process may remove the file after the lstat; that counts as no such file.
        if (errno == ENOENT) return false;
        ThrowErrno("cannot delete", path, errno);
    }
    return true;
}

void Files::CreateDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) throw IoError("cannot create folder '" + path + "': " + ec.message());
    if (!DirectoryExists(path)) throw IoError("cannot create folder '" + path + "': not a folder");
}

void Files::ClearDirectory(const std::string& folder) {
    std::error_code ec;
    // The listing is finished before anything is deleted, because an iterator need not behave
    // predictably while its folder changes.
    std::vector<std::filesystem::path> entries;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        entries.push_back(it->path());
    if (ec) ThrowErrno("cannot list folder", folder, ec.value());
    for (const auto& entry : entries) {
        std::filesystem::remove_all(entry, ec);  // does not follow links
        if (ec) ThrowErrno("cannot delete", entry.string(), ec.value());
    }
}

std::vector<FileInfo> Files::List(const std::string& folder, std::string_view pattern) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) ThrowErrno("cannot list folder", folder, errno);
    std::vector<FileInfo> out;
    while (dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (!WildcardMatch(pattern, name)) continue;
        FileInfo info;
        info.name = std::string(name);
        info.fullPath = folder + "/" + info.name;
        struct statx sx;
        // Flags of 0 follow links, so a link to a regular file is listed with the target's size
        // and times.
        if (::statx(AT_FDCWD, info.fullPath.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
            continue;  // Vanished between readdir and statx.
        if (!S_ISREG(sx.stx_mode)) continue;
        info.length = sx.stx_size;
        // The returned mask tells whether the file system supplied a birth time; without that bit
        // the field means nothing.
        info.creationTimeNs =
            (sx.stx_mask & STATX_BTIME) ? TimeNs(sx.stx_btime) : TimeNs(sx.stx_mtime);
        out.push_back(std::move(info));
    }
    ::closedir(dir);
    return out;
}

std::vector<FileInfo> Files::ListByCreationTime(const std::string& folder,
                                                std::string_view pattern) {
    auto entries = List(folder, pattern);
    SortByCreationTime(entries);
    return entries;
}

void Files::SortByCreationTime(std::vector<FileInfo>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const FileInfo& a, const FileInfo& b) {
        return a.creationTimeNs < b.creationTimeNs;
    });
}

int64_t Files::CreationTimeNs(const std::string& path) {
    struct statx sx;
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        ThrowErrno("cannot inspect", path, errno);
    return (sx.stx_mask & STATX_BTIME) ? TimeNs(sx.stx_btime) : TimeNs(sx.stx_mtime);
}

bool Files::WildcardMatch(std::string_view pattern, std::string_view name) {
    return MatchFrom(pattern, name);
}

void Files::SetWriteFaultHookForTests(std::function<void(const std::string&)> hook) {
    // Taking the lock waits for a hook that is still running, so the old one is not replaced in
    // the middle of a call.
    std::lock_guard lock(HookMutex());
    WriteHook() = std::move(hook);
}

}  // namespace engine

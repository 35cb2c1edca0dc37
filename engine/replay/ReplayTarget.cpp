// ReplayTarget: the file and memory stores of a recording.
#include "engine/replay/ReplayTarget.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/io/Files.h"

namespace engine {

// Stores a recording as one block of bytes, either in a file or in a vector, behind the same
// ReadAll and WriteAll pair. The base class holds the settings shared by both stores and clamps
// the chunk length, so 0 becomes 1 and 5000 becomes 4096.
ReplayTarget::ReplayTarget(ReplayFileAccess access, ReplayCompression compression, int chunkFrames)
    : access(access),
      compression(compression),
      chunkFrames(std::clamp(chunkFrames, 1, kMaxChunkFrames)) {}

ReplayFileTarget::ReplayFileTarget(std::string path, ReplayFileAccess access,
                                   ReplayCompression compression, int chunkFrames)
    : ReplayTarget(access, compression, chunkFrames), path(std::move(path)) {}

std::vector<uint8_t> ReplayFileTarget::ReadAll() const {
    if (maxReadBytes > 0) {
        // With an error code, a failed size query does not throw here; the read below still runs
        // and deals with the path itself.
        std::error_code error;
        auto size = std::filesystem::file_size(path, error);
        // The limit itself is allowed: with maxReadBytes at 100, a file of 100 bytes is read and
        // one of 101 is refused.
        if (!error && size > maxReadBytes)
            throw CorruptDataError("replay: '" + path + "' is larger than any recording (" +
                                   std::to_string(size) + " bytes)");
    }
    return Files::ReadAllBytes(path);
}

void ReplayFileTarget::WriteAll(std::span<const uint8_t> bytes) {
    Files::WriteAllBytes(path, bytes);
}

ReplayMemoryTarget::ReplayMemoryTarget(ReplayFileAccess access, ReplayCompression compression,
                                       int chunkFrames)
    : ReplayTarget(access, compression, chunkFrames) {}

void ReplayMemoryTarget::SetBytes(std::vector<uint8_t> data) {
    bytes = std::move(data);
    hasData = true;
}

std::vector<uint8_t> ReplayMemoryTarget::ReadAll() const {
    // A separate flag, not an empty vector, marks the missing recording, so stored data of zero
    // length still reads back.
    if (!hasData) throw IoError("replay: nothing stored in memory to read");
    return bytes;
}

void ReplayMemoryTarget::WriteAll(std::span<const uint8_t> data) {
    bytes.assign(data.begin(), data.end());
    hasData = true;
}

}  // namespace engine

// ReplayTarget: where a recording is stored: a file, or memory for tests and tools.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class ReplayFileAccess { Read, ReadWrite };
// Optimal: each chunk is raw DEFLATE at the best level. None: chunks are stored as they are.
enum class ReplayCompression { Optimal, None };

class ReplayTarget {
public:
    static constexpr int kDefaultChunkFrames = 24;
    static constexpr int kMaxChunkFrames = 4096;

    // `chunkFrames` (recorded frames per compressed chunk) is kept within 1..kMaxChunkFrames.
    ReplayTarget(ReplayFileAccess access, ReplayCompression compression, int chunkFrames);
    virtual ~ReplayTarget() = default;
    ReplayTarget(const ReplayTarget&) = delete;
    ReplayTarget& operator=(const ReplayTarget&) = delete;

    ReplayFileAccess Access() const { return access; }
    bool CanWrite() const { return access == ReplayFileAccess::ReadWrite; }
    ReplayCompression Compression() const { return compression; }
    int ChunkFrames() const { return chunkFrames; }

    // The stored recording as a whole; throws IoError when there is none to read.
    virtual std::vector<uint8_t> ReadAll() const = 0;
    // Replaces the stored recording as a whole; throws IoError on failure, leaving the earlier
    // recording as it was.
    virtual void WriteAll(std::span<const uint8_t> bytes) = 0;
    // For messages.
    virtual std::string Describe() const = 0;

private:
    ReplayFileAccess access;
    ReplayCompression compression;
    int chunkFrames;
};

// A file, replaced atomically (temporary file, flush, rename) on every write.
class ReplayFileTarget : public ReplayTarget {
public:
    explicit ReplayFileTarget(std::string path, ReplayFileAccess access = ReplayFileAccess::Read,
                              ReplayCompression compression = ReplayCompression::Optimal,
                              int chunkFrames = kDefaultChunkFrames);
    const std::string& Path() const { return path; }
    // A file larger than this is not read at all: ReadAll throws CorruptDataError. 0: no limit.
    size_t maxReadBytes = 0;
    std::vector<uint8_t> ReadAll() const override;
    void WriteAll(std::span<const uint8_t> bytes) override;
    std::string Describe() const override { return path; }

private:
    std::string path;
};

// Bytes in memory; reading it before anything was stored throws IoError, as a missing file does.
class ReplayMemoryTarget : public ReplayTarget {
public:
    explicit ReplayMemoryTarget(ReplayFileAccess access = ReplayFileAccess::ReadWrite,
                                ReplayCompression compression = ReplayCompression::Optimal,
                                int chunkFrames = kDefaultChunkFrames);
    bool HasData() const { return hasData; }
    const std::vector<uint8_t>& Bytes() const { return bytes; }
    void SetBytes(std::vector<uint8_t> data);
    std::vector<uint8_t> ReadAll() const override;
    void WriteAll(std::span<const uint8_t> data) override;
    std::string Describe() const override { return "memory"; }

private:
    std::vector<uint8_t> bytes;
    bool hasData = false;
};

}  // namespace engine

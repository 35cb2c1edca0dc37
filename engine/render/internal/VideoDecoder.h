// VideoDecoder: reads the video stream of a file and decodes it one frame at a time (FFmpeg).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine::internal {

struct VideoStreamInfo {
    int width = 0;  // pixels
    int height = 0;
    double frameRate = 0.0;  // frames per second
    double length = 0.0;     // seconds
    int64_t frameCount = 0;
};

// Work is bounded by the caller: every decoding call reads at most a given number of packets,
// so the main loop can spread a clip's decoding over its frames. Frames are kept as decoded
// pictures; only the one shown is converted to RGBA.
class VideoDecoder {
public:
    // Larger pictures are refused (a texture of this size is already 64 MiB).
    static constexpr int kMaxSide = 4096;

    enum class Status {
        Ready,    // a next frame is waiting (HasNext)
        Pending,  // the packet budget ran out first; call again
        End,      // no frame follows
        Error,    // see the message
    };

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens a local file and the decoder of its main video stream. False, with `error` set,
    // when the file is missing or not a video, its codec is unsupported or its picture too large.
    bool Open(const std::string& path, std::string& error);
    void Close();
    bool IsOpen() const;
    const VideoStreamInfo& Info() const { return info; }

    // Decodes the frame after the next one (when none is waiting), reading at most
    // `packetBudget` packets.
    Status DecodeNext(int packetBudget, std::string& error);
    bool HasNext() const;
    // Seconds from the first frame of the stream.
    double NextTime() const;
    // The waiting frame becomes the current one.
    void TakeNext();
    bool HasCurrent() const;
    double CurrentTime() const;
    // Writes the current frame as Info().width × Info().height RGBA8 pixels, bottom row first.
    bool ConvertCurrent(uint8_t* rgba, std::string& error);
    // Back before the first frame; the current and waiting frames are dropped.
    bool Rewind(std::string& error);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    VideoStreamInfo info;
};

}  // namespace engine::internal

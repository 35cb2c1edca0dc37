// ClipEncoder: writes rendered frames (RGBA8 textures, rows bottom-first) to an MPEG-4 clip.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace cliprecorder {

struct ClipFormat {
    int width = 320;  // pixels of the written picture; frames of any size are scaled to it
    int height = 180;
    int fps = 15;
    int64_t bitRate = 200000;  // bits per second
};

// One clip being written. Open, AddFrame for each picture in order, then Finish; a clip that is
// never finished is not a playable file.
class ClipEncoder {
public:
    ClipEncoder();
    ~ClipEncoder();
    ClipEncoder(const ClipEncoder&) = delete;
    ClipEncoder& operator=(const ClipEncoder&) = delete;

    // The container follows the file's extension (".mp4"); the codec is MPEG-4 Part 2. False,
    // with `error` set, when the file or the encoder cannot be opened.
    bool Open(const std::string& path, const ClipFormat& format, std::string* error);
    // Scales `frame` to the clip's size, flips it to top-first rows and encodes it.
    bool AddFrame(const engine::Texture2D& frame, std::string* error);
    // Flushes the encoder and writes the trailer; the file is complete once this returns true.
    bool Finish(std::string* error);
    int FramesWritten() const { return framesWritten; }

private:
    struct Parts;
    bool Drain(std::string* error);
    std::unique_ptr<Parts> parts;
    int framesWritten = 0;
};

}  // namespace cliprecorder

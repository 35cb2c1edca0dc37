// ClipRecorder: plays ranked tasks with a scripted aimer in a hidden window and records each
// run's first seconds of play, as the game draws them, to a preview clip.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/cliprecorder/ClipEncoder.h"

namespace engine {
class Harness;
class Window;
}  // namespace engine

namespace cliprecorder {

struct ClipSettings {
    ClipFormat format;
    float seconds = 4.0f;  // of play, counted from the end of the countdown
    // The game is drawn this many times larger than the clip, then averaged down, so edges
    // and HUD text stay smooth at the clip's small size.
    int renderScale = 2;
};

// One recording session: a fresh engine with the game booted (every scene, the start-up
// objects, the catalogue), drawn by OpenGL into a hidden window. Persistent data (results,
// settings) goes to a temporary folder that is removed with the session. One session per
// process at a time.
class ClipRecorder {
public:
    // Null, with `error` set, when no window or OpenGL context can be made. Without
    // SDL_VIDEODRIVER set, SDL's offscreen driver is used.
    static std::unique_ptr<ClipRecorder> Create(const ClipSettings& settings, std::string* error);
    ~ClipRecorder();
    ClipRecorder(const ClipRecorder&) = delete;
    ClipRecorder& operator=(const ClipRecorder&) = delete;

    // The ranked tasks of the catalogue, in list order.
    std::vector<std::string> RankedTaskIds() const;

    // Starts the ranked task `taskId`, taps the start overlay, waits out the countdown, then
    // records `seconds` of play to `path` (".mp4") while the aimer turns to the nearest
    // target and shoots it. The clip is written next to `path` and moved there only when
    // complete, so a failed recording leaves any earlier clip in place. False, with `error`
    // set, when the task is unknown, the run never starts or the clip cannot be written.
    bool Record(const std::string& taskId, const std::string& path, std::string* error);

private:
    ClipRecorder();
    ClipSettings settings;
    std::unique_ptr<engine::Harness> harness;
    std::unique_ptr<engine::Window> window;
};

// The folder the game reads preview clips from: "clips" in the assets folder.
std::string DefaultClipFolder();

}  // namespace cliprecorder

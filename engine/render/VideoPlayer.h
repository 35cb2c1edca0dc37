// VideoPlayer: plays a video clip's frames into a texture as game time passes; VideoClip.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace internal {
class VideoDecoder;
}
namespace detail {
struct VideoPlayers;
}

// A video file. The picture size, frame rate and length are read when a player opens the clip
// (or ReadInfo is called); they are 0 until then.
class VideoClip {
public:
    // `path` is relative to the packaged assets folder, or absolute.
    explicit VideoClip(std::string path);
    static std::shared_ptr<VideoClip> FromPath(std::string path) {
        return std::make_shared<VideoClip>(std::move(path));
    }

    // The path as given, and the file it names.
    const std::string& OriginalPath() const { return path; }
    std::string ResolvedPath() const;

    bool IsInfoKnown() const { return infoKnown; }
    int Width() const { return width; }
    int Height() const { return height; }
    double FrameRate() const { return frameRate; }  // frames per second
    double Length() const { return length; }        // seconds
    int64_t FrameCount() const { return frameCount; }

    // Opens the file now to read its size, rate and length. False, with `error` set when given,
    // when it cannot be played. Players do this themselves, a frame at a time.
    bool ReadInfo(std::string* error = nullptr);

private:
    friend class VideoPlayer;
    void SetInfo(int w, int h, double rate, double seconds, int64_t frames);
    std::string path;
    bool infoKnown = false;
    int width = 0, height = 0;
    double frameRate = 0.0, length = 0.0;
    int64_t frameCount = 0;
};

using VideoClipPtr = std::shared_ptr<VideoClip>;

// Listeners of one player event, run in the order they were added. A listener removed while
// the event runs (itself or another) is not called again; one added while it runs first runs
// the next time.
template <class... Args>
class VideoPlayerEvent {
public:
    using Listener = std::function<void(Args...)>;

    VideoPlayerEvent() = default;
    VideoPlayerEvent(const VideoPlayerEvent&) = delete;
    VideoPlayerEvent& operator=(const VideoPlayerEvent&) = delete;

    // Returns an id for RemoveListener; ids are never 0.
    int AddListener(Listener listener) {
        entries.push_back(std::make_shared<Entry>(Entry{nextId++, std::move(listener)}));
        return entries.back()->id;
    }
    void RemoveListener(int id) {
        for (auto& e : entries)
            if (e->id == id) e->removed = true;
        std::erase_if(entries, [](const auto& e) { return e->removed; });
    }
    void RemoveAllListeners() {
        for (auto& e : entries) e->removed = true;
        entries.clear();
    }
    int ListenerCount() const { return int(entries.size()); }

private:
    friend class VideoPlayer;
    struct Entry {
        int id;
        Listener fn;
        bool removed = false;
    };
    void Invoke(Args... args) {
        std::vector<std::shared_ptr<Entry>> snapshot = entries;
        for (auto& e : snapshot)
            if (!e->removed && e->fn) e->fn(args...);
    }
    std::vector<std::shared_ptr<Entry>> entries;
    int nextId = 1;
};

// Preparing opens the clip and decodes its first frame, spread over the next frames' TimedSteps
// phase (a bounded amount of decoding per frame); then `prepareCompleted` runs and the first
// frame is in `targetTexture`. While playing, the clip's time follows unscaled game time (menus
// may run at time scale 0) times `playbackSpeed`, and the texture shows the last frame whose
// time has come. Every event runs on the main thread in the TimedSteps phase, never from inside
// a call to the player. Failures (missing file, not a video, unsupported codec, too large)
// reach `errorReceived` and leave the player stopped.
//
// While the component is disabled or its object inactive the player holds still (it neither
// prepares nor advances) and goes on where it was when enabled again.
class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // The frames are written here, RGBA8 and resized to the clip when it is prepared. When null,
    // the player makes one when it prepares.
    std::shared_ptr<Texture2D> targetTexture;
    // At the end, start again from the first frame (else stop on the last one).
    bool isLooping = false;
    // Multiplies the passing game time; 0 holds the picture, negative counts as 0.
    float playbackSpeed = 1.0f;

    VideoPlayerEvent<VideoPlayer*> prepareCompleted;
    // The end of the clip was reached (each time round when looping).
    VideoPlayerEvent<VideoPlayer*> loopPointReached;
    VideoPlayerEvent<VideoPlayer*, const std::string&> errorReceived;

    // A clip other than the current one stops the player first.
    void SetClip(VideoClipPtr clip);
    // A new clip for `path` (relative to the assets folder, or absolute).
    void SetClip(std::string path);
    const VideoClipPtr& Clip() const { return clip; }

    // Starts opening the clip and decoding its first frame. When already prepared,
    // `prepareCompleted` runs again in the next frame.
    void Prepare();
    bool IsPrepared() const;
    // Prepares first when needed, then plays from where it was (from the start after the end).
    void Play();
    // Holds the picture; Play goes on from here.
    void Pause();
    // Back to the start; the decoder and the file are let go (Prepare or Play opens them again).
    // The texture keeps the last picture shown.
    void Stop();
    bool IsPlaying() const { return playing; }
    bool IsPaused() const { return paused; }

    // Seconds into the clip.
    double Time() const { return time; }
    // Index of the frame shown (0 for the first), -1 before the first one.
    int64_t Frame() const { return frame; }
    // Of the open clip; 0 before it is opened.
    int Width() const;
    int Height() const;
    double FrameRate() const;
    double Length() const;
    int64_t FrameCount() const;

protected:
    bool WantsUpdates() const override { return false; }

private:
    friend struct detail::VideoPlayers;
    enum class State { Idle, Opening, Decoding, Prepared };

    void Tick(double deltaSeconds, int frameCount);
    void Open();
    void DecodeFirstFrame();
    void Advance(double deltaSeconds, int frameCount);
    void ReachEnd();
    bool Present();
    void Release();
    void Fail(const std::string& message);

    VideoClipPtr clip;
    std::unique_ptr<internal::VideoDecoder> decoder;
    State state = State::Idle;
    bool playing = false;
    bool paused = false;
    bool playWhenPrepared = false;
    bool announcePrepared = false;  // Prepare on a prepared player: run the event again
    bool endOfStream = false;       // the decoder has no frame after the one shown
    bool atEnd = false;             // stopped on the last frame (not looping)
    int playStartFrame = -1;        // frame count when playing began: that frame adds no time
    unsigned generation = 0;        // changes whenever the clip or the decoder is let go
    double time = 0.0;
    int64_t frame = -1;
};

}  // namespace engine

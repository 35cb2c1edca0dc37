// VideoPlayer and VideoClip: preparing, playing and looping clips, one bounded step per frame.
#include "engine/render/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/AppPaths.h"
#include "engine/render/internal/VideoDecoder.h"

namespace engine {
namespace {

// Work one player may do in one frame: packets read per decoding call, and frames decoded
// while catching up with the clock.
constexpr int kPacketsPerStep = 32;
// With the game at 30 frames a second this allows at most 120 clip frames a second; a clip that
// needs more, through its rate or playbackSpeed, has its clock held back in Advance.
constexpr int kFramesPerStep = 4;
// Frame times and the clock are sums of float frame times; a frame due "now" must not wait a
// frame for a rounding error.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

namespace detail {

// Every live player; one TimedSteps hook advances them all.
struct VideoPlayers {
    std::vector<VideoPlayer*> players;
    int hookId = 0;

    static VideoPlayers& Get() {
        static VideoPlayers* m = [] {
            auto* v = new VideoPlayers();  // never destroyed: hooks may outlive statics
            // Runtime::Reset has just destroyed every player and cleared every frame hook.
            Runtime::AddResetListener([v] {
                // The old id no longer names a live hook. Left nonzero, it would keep EnsureHook
                // from registering again, and no player would advance after a reset.
                v->hookId = 0;
                if (!v->players.empty()) v->EnsureHook();
            });
            return v;
        }();
        return *m;
    }

    void EnsureHook() {
        if (hookId == 0) hookId = Frame::AddHook(FramePhase::TimedSteps, [] { Get().Run(); });
    }

    void Run() {
        double dt = Time::UnscaledDeltaTime();
        int frameCount = Time::FrameCount();
        // A snapshot: callbacks make and destroy players. New players start next frame.
        std::vector<Ref<VideoPlayer>> snapshot(players.begin(), players.end());
        // Each reference is tested at its turn, since an earlier player's callback may have
        // destroyed this one. Skipping a disabled player also withholds its delta, so its clock
        // stands still.
        for (auto& ref : snapshot)
            if (VideoPlayer* p = ref.Get(); p && p->IsActiveAndEnabled()) p->Tick(dt, frameCount);
    }
};

}  // namespace detail

// ---------------------------------------------------------------- VideoClip

VideoClip::VideoClip(std::string path_) : path(std::move(path_)) {}

std::string VideoClip::ResolvedPath() const {
    return AppPaths::Combine(AppPaths::AssetsPath(), path);
}

// Reads through a decoder of its own that goes away on return, so a player using the clip keeps
// its place. On failure, info read earlier stays as it was.
bool VideoClip::ReadInfo(std::string* error) {
    internal::VideoDecoder decoder;
    std::string message;
    if (!decoder.Open(ResolvedPath(), message)) {
        if (error) *error = message;
        return false;
    }
    const auto& i = decoder.Info();
    SetInfo(i.width, i.height, i.frameRate, i.length, i.frameCount);
    return true;
}

void VideoClip::SetInfo(int w, int h, double rate, double seconds, int64_t frames) {
    width = w;
    height = h;
    frameRate = rate;
    length = seconds;
    frameCount = frames;
    infoKnown = true;
}

// ---------------------------------------------------------------- VideoPlayer

VideoPlayer::VideoPlayer() {
    auto& m = detail::VideoPlayers::Get();
    m.players.push_back(this);
    m.EnsureHook();
}

VideoPlayer::~VideoPlayer() {
    std::erase(detail::VideoPlayers::Get().players, this);
}

void VideoPlayer::SetClip(VideoClipPtr newClip) {
    // Clips are compared by pointer, not by path, so the string overload, which makes a new clip
    // each time, releases the player even when the path is the same.
    if (newClip == clip) return;
    Release();
    clip = std::move(newClip);
}

void VideoPlayer::SetClip(std::string path) {
    SetClip(VideoClip::FromPath(std::move(path)));
}

// Leaves the work to later Ticks. While the clip is Opening or Decoding, a further call changes
// nothing in the player.
void VideoPlayer::Prepare() {
    detail::VideoPlayers::Get().EnsureHook();
    if (state == State::Idle)
        state = State::Opening;
    else if (state == State::Prepared)
        announcePrepared = true;
}

bool VideoPlayer::IsPrepared() const {
    return state == State::Prepared;
}

void VideoPlayer::Play() {
    paused = false;
    if (state != State::Prepared) {
        playWhenPrepared = true;
        Prepare();
        return;
    }
    // Returning here keeps playStartFrame. Resetting it on repeated calls would let a caller that
    // runs Play every frame hold the clock still.
    if (playing) return;
    playing = true;
    playStartFrame = engine::Time::FrameCount();
}

// While the clip is still being prepared, this cancels the pending start but preparation goes on.
// Time, frame and atEnd are kept for the next Play.
void VideoPlayer::Pause() {
    if (state == State::Idle) return;
    playing = false;
    playWhenPrepared = false;
    paused = true;
}

void VideoPlayer::Stop() {
    Release();
}

int VideoPlayer::Width() const {
    return clip && clip->IsInfoKnown() ? clip->Width() : 0;
}
int VideoPlayer::Height() const {
    return clip && clip->IsInfoKnown() ? clip->Height() : 0;
}
double VideoPlayer::FrameRate() const {
    return clip && clip->IsInfoKnown() ? clip->FrameRate() : 0.0;
}
double VideoPlayer::Length() const {
    return clip && clip->IsInfoKnown() ? clip->Length() : 0.0;
}
int64_t VideoPlayer::FrameCount() const {
    return clip && clip->IsInfoKnown() ? clip->FrameCount() : 0;
}

void VideoPlayer::Release() {
    decoder.reset();
    state = State::Idle;
    playing = paused = playWhenPrepared = announcePrepared = false;
    endOfStream = atEnd = false;
    time = 0.0;
    frame = -1;
    // Tick and Advance compare this before and after an event to learn that a listener stopped the
    // player or swapped its clip, in which case the decoder they were using is gone.
    ++generation;
}

void VideoPlayer::Fail(const std::string& message) {
    Log::Error("VideoPlayer: " + message);
    // Released before the event so that the listener meets an idle player and can call SetClip or
    // Play at once. The event comes last because the listener may destroy the player, so callers
    // return without touching members.
    Release();
    errorReceived.Invoke(this, message);
}

void VideoPlayer::Tick(double deltaSeconds, int frameCount) {
    switch (state) {
        case State::Idle:
            return;
        case State::Opening:
            Open();
            return;
        case State::Decoding:
            DecodeFirstFrame();
            return;
        case State::Prepared:
            if (announcePrepared) {
                // Cleared first, so a Prepare call from inside the listener asks for another
                // announcement next frame instead of being lost.
                announcePrepared = false;
                Ref<VideoPlayer> self(this);
                unsigned gen = generation;
                prepareCompleted.Invoke(this);
                if (!self || gen != generation) return;
            }
            if (playing) Advance(deltaSeconds, frameCount);
            return;
    }
}

void VideoPlayer::Open() {
    if (!clip) {
        Fail("No clip to play");
        return;
    }
    auto d = std::make_unique<internal::VideoDecoder>();
    std::string error;
    if (!d->Open(clip->ResolvedPath(), error)) {
        Fail(error);
        return;
    }
    const auto& i = d->Info();
    clip->SetInfo(i.width, i.height, i.frameRate, i.length, i.frameCount);
    decoder = std::move(d);
    // Opening read the file's header and probed its streams: that is this frame's share.
    state = State::Decoding;
}

void VideoPlayer::DecodeFirstFrame() {
    std::string error;
    switch (decoder->DecodeNext(kPacketsPerStep, error)) {
        case internal::VideoDecoder::Status::Pending:
            return;
        case internal::VideoDecoder::Status::Error:
            Fail(error);
            return;
        case internal::VideoDecoder::Status::End:
            Fail("Video \"" + clip->OriginalPath() + "\" has no frames");
            return;
        case internal::VideoDecoder::Status::Ready:
            break;
    }
    decoder->TakeNext();
    if (!Present()) return;
    frame = 0;
    time = 0.0;
    endOfStream = atEnd = false;
    // Set before the event so that listeners find IsPrepared true and can call Play directly.
    state = State::Prepared;
    if (playWhenPrepared) {
        playWhenPrepared = false;
        playing = true;
        playStartFrame = engine::Time::FrameCount();
    }
    prepareCompleted.Invoke(this);
}

bool VideoPlayer::Present() {
    const auto& info = decoder->Info();
    if (!targetTexture) {
        targetTexture = std::make_shared<Texture2D>(info.width, info.height);
        targetTexture->name = clip->OriginalPath();
    } else if (targetTexture->Width() != info.width || targetTexture->Height() != info.height) {
        // ConvertCurrent writes width * height * 4 bytes through a bare pointer, so the buffer
        // must match the clip's size first.
        targetTexture->Reinitialize(info.width, info.height);
    }
    std::string error;
    if (!decoder->ConvertCurrent(targetTexture->RawData().data(), error)) {
        Fail(error);
        return false;
    }
    targetTexture->Apply();
    return true;
}

void VideoPlayer::Advance(double deltaSeconds, int frameCount) {
    if (atEnd) {
        // Played to the end and played again: from the start.
        std::string error;
        if (!decoder->Rewind(error)) {
            Fail(error);
            return;
        }
        atEnd = endOfStream = false;
        time = 0.0;
        frame = -1;
    } else if (frameCount != playStartFrame) {
        // The delta of the frame in which playing began covers time before Play, so adding it
        // would skip part of the clip.
        time += deltaSeconds * std::max(0.0f, playbackSpeed);
    }

    // A second round shows the first frame again after looping back to the start.
    for (int round = 0; round < 2; ++round) {
        bool shown = false;
        int decoded = 0;
        std::string error;
        for (;;) {
            if (!decoder->HasNext() && !endOfStream) {
                if (decoded >= kFramesPerStep) break;
                auto status = decoder->DecodeNext(kPacketsPerStep, error);
                if (status == internal::VideoDecoder::Status::Error) {
                    Fail(error);
                    return;
                }
                if (status == internal::VideoDecoder::Status::End) endOfStream = true;
                if (status != internal::VideoDecoder::Status::Ready) break;
                ++decoded;
            }
            if (!decoder->HasNext()) break;
            // Before the first frame of a round, whatever comes first is shown.
            if (frame >= 0 && decoder->NextTime() > time + kTimeEpsilon) break;
            // Late frames are taken without being converted; only the last one is presented. At 60
            // fps with time moving from 0 to 0.05, frames 1, 2 and 3 (0.017, 0.033, 0.05) are
            // taken, one is converted and frame 4 waits as next.
            decoder->TakeNext();
            ++frame;
            shown = true;
        }
        if (shown && !Present()) return;
        // When decoding falls behind, the clock waits for the picture instead of running ahead.
        if (decoder->HasNext() && decoder->NextTime() <= time + kTimeEpsilon)
            time = decoder->NextTime();
        if (!endOfStream) return;

        // The last frame gets its full duration: at 25 fps a 50-frame clip's last frame starts at
        // 1.96 s and the end is 2.0 s.
        double end = decoder->CurrentTime() + 1.0 / decoder->Info().frameRate;
        if (time + kTimeEpsilon < end) return;

        Ref<VideoPlayer> self(this);
        unsigned gen = generation;
        loopPointReached.Invoke(this);
        if (!self || gen != generation || !playing) return;
        // isLooping is read after the event, so a listener can still decide whether the clip
        // repeats.
        if (!isLooping) {
            playing = false;
            atEnd = true;
            time = end;
            return;
        }
        if (!decoder->Rewind(error)) {
            Fail(error);
            return;
        }
        endOfStream = false;
        // Carries the overshoot into the new round: with end 2.0, time 2.03 gives 0.03, and time
        // 4.5 gives 0.5, dropping the whole round that was skipped. The max covers a time within
        // kTimeEpsilon below the end, where the remainder is negative.
        time = std::max(0.0, std::fmod(time - end, end));
        frame = -1;
    }
}

}  // namespace engine

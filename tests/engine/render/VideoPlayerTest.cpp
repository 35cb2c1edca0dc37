// VideoPlayer: preparing, playing frames into the texture by game time, looping, stopping, errors.
#include "engine/render/VideoPlayer.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/AppPaths.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Encodes short clips of solid colours with FFmpeg, plays them through VideoPlayer on simulated 60
// Hz frames, and tells which clip frame is up by reading the texture's pixels. WriteClip makes the
// files, the fixture writes a ten-frame, one-second default clip and counts the player's events,
// and Shows compares pixels with an expected colour. A clip frame lasts six harness steps, so
// expected frame numbers follow from step counts. Preparing takes an unspecified number of frames,
// so tests wait for it with StepUntil before they count time.
struct Rgb {
    int r, g, b;
};

// One colour per frame, far apart, and inside the video range so the codecs keep them.
const std::vector<Rgb> kColours = {{220, 30, 30},   {30, 210, 40},  {30, 40, 220},  {235, 235, 235},
                                   {20, 20, 20},    {225, 215, 30}, {30, 215, 215}, {215, 30, 215},
                                   {128, 128, 128}, {235, 140, 25}};

// Writes a clip of solid frames, frame i in colours[i] (its upper half in `top` when given), with
// FFmpeg's encoders. The container follows the file's extension. Empty on success, else what
// failed.
std::string WriteClip(const std::string& path, AVCodecID codecId, int width, int height,
                      const std::vector<Rgb>& colours, int fps, const Rgb* top = nullptr) {
    // Owns the FFmpeg objects so that each early return below releases whatever exists so far; the
    // free functions used here accept null.
    struct Parts {
        AVFormatContext* out = nullptr;
        AVCodecContext* enc = nullptr;
        AVFrame* frame = nullptr;
        AVPacket* packet = nullptr;
        ~Parts() {
            av_packet_free(&packet);
            av_frame_free(&frame);
            avcodec_free_context(&enc);
            // The output file was opened separately with avio_open, and freeing the format context
            // does not close it, so it is closed first, while out still exists.
            if (out && out->pb) avio_closep(&out->pb);
            avformat_free_context(out);
        }
    } p;
    if (avformat_alloc_output_context2(&p.out, nullptr, nullptr, path.c_str()) < 0)
        return "no container for " + path;
    const AVCodec* codec = avcodec_find_encoder(codecId);
    if (!codec) return "no encoder";
    AVStream* stream = avformat_new_stream(p.out, nullptr);
    p.enc = avcodec_alloc_context3(codec);
    // MJPEG is written with full-range samples (0 to 255), MPEG-4 with video range. The pixel
    // format and toYuv must both follow this flag, or the colours would come back shifted.
    const bool fullRange = codecId == AV_CODEC_ID_MJPEG;
    p.enc->width = width;
    p.enc->height = height;
    // One encoder tick is one frame, so the frame index can serve directly as its timestamp: at 10
    // fps, frame 3 is shown at 0.3 s.
    p.enc->time_base = {1, fps};
    p.enc->framerate = {fps, 1};
    p.enc->pix_fmt = fullRange ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
    // A key frame comes at least every four frames, so most frames of a longer MPEG-4 clip depend
    // on earlier ones. Without B-frames, packets leave the encoder in display order.
    p.enc->gop_size = 4;
    p.enc->max_b_frames = 0;
    // Asks for a constant quantizer of 2 instead of a bit rate, which keeps the solid colours
    // close enough for the tolerance in Shows.
    p.enc->flags |= AV_CODEC_FLAG_QSCALE;
    p.enc->global_quality = FF_QP2LAMBDA * 2;
    // Containers such as MP4 keep the codec headers once in the file header. The flag has to be
    // set before the encoder is opened.
    if (p.out->oformat->flags & AVFMT_GLOBALHEADER) p.enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(p.enc, codec, nullptr) < 0) return "cannot open encoder";
    // Copied after opening, because opening the encoder fills in the header data that the
    // container needs.
    avcodec_parameters_from_context(stream->codecpar, p.enc);
    // This is just a request: writing the header may replace the stream's time base, which is why
    // drain rescales each packet.
    stream->time_base = p.enc->time_base;
    if (avio_open(&p.out->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return "cannot write file";
    if (avformat_write_header(p.out, nullptr) < 0) return "cannot write header";

    p.frame = av_frame_alloc();
    // Format and size must be set before av_frame_get_buffer, which works out the plane sizes from
    // them.
    p.frame->format = p.enc->pix_fmt;
    p.frame->width = width;
    p.frame->height = height;
    if (av_frame_get_buffer(p.frame, 0) < 0) return "no frame buffer";
    p.packet = av_packet_alloc();
    // Writes out all packets the encoder has ready. It stops when the encoder wants more input or,
    // after the flush, has nothing left.
    auto drain = [&] {
        while (avcodec_receive_packet(p.enc, p.packet) == 0) {
            // Without it the last frame has no duration, and the MP4 edit list cuts it off.
            if (p.packet->duration <= 0) p.packet->duration = 1;
            // Converts from encoder ticks to the stream's ticks: if the container chose 1/10240 s
            // at 10 fps, timestamp 3 becomes 3072.
            av_packet_rescale_ts(p.packet, p.enc->time_base, stream->time_base);
            p.packet->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves the packet blank, so the loop can
            // reuse it without an unref.
            av_interleaved_write_frame(p.out, p.packet);
        }
    };
    struct Yuv {
        int y, u, v;
    };
    auto toYuv = [&](Rgb c) {  // BT.601, as the decoder's conversion assumes
        double r = c.r, g = c.g, b = c.b;
        if (fullRange)
            return Yuv{int(std::lround(0.299 * r + 0.587 * g + 0.114 * b)),
                       int(std::lround(128 - 0.168736 * r - 0.331264 * g + 0.5 * b)),
                       int(std::lround(128 + 0.5 * r - 0.418688 * g - 0.081312 * b))};
        // Video range puts black at 16 and white at 235. For grey (20, 20, 20), luma is 16 + 219 x
        // 20 / 255, about 33, and both chroma values are 128 because their weights sum to zero.
        return Yuv{int(std::lround(16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255)),
                   int(std::lround(128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255)),
                   int(std::lround(128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255))};
    };
    for (size_t i = 0; i < colours.size(); ++i) {
        // The encoder may still hold a reference to the buffers of the frame sent before. This
        // call gives the frame its own copy when needed, so that refilling it cannot alter that
        // earlier picture.
        av_frame_make_writable(p.frame);
        Yuv bottom = toYuv(colours[i]);
        Yuv upper = top ? toYuv(*top) : bottom;
        // Rows are found by linesize, which can be larger than the width because of padding. Row 0
        // is the top of the picture here, so `top` fills the first half.
        for (int row = 0; row < height; ++row)
            memset(p.frame->data[0] + row * p.frame->linesize[0],
                   (row < height / 2 ? upper : bottom).y, width);
        // Chroma planes have half the width and height, rounded up. At height 48 there are 24
        // chroma rows, and the upper colour takes the first 12, matching 24 luma rows.
        for (int row = 0; row < (height + 1) / 2; ++row) {
            const Yuv& c = row < height / 4 ? upper : bottom;
            memset(p.frame->data[1] + row * p.frame->linesize[1], c.u, (width + 1) / 2);
            memset(p.frame->data[2] + row * p.frame->linesize[2], c.v, (width + 1) / 2);
        }
        p.frame->pts = int64_t(i);
        if (avcodec_send_frame(p.enc, p.frame) < 0) return "cannot encode";
        drain();
    }
    // A null frame tells the encoder that input is over; the drain after it collects packets it
    // was still holding back.
    avcodec_send_frame(p.enc, nullptr);
    drain();
    // The trailer must be written before the file closes, since MP4 stores its index there and
    // could not be read without it.
    if (av_write_trailer(p.out) < 0) return "cannot write trailer";
    return "";
}

// The temporary stream closes at the end of the statement, so the bytes are on disk when the
// function returns. An empty vector makes an empty file.
void WriteBytes(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// The texture's corners and centre show `want`, within the codecs' rounding.
testing::AssertionResult Shows(const Texture2D* t, Rgb want) {
    if (!t) return testing::AssertionFailure() << "no texture";
    const int points[3][2] = {
        {0, 0}, {t->Width() / 2, t->Height() / 2}, {t->Width() - 1, t->Height() - 1}};
    for (auto [x, y] : points) {
        // Pixels are four RGBA bytes, stored row after row without padding.
        const uint8_t* px = &t->RawData()[(size_t(y) * size_t(t->Width()) + size_t(x)) * 4];
        // Each colour channel may be off by up to 10, but alpha must be exactly 255, as video
        // frames are opaque.
        if (std::abs(px[0] - want.r) > 10 || std::abs(px[1] - want.g) > 10 ||
            std::abs(px[2] - want.b) > 10 || px[3] != 255)
            return testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is " << int(px[0]) << "," << int(px[1])
                   << "," << int(px[2]) << "," << int(px[3]) << ", expected " << want.r << ","
                   << want.g << "," << want.b;
    }
    return testing::AssertionSuccess();
}

// Gives each test its own clip file and a player whose events are counted. The harness comes first
// among the members, so its temporary folder is there for SetUp and it is destroyed last.
class VideoPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        clipPath = harness.TempRoot() + "/colours.mp4";
        // A fatal failure in SetUp skips the test body, so no test runs against a clip that could
        // not be written.
        ASSERT_EQ(WriteClip(clipPath, AV_CODEC_ID_MPEG4, 64, 48, kColours, 10), "");
        player = MakePlayer("Preview");
    }

    // All players made here report into the same counters and error list, so a test with several
    // players sees their sum.
    VideoPlayer* MakePlayer(const std::string& name) {
        auto* p = GameObject::Create(name)->AddComponent<VideoPlayer>();
        p->prepareCompleted.AddListener([this](VideoPlayer*) { ++prepared; });
        p->loopPointReached.AddListener([this](VideoPlayer*) { ++loopPoints; });
        p->errorReceived.AddListener(
            [this](VideoPlayer*, const std::string& message) { errors.push_back(message); });
        return p;
    }

    // Leaves the player prepared but not playing, so a test can call Play and count time from
    // exactly zero.
    void PrepareClip() {
        player->SetClip(clipPath);
        player->Prepare();
        ASSERT_TRUE(harness.StepUntil([&] { return player->IsPrepared(); }, 10));
    }

    // Fetched anew at each call, because the player may create its texture during preparation; it
    // is null when there is none.
    const Texture2D* Texture() const { return player->targetTexture.get(); }

    Harness harness;  // 60 frames per second
    std::string clipPath;
    VideoPlayer* player = nullptr;
    int prepared = 0;
    int loopPoints = 0;
    std::vector<std::string> errors;
};

TEST_F(VideoPlayerTest, PrepareReadsTheClipShowsTheFirstFrameAndAnnouncesOnce) {
    // Starts at a different size from the clip so that the resize can be seen.
    auto own = std::make_shared<Texture2D>(4, 4);
    player->targetTexture = own;
    player->SetClip(clipPath);
    player->Prepare();
    EXPECT_EQ(prepared, 0) << "events run in a frame, never inside the call";
    EXPECT_FALSE(player->IsPrepared());
    ASSERT_TRUE(harness.StepUntil([&] { return prepared > 0; }, 10));
    EXPECT_TRUE(player->IsPrepared());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Width(), 64);
    EXPECT_EQ(player->Height(), 48);
    EXPECT_DOUBLE_EQ(player->FrameRate(), 10.0);
    EXPECT_NEAR(player->Length(), 1.0, 1e-6);
    EXPECT_EQ(player->FrameCount(), 10);
    EXPECT_TRUE(player->Clip()->IsInfoKnown());
    EXPECT_EQ(player->Clip()->Width(), 64);

    EXPECT_EQ(player->targetTexture, own) << "the given texture is kept, resized to the clip";
    EXPECT_EQ(own->Width(), 64);
    EXPECT_EQ(own->Height(), 48);
    EXPECT_TRUE(Shows(Texture(), kColours[0]));
    EXPECT_EQ(player->Frame(), 0);

    // Thirty steps are half a second, enough to reach frame 5 if the player were running.
    harness.StepFrames(30);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(player->Frame(), 0) << "prepared, not playing: the picture holds";
    EXPECT_EQ(player->Time(), 0.0);
    EXPECT_TRUE(errors.empty());

    player->Prepare();  // already prepared: announced again, next frame
    EXPECT_EQ(prepared, 1);
    harness.Step();
    EXPECT_EQ(prepared, 2);
}

TEST_F(VideoPlayerTest, PlayWithoutPrepareMakesItsOwnTextureAndStarts) {
    player->SetClip(clipPath);
    player->Play();
    ASSERT_TRUE(harness.StepUntil([&] { return player->IsPlaying(); }, 10));
    EXPECT_EQ(prepared, 1);
    ASSERT_NE(Texture(), nullptr);
    EXPECT_EQ(Texture()->Width(), 64);
    EXPECT_TRUE(Shows(Texture(), kColours[0]));
    // At 10 fps, frame 2 covers 0.2 s to 0.3 s, so 0.25 s falls in its middle.
    harness.StepSeconds(0.25f);
    EXPECT_EQ(player->Frame(), 2);
    EXPECT_TRUE(Shows(Texture(), kColours[2]));
}

TEST_F(VideoPlayerTest, TheTextureKeepsTheBottomRowFirst) {
    const Rgb top{235, 235, 235}, bottom{20, 20, 20};
    ASSERT_EQ(WriteClip(clipPath, AV_CODEC_ID_MPEG4, 64, 48, {bottom}, 10, &top), "");
    PrepareClip();
    const Texture2D* t = Texture();
    // Reads the red byte at column 32 of row y, with 64 x 4 bytes to a row. Rows 2 and 45 are far
    // from the colour change at mid-height, where the codec may blur.
    auto at = [&](int y) { return int(t->RawData()[size_t(y) * 64 * 4 + 4 * 32]); };
    EXPECT_NEAR(at(2), bottom.r, 10) << "row 0 is the picture's bottom row";
    EXPECT_NEAR(at(45), top.r, 10);
}

// The size has defaults so that a case need only give it when the default 64 x 48 will not do.
struct Format {
    const char* name;
    const char* extension;
    AVCodecID codec;
    int width = 64, height = 48;
};

class VideoPlayerFormatTest : public VideoPlayerTest, public testing::WithParamInterface<Format> {};

// Compares time, frame number and picture after every step, so a frame that appears one step early
// or late fails.
TEST_P(VideoPlayerFormatTest, EachFrameShowsWhenItsTimeComes) {
    clipPath = harness.TempRoot() + "/colours" + GetParam().extension;
    ASSERT_EQ(
        WriteClip(clipPath, GetParam().codec, GetParam().width, GetParam().height, kColours, 10),
        "");
    PrepareClip();
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(Shows(Texture(), kColours[0]));

    std::vector<bool> seen(kColours.size());
    unsigned version = Texture()->Version();
    // Stops at step 59, one short of the clip's end, so that loopPoints must still be zero.
    for (int step = 1; step < 60; ++step) {
        harness.Step();
        double elapsed = step * double(harness.FrameTime());
        ASSERT_NEAR(player->Time(), elapsed, 1e-6) << "step " << step;
        // The small addition keeps a product that lands just below a whole number from being
        // floored to the frame before. Step 17 gives 2.83 and so frame 2; step 18 gives frame 3.
        int expected = int(std::floor(elapsed * 10 + 1e-9));
        ASSERT_EQ(player->Frame(), expected) << "step " << step;
        ASSERT_TRUE(Shows(Texture(), kColours[size_t(expected)])) << "step " << step;
        seen[size_t(expected)] = true;
        // A new clip frame falls due every sixth step, and the version must have changed by then.
        if (step % 6 == 0) {
            EXPECT_NE(Texture()->Version(), version) << "a new frame is marked for upload";
            version = Texture()->Version();
        }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 10);
    EXPECT_EQ(loopPoints, 0);
}

// The last argument names the test instances. GoogleTest needs these names to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Containers, VideoPlayerFormatTest,
                         testing::Values(Format{"Mpeg4InMp4", ".mp4", AV_CODEC_ID_MPEG4},
                                         Format{"MjpegInAvi", ".avi", AV_CODEC_ID_MJPEG},
                                         // Large enough for the decoder's frame threads.
                                         Format{"Mpeg4Wide", ".mp4", AV_CODEC_ID_MPEG4, 640, 360}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoPlayerTest, TheEndStopsOnTheLastFrameAndPlayStartsOver) {
    PrepareClip();
    player->Play();
    // 59 steps are about 0.983 s, still inside the last frame's time.
    harness.StepFrames(59);
    EXPECT_EQ(loopPoints, 0);
    harness.Step();  // one second: the last frame's time is over
    EXPECT_EQ(loopPoints, 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Frame(), 9);
    EXPECT_NEAR(player->Time(), 1.0, 1e-6);
    EXPECT_TRUE(Shows(Texture(), kColours[9]));
    // Further steps must neither announce the end again nor move the picture.
    harness.StepFrames(20);
    EXPECT_EQ(loopPoints, 1);
    EXPECT_EQ(player->Frame(), 9);

    player->Play();
    harness.Step();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Frame(), 0);
    EXPECT_TRUE(Shows(Texture(), kColours[0]));
    // At most thirteen steps, 0.217 s, have passed since Play, which lands in frame 2 if playback
    // restarted at zero.
    harness.StepFrames(12);
    EXPECT_EQ(player->Frame(), 2);
    EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayerTest, LoopingStartsAgainFromTheFirstFrame) {
    player->isLooping = true;
    PrepareClip();
    player->Play();
    // 150 steps are 2.5 s: the clip wraps at steps 60 and 120 and ends up 0.5 s into its third
    // run, at frame 5.
    for (int step = 1; step <= 150; ++step) {
        int before = loopPoints;
        harness.Step();
        if (loopPoints != before) {
            SCOPED_TRACE(step);
            EXPECT_EQ(step % 60, 0) << "once a second";
            EXPECT_EQ(player->Frame(), 0);
            EXPECT_LT(player->Time(), 0.01);
            EXPECT_TRUE(Shows(Texture(), kColours[0]));
        }
    }
    EXPECT_EQ(loopPoints, 2);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Frame(), 5);
    EXPECT_NEAR(player->Time(), 0.5, 1e-5);
    EXPECT_TRUE(Shows(Texture(), kColours[5]));
    // Going round does not prepare the clip again, so the event is not repeated.
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayerTest, StopGoesBackToTheStartAndLetsTheFileGo) {
    PrepareClip();
    player->Play();
    // 0.35 s is well inside frame 3, so the reset to zero after Stop is a visible change.
    harness.StepSeconds(0.35f);
    ASSERT_EQ(player->Frame(), 3);
    player->Stop();
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Time(), 0.0);
    EXPECT_EQ(player->Frame(), -1);
    // The decoder is gone: the file can be replaced while stopped.
    ASSERT_EQ(WriteClip(clipPath, AV_CODEC_ID_MPEG4, 32, 16, {kColours[7], kColours[8]}, 10), "");
    // Steps while stopped must not reopen the file; frame -1 means that no frame is shown.
    harness.StepFrames(10);
    EXPECT_EQ(player->Frame(), -1);
    EXPECT_EQ(prepared, 1);

    // Stop dropped the preparation, so Play prepares again from the same path and picks up the new
    // 32 x 16 clip.
    player->Play();
    ASSERT_TRUE(harness.StepUntil([&] { return player->IsPlaying(); }, 10));
    EXPECT_EQ(prepared, 2);
    EXPECT_EQ(player->Width(), 32);
    EXPECT_EQ(Texture()->Width(), 32);
    EXPECT_TRUE(Shows(Texture(), kColours[7]));
    // Seven steps are about 0.117 s, past the change at 0.1 s and before this two-frame clip ends
    // at 0.2 s.
    harness.StepFrames(7);
    EXPECT_TRUE(Shows(Texture(), kColours[8]));
}

TEST_F(VideoPlayerTest, PausedHoldsThePictureAndPlayGoesOn) {
    PrepareClip();
    player->Play();
    harness.StepSeconds(0.25f);
    player->Pause();
    EXPECT_TRUE(player->IsPaused());
    EXPECT_FALSE(player->IsPlaying());
    double at = player->Time();
    harness.StepSeconds(0.5f);
    EXPECT_EQ(player->Time(), at);
    EXPECT_EQ(player->Frame(), 2);
    // Playback goes on from 0.25 s, so 0.1 s more gives 0.35 s and frame 3. Had the pause counted,
    // the time would be 0.85 s.
    player->Play();
    harness.StepSeconds(0.1f);
    EXPECT_EQ(player->Frame(), 3);
    EXPECT_TRUE(Shows(Texture(), kColours[3]));
}

TEST_F(VideoPlayerTest, TimeFollowsUnscaledTimeTimesPlaybackSpeed) {
    PrepareClip();
    Time::SetTimeScale(0.0f);  // a paused game's menu still plays its preview
    player->playbackSpeed = 2.0f;
    player->Play();
    harness.StepFrames(15);  // 0.25 s
    // 0.25 s at double speed is 0.5 s of clip time, hence frame 5, although the time scale is
    // zero.
    EXPECT_NEAR(player->Time(), 0.5, 1e-5);
    EXPECT_EQ(player->Frame(), 5);
    EXPECT_TRUE(Shows(Texture(), kColours[5]));

    player->playbackSpeed = 0.0f;
    harness.StepFrames(30);
    EXPECT_EQ(player->Frame(), 5);

    player->playbackSpeed = 1.0f;
    player->GetGameObject()->SetActive(false);  // an inactive player holds still
    harness.StepFrames(30);
    EXPECT_EQ(player->Frame(), 5);
    player->GetGameObject()->SetActive(true);
    // Six steps add 0.1 s to the held 0.5 s and give frame 6, so the half second spent inactive is
    // not caught up.
    harness.StepFrames(6);
    EXPECT_EQ(player->Frame(), 6);
}

TEST_F(VideoPlayerTest, ClipPathsAreUnderTheAssetsFolderUnlessAbsolute) {
    AppPaths::SetAssetsPath(harness.TempRoot());
    auto clip = VideoClip::FromPath("colours.mp4");
    EXPECT_EQ(clip->ResolvedPath(), clipPath);
    // Making a clip from a path reads nothing; size and frame count are known once ReadInfo, or a
    // player's preparation, has opened the file.
    EXPECT_FALSE(clip->IsInfoKnown());
    std::string error;
    ASSERT_TRUE(clip->ReadInfo(&error)) << error;
    EXPECT_EQ(clip->Width(), 64);
    EXPECT_EQ(clip->FrameCount(), 10);

    player->SetClip(clip);
    EXPECT_EQ(player->Clip(), clip) << "the clip is the one given, so callers can compare it";
    player->Play();
    ASSERT_TRUE(harness.StepUntil([&] { return player->IsPlaying(); }, 10));
    EXPECT_TRUE(Shows(Texture(), kColours[0]));
}

TEST_F(VideoPlayerTest, FailuresReachTheErrorEventAndLeaveThePlayerStopped) {
    std::string dir = harness.TempRoot();
    // A fixed seed makes the noise the same in every run.
    std::mt19937 rng(7);
    std::vector<char> noise(4096);
    for (char& c : noise) c = char(rng());
    WriteBytes(dir + "/garbage.mp4", noise);
    WriteBytes(dir + "/empty.mp4", {});
    WriteBytes(dir + "/notes.avi", {'h', 'e', 'l', 'l', 'o', '\n'});
    std::vector<char> whole(std::filesystem::file_size(clipPath));
    std::ifstream(clipPath, std::ios::binary).read(whole.data(), std::streamsize(whole.size()));
    // The MP4 index is written at the end of the file, so the first half has lost it and cannot be
    // opened.
    whole.resize(whole.size() / 2);
    WriteBytes(dir + "/truncated.mp4", whole);
    ASSERT_EQ(WriteClip(dir + "/wide.avi", AV_CODEC_ID_MJPEG, 4112, 16, {kColours[0]}, 10), "");

    struct Case {
        const char* name;
        std::string path;  // empty: no clip at all
        const char* message;
    };
    const Case cases[] = {
        {"missing file", dir + "/missing.mp4", "missing.mp4"},
        {"garbage", dir + "/garbage.mp4", "garbage.mp4"},
        {"empty file", dir + "/empty.mp4", "empty.mp4"},
        {"text", dir + "/notes.avi", "notes.avi"},
        {"truncated", dir + "/truncated.mp4", "truncated.mp4"},
        {"a folder", dir, ""},
        {"too large", dir + "/wide.avi", "too large"},
        {"no clip", "", "No clip"},
    };
    // Players from earlier cases stay alive and are stepped along, so exactly one error per case
    // also shows that a failed player does not report twice.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        prepared = 0;
        VideoPlayer* p = MakePlayer(c.name);
        if (!c.path.empty()) p->SetClip(c.path);
        p->Play();
        EXPECT_TRUE(errors.empty()) << "reported in a frame, not inside Play";
        harness.StepFrames(10);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        EXPECT_EQ(prepared, 0);
        EXPECT_FALSE(p->IsPrepared());
        EXPECT_FALSE(p->IsPlaying());
        EXPECT_EQ(p->Frame(), -1);
    }

    // A failed player takes another clip as usual.
    errors.clear();
    player->SetClip(dir + "/missing.mp4");
    player->Prepare();
    harness.StepFrames(5);
    ASSERT_EQ(errors.size(), 1u);
    player->SetClip(clipPath);
    player->Play();
    ASSERT_TRUE(harness.StepUntil([&] { return player->IsPlaying(); }, 10));
    EXPECT_TRUE(Shows(Texture(), kColours[0]));
}

TEST_F(VideoPlayerTest, OnlyTheLastSelectedClipPlaysAfterAQuickChange) {
    std::string other = harness.TempRoot() + "/other.mp4";
    ASSERT_EQ(WriteClip(other, AV_CODEC_ID_MPEG4, 64, 48, {kColours[6], kColours[6]}, 10), "");
    // As a menu does it: one self-removing listener, and play only what is still wanted.
    VideoClipPtr pending;
    // The first select removes this id before adding anything, so 0 must not match the fixture's
    // own listener; the count at the end confirms that it did not.
    int listener = 0;
    std::vector<VideoClipPtr> announced;
    auto select = [&](const std::string& path) {
        player->Stop();
        pending = VideoClip::FromPath(path);
        player->SetClip(pending);
        player->prepareCompleted.RemoveListener(listener);
        listener = player->prepareCompleted.AddListener([&](VideoPlayer* p) {
            // The variable is captured by reference and holds the right id by now, because the
            // event runs in a later frame and not inside Prepare.
            p->prepareCompleted.RemoveListener(listener);
            announced.push_back(p->Clip());
            // Clips are compared by pointer, so even a second clip object for the same path would
            // not count as the wanted one.
            if (pending && pending == p->Clip()) p->Play();
        });
        player->Prepare();
    };
    select(clipPath);
    harness.Step();  // opened, first frame not decoded yet
    EXPECT_FALSE(player->IsPrepared());
    select(other);
    ASSERT_TRUE(harness.StepUntil([&] { return player->IsPlaying(); }, 10));
    // One announcement in all: stopping the first clip while it was opening cancelled its event.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], pending);
    EXPECT_TRUE(Shows(Texture(), kColours[6]));
    EXPECT_EQ(player->prepareCompleted.ListenerCount(), 1) << "only the fixture's own listener";
}

TEST_F(VideoPlayerTest, ListenersMayDestroyThePlayer) {
    VideoPlayer* second = MakePlayer("Second");
    second->SetClip(clipPath);
    second->Play();
    player->SetClip(clipPath);
    player->prepareCompleted.AddListener(
        [](VideoPlayer* p) { Object::DestroyImmediate(p->GetGameObject()); });
    player->Prepare();
    // Becomes false once the player is destroyed. The raw `player` pointer must not be used after
    // that.
    Ref<VideoPlayer> gone(player);
    harness.StepFrames(10);
    EXPECT_FALSE(gone);
    // Both players announced once, including the one destroyed from inside its own event.
    EXPECT_EQ(prepared, 2);
    EXPECT_TRUE(second->IsPlaying()) << "the other player went on";

    second->isLooping = true;
    second->loopPointReached.AddListener(
        [](VideoPlayer* p) { Object::DestroyImmediate(p->GetGameObject()); });
    Ref<VideoPlayer> secondRef(second);
    // 1.2 s is enough to pass the end of the one-second clip, where the listener destroys the
    // player during its own loop event.
    harness.StepSeconds(1.2f);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(loopPoints, 1);
}

}  // namespace
}  // namespace engine

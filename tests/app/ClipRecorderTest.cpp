// The preview clip tools: frames written by ClipEncoder come back upright through the game's
// video player, and ClipRecorder records a ranked task in the hidden window into a playable clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/render/VideoPlayer.h"
#include "engine/testing/Harness.h"
#include "tools/cliprecorder/ClipEncoder.h"
#include "tools/cliprecorder/ClipRecorder.h"

namespace {

namespace fs = std::filesystem;
using cliprecorder::ClipEncoder;
using cliprecorder::ClipFormat;
using cliprecorder::ClipRecorder;
using cliprecorder::ClipSettings;

// A temporary folder of its own; the engine's harness must not live while a recorder does
// (the recorder brings its own), so the clips are written here.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "clip-recorder-test-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) path = buf.data();
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return (fs::path(path) / name).string(); }
    std::string path;
};

// What the game's video player makes of a clip: its size, rate and length, and the texture
// after the first frame (or after playing to `seconds`).
struct Played {
    bool prepared = false;
    std::vector<std::string> errors;
    int width = 0, height = 0;
    double frameRate = 0, length = 0;
    int64_t frameCount = 0;
    std::shared_ptr<engine::Texture2D> picture;
};

Played PlayClip(const std::string& path, double seconds = 0) {
    engine::Harness harness;
    Played out;
    auto* player = engine::GameObject::Create("Preview")->AddComponent<engine::VideoPlayer>();
    player->prepareCompleted.AddListener([&](engine::VideoPlayer*) { out.prepared = true; });
    player->errorReceived.AddListener(
        [&](engine::VideoPlayer*, const std::string& m) { out.errors.push_back(m); });
    player->SetClip(path);
    player->Prepare();
    harness.StepUntil([&] { return out.prepared || !out.errors.empty(); }, 120);
    if (out.prepared && seconds > 0) {
        player->Play();
        harness.StepUntil([&] { return player->Time() >= seconds; }, int(seconds * 60) + 60);
    }
    out.width = player->Width();
    out.height = player->Height();
    out.frameRate = player->FrameRate();
    out.length = player->Length();
    out.frameCount = player->FrameCount();
    if (player->targetTexture)
        out.picture = std::make_shared<engine::Texture2D>(*player->targetTexture);
    return out;
}

bool Near(engine::Color c, engine::Color want) {
    return std::abs(c.r - want.r) < 0.08f && std::abs(c.g - want.g) < 0.08f &&
           std::abs(c.b - want.b) < 0.08f;
}

std::string Describe(engine::Color c) {
    std::ostringstream s;
    s << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    return s.str();
}

// A frame as the renderer hands it over: bottom-first rows, here the bottom half `bottom` and
// the top half `top`, with a `mark` square in the top-left corner.
std::shared_ptr<engine::Texture2D> TwoToneFrame(int w, int h, engine::Color bottom,
                                                engine::Color top, engine::Color mark) {
    auto t = std::make_shared<engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool inMark = x < w / 4 && y >= h - h / 4;
            t->SetPixel(x, y, inMark ? mark : (y < h / 2 ? bottom : top));
        }
    return t;
}

TEST(ClipEncoderTest, LargerFramesAreScaledDownAndStayUpright) {
    TempFolder temp;
    ASSERT_FALSE(temp.path.empty());
    const engine::Color blue(0.1f, 0.2f, 0.8f), orange(0.9f, 0.5f, 0.1f), green(0.1f, 0.8f, 0.2f);
    const engine::Color grey(0.5f, 0.5f, 0.5f);
    ClipFormat format;  // 320 × 180 at 15 frames a second
    ClipEncoder encoder;
    std::string error;
    const std::string path = temp.File("tones.mp4");
    ASSERT_TRUE(encoder.Open(path, format, &error)) << error;
    // The first frame has the marked layout, the rest are plain grey: the player's first
    // frame must be the first one written.
    auto first = TwoToneFrame(640, 360, blue, orange, green);
    ASSERT_TRUE(encoder.AddFrame(*first, &error)) << error;
    engine::Texture2D plain(640, 360);
    plain.Fill(grey);
    for (int i = 1; i < 15; ++i) ASSERT_TRUE(encoder.AddFrame(plain, &error)) << error;
    ASSERT_TRUE(encoder.Finish(&error)) << error;
    EXPECT_EQ(encoder.FramesWritten(), 15);
    EXPECT_FALSE(encoder.Finish(&error)) << "a finished clip takes nothing more";
    EXPECT_FALSE(encoder.AddFrame(plain, &error));

    Played played = PlayClip(path);
    ASSERT_TRUE(played.prepared) << (played.errors.empty() ? "" : played.errors[0]);
    EXPECT_EQ(played.width, 320);
    EXPECT_EQ(played.height, 180);
    EXPECT_DOUBLE_EQ(played.frameRate, 15.0);
    EXPECT_EQ(played.frameCount, 15) << "the last frame must not be cut off";
    EXPECT_NEAR(played.length, 1.0, 1e-6);
    ASSERT_TRUE(played.picture);
    const engine::Texture2D& p = *played.picture;
    // Points well inside each area, away from the codec's blurred edges. Bottom-first rows.
    struct Probe {
        int x, y;
        engine::Color want;
        const char* where;
    } probes[] = {{160, 20, blue, "bottom middle"},
                  {300, 170, orange, "top right"},
                  {20, 165, green, "top-left mark"},
                  {20, 20, blue, "bottom left"}};
    for (const Probe& probe : probes) {
        engine::Color c = p.GetPixel(probe.x, probe.y);
        EXPECT_TRUE(Near(c, probe.want))
            << probe.where << " is " << Describe(c) << ", expected " << Describe(probe.want);
    }
}

TEST(ClipEncoderTest, RefusesWhatCannotBeAClip) {
    TempFolder temp;
    std::string error;
    struct Case {
        ClipFormat format;
        std::string path;
        const char* why;
    } cases[] = {
        {{321, 180, 15, 200000}, temp.File("odd.mp4"), "odd width (4:2:0 needs even sizes)"},
        {{320, 0, 15, 200000}, temp.File("flat.mp4"), "no height"},
        {{320, 180, 0, 200000}, temp.File("still.mp4"), "no frame rate"},
        {{320, 180, 15, 200000}, temp.File("missing/folder/clip.mp4"), "no folder"},
    };
    for (const Case& c : cases) {
        ClipEncoder encoder;
        error.clear();
        EXPECT_FALSE(encoder.Open(c.path, c.format, &error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
        engine::Texture2D frame(4, 4);
        EXPECT_FALSE(encoder.AddFrame(frame, &error)) << c.why;
    }
    ClipEncoder never;
    EXPECT_FALSE(never.Finish(&error)) << "a clip that was never opened";
}

TEST(ClipRecorderTest, RecordsOneSecondOfARankedTaskThatTheVideoPlayerPlays) {
    TempFolder temp;
    ASSERT_FALSE(temp.path.empty());
    const std::string clip = temp.File("clip.mp4");
    const std::string kept = temp.File("kept.mp4");
    std::ofstream(kept) << "earlier clip";
    std::string taskId;
    {
        ClipSettings settings;
        settings.seconds = 1.0f;
        std::string error;
        auto recorder = ClipRecorder::Create(settings, &error);
        if (!recorder) GTEST_SKIP() << "no OpenGL window can be made here: " << error;
        auto ids = recorder->RankedTaskIds();
        ASSERT_FALSE(ids.empty());
        taskId = ids.front();

        EXPECT_FALSE(recorder->Record("NoSuchTask", kept, &error));
        EXPECT_NE(error.find("NoSuchTask"), std::string::npos) << error;

        ASSERT_TRUE(recorder->Record(taskId, clip, &error)) << taskId << ": " << error;
    }
    std::ifstream keptIn(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(keptIn), {}), "earlier clip")
        << "a failed recording leaves the earlier file alone";
    for (const auto& entry : fs::directory_iterator(temp.path))
        EXPECT_EQ(entry.path().string().find(".recording"), std::string::npos)
            << "left behind: " << entry.path();
    ASSERT_TRUE(fs::exists(clip));
    EXPECT_LT(fs::file_size(clip), 150u * 1024u / 2u) << "a second of clip stays small";

    Played played = PlayClip(clip);
    ASSERT_TRUE(played.prepared) << (played.errors.empty() ? "" : played.errors[0]);
    EXPECT_TRUE(played.errors.empty());
    EXPECT_EQ(played.width, 320);
    EXPECT_EQ(played.height, 180);
    EXPECT_EQ(played.frameCount, 15);
    ASSERT_TRUE(played.picture);
    std::error_code ec;
    fs::copy_file(clip, "/tmp/clip-recorder-test.mp4", fs::copy_options::overwrite_existing, ec);

    // The first frame is the game's room, not a cleared screen: many distinct shades, and not
    // all of it one colour.
    const engine::Texture2D& p = *played.picture;
    std::vector<int> histogram(32, 0);
    for (int y = 0; y < p.Height(); y += 3)
        for (int x = 0; x < p.Width(); x += 3) {
            engine::Color c = p.GetPixel(x, y);
            ++histogram[std::min(31, int((c.r * 0.3f + c.g * 0.59f + c.b * 0.11f) * 32))];
        }
    int used = 0, largest = 0, total = 0;
    for (int n : histogram) {
        used += n > 10;
        largest = std::max(largest, n);
        total += n;
    }
    EXPECT_GE(used, 3) << taskId << "'s first frame is nearly one shade";
    EXPECT_LT(largest, total * 95 / 100) << taskId << "'s first frame is blank";
}

}  // namespace

// clip_recorder: records the ranked tasks' preview clips into the assets folder.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "engine/render/VideoPlayer.h"
#include "engine/testing/Harness.h"
#include "tools/cliprecorder/ClipRecorder.h"

namespace {

constexpr const char* kUsage =
    "usage: clip_recorder (--all | --task ID [--task ID ...]) [--out FOLDER] [--seconds S]\n"
    "       clip_recorder --still CLIP.mp4 OUT.png [SECONDS]\n"
    "Records each ranked task's preview clip as FOLDER/<task id>.mp4 (default: the assets'\n"
    "clips folder). --still decodes the clip's frame at SECONDS (default: the first frame)\n"
    "to a PNG, to look at it.\n";

// Plays `clip` with the game's video player to `seconds` in and writes the frame shown as a PNG.
int WriteStill(const std::string& clip, const std::string& png, double seconds) {
    engine::Harness harness;
    auto* player = engine::GameObject::Create("Preview")->AddComponent<engine::VideoPlayer>();
    std::string failure;
    // Registered before Prepare, so an error raised while the clip is being opened is caught too;
    // a non-empty `failure` is what ends the wait below early.
    player->errorReceived.AddListener(
        [&](engine::VideoPlayer*, const std::string& message) { failure = message; });
    // A relative path is resolved against the working directory here, so the player is handed a
    // full path.
    player->SetClip(std::filesystem::absolute(clip).string());
    player->Prepare();
    harness.StepUntil([&] { return player->IsPrepared() || !failure.empty(); }, 600);
    if (!player->IsPrepared() || !player->targetTexture) {
        std::fprintf(stderr, "clip_recorder: cannot play %s: %s\n", clip.c_str(), failure.c_str());
        return 1;
    }
    // At zero, which is also what strtod gives for text that is not a number, playback never
    // starts and the picture left by Prepare is the one written.
    if (seconds > 0) {
        player->Play();
        // The step limit grows with the time asked for: 2.5 seconds allows 150 + 120 = 270 steps.
        // Playback that ends earlier stops the wait as well, so a time past the clip's end writes
        // whatever frame is showing then.
        harness.StepUntil([&] { return player->Time() >= seconds || !player->IsPlaying(); },
                          int(seconds * 60) + 120);
    }
    std::vector<uint8_t> bytes = player->targetTexture->EncodeToPNG();
    try {
        // Thrown so that a failed encode takes the same report and exit path as a failed write.
        if (bytes.empty()) throw std::runtime_error("the frame does not encode");
        engine::Files::WriteAllBytes(png, bytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "clip_recorder: cannot write %s: %s\n", png.c_str(), e.what());
        return 1;
    }
    std::printf("%s: %dx%d, %.2f s at %.0f fps; frame %lld in %s\n", clip.c_str(), player->Width(),
                player->Height(), player->Length(), player->FrameRate(),
                static_cast<long long>(player->Frame()), png.c_str());
    return 0;
}

}  // namespace

// Returns 2 for a bad command line, 1 when the session, a clip or the still fails, and 0
// otherwise.
int main(int argc, char** argv) {
    bool all = false;
    std::vector<std::string> tasks;
    std::string out;
    cliprecorder::ClipSettings settings;
    for (int i = 1; i < argc; ++i) {
        // Advances the loop's own `i`, so the value is not read again as an option: for "--task a"
        // at index 1 it returns argv[2] and the loop goes on at 3. It exits the process when
        // nothing follows, so callers never get null.
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 < argc) return argv[++i];
            std::fprintf(stderr, "clip_recorder: %s needs a value\n%s", flag, kUsage);
            std::exit(2);
        };
        if (!std::strcmp(argv[i], "--all")) {
            all = true;
        } else if (!std::strcmp(argv[i], "--task")) {
            tasks.push_back(value("--task"));
        } else if (!std::strcmp(argv[i], "--out")) {
            out = value("--out");
        } else if (!std::strcmp(argv[i], "--seconds")) {
            settings.seconds = std::strtof(value("--seconds"), nullptr);
            // Written as a negated range so that NaN is refused too; text that is not a number
            // parses as 0 and fails here as well.
            if (!(settings.seconds > 0 && settings.seconds <= 60)) {
                std::fprintf(stderr, "clip_recorder: --seconds must be in (0, 60]\n");
                return 2;
            }
        } else if (!std::strcmp(argv[i], "--still")) {
            if (i + 2 >= argc) {
                std::fprintf(stderr, "clip_recorder: --still needs CLIP and PNG\n%s", kUsage);
                return 2;
            }
            // Runs at once and ends the program, so other options have no effect on a still and no
            // recording session is created.
            double at = i + 3 < argc ? std::strtod(argv[i + 3], nullptr) : 0.0;
            return WriteStill(argv[i + 1], argv[i + 2], at);
        } else if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::printf("%s", kUsage);
            return 0;
        } else {
            std::fprintf(stderr, "clip_recorder: unknown argument %s\n%s", argv[i], kUsage);
            return 2;
        }
    }
    // True when both or neither were given: with --all alone it compares true to false and passes.
    if (all == !tasks.empty()) {
        std::fprintf(stderr, "clip_recorder: give either --all or --task ID\n%s", kUsage);
        return 2;
    }
    if (out.empty()) out = cliprecorder::DefaultClipFolder();

    std::string error;
    // One session serves every task, so the settings are fixed for the whole batch.
    auto recorder = cliprecorder::ClipRecorder::Create(settings, &error);
    if (!recorder) {
        std::fprintf(stderr, "clip_recorder: %s\n", error.c_str());
        return 1;
    }
    // The ids come from the booted game's catalogue, which is why names given with --task are
    // checked here and not while parsing.
    const std::vector<std::string> ranked = recorder->RankedTaskIds();
    if (all) tasks = ranked;
    int failed = 0;
    for (const std::string& id : tasks) {
        // Only catalogue ids name files, so an id can never point outside the folder.
        if (std::find(ranked.begin(), ranked.end(), id) == ranked.end()) {
            std::fprintf(stderr, "clip_recorder: no ranked task \"%s\"\n", id.c_str());
            ++failed;
            continue;
        }
        std::string path = engine::AppPaths::Combine(out, id + ".mp4");
        // A failure is counted and the loop moves on, so one bad task does not cost the remaining
        // clips; the count only decides the exit code.
        if (!recorder->Record(id, path, &error)) {
            std::fprintf(stderr, "clip_recorder: %s: %s\n", id.c_str(), error.c_str());
            ++failed;
            continue;
        }
        std::error_code ec;
        // This overload reports through `ec` instead of throwing, and its return value is not a
        // size on error, so 0 is printed then. The clip still counts as recorded.
        auto bytes = std::filesystem::file_size(path, ec);
        std::printf("%s  %ju bytes\n", path.c_str(), ec ? uintmax_t(0) : uintmax_t(bytes));
    }
    return failed ? 1 : 0;
}

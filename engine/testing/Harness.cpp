// Harness set-up and tear-down: engine reset, temporary data folders, frame stepping.
#include "engine/testing/Harness.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/AppPaths.h"

namespace engine {
namespace {

// Gives each test a known starting state and a way to advance the engine by hand. Construction
// points the app paths into a fresh temporary folder, resets the runtime and then the modules
// registered in the shared list below, and seeds the generator; destruction resets again and
// deletes the folder. In between, the stepping methods push frames through Frame::Run. The list is
// a function-local static, so a module may register from its own static initialiser whatever the
// initialisation order.
std::vector<std::function<void()>>& ModuleResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

void ResetEverything() {
    Runtime::Reset();
    for (auto& r : ModuleResets()) r();
}

}  // namespace

int Harness::AddModuleReset(std::function<void()> reset) {
    ModuleResets().push_back(std::move(reset));
    return int(ModuleResets().size());
}

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options o) : options(o) {
    Log::SetEnabled(true);
    Log::SetEcho(!options.quietLog);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "aimtrainer-test-XXXXXX").string();
    // mkdtemp rewrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("Harness: cannot make a temporary folder");
    tempRoot = buf.data();
    AppPaths::SetPersistentDataPath(tempRoot + "/data");
    AppPaths::SetInternalFilesPath(tempRoot + "/files");
    ResetEverything();
    // Seeded last, so nothing drawn during the resets can shift the sequence a test sees.
    Random::InitState(options.seed);
}

Harness::~Harness() {
    // Runs while the paths still point into the temporary folder; the overrides and the folder go
    // afterwards.
    ResetEverything();
    AppPaths::ResetOverrides();
    std::error_code ec;
    // The error_code overload keeps a failed delete from throwing out of the destructor.
    std::filesystem::remove_all(tempRoot, ec);
    Log::SetEcho(true);
    Log::SetEnabled(true);
}

std::string Harness::DataPath() const {
    return AppPaths::PersistentDataPath();
}

void Harness::Step() {
    Frame::Run(options.frameTime);
}
void Harness::Step(float seconds) {
    Frame::Run(seconds);
}

void Harness::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Harness::StepSeconds(float seconds) {
    // The microsecond of slack stops a clock sum that lands a rounding error short from costing an
    // extra frame.
    double end = Time::UnscaledTime() + seconds - 1e-6;
    while (Time::UnscaledTime() < end) Step();
}

bool Harness::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    // The condition is tested before each step, so one that already holds costs no frame.
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Step();
    }
    return condition();
}

}  // namespace engine

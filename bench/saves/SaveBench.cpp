// save_bench: the cost of saving "player.dat" with its backup, and of saving a result file with
// its backup and (plain) without one. Prints save_player_us, save_result_us and save_result_plain_us (medians).
//   save_bench [RUNS] [FOLDER]   FOLDER defaults to /dev/shm where it exists, else the temp folder
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/BackedUpFile.h"
#include "engine/io/Files.h"
#include "game/results/ResultManager.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"

namespace {

double MedianMicroseconds(int runs, const std::function<void(int)>& step) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        step(i);
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path base = argc > 2                           ? fs::path(argv[2])
                    : fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm")
                                                       : fs::temp_directory_path();
    std::string templ = (base / "aimsave-XXXXXX").string();
    if (!mkdtemp(templ.data())) {
        std::perror("save_bench: cannot make a folder");
        return 1;
    }
    engine::Log::SetEnabled(false);
    engine::AppPaths::SetPersistentDataPath(templ + "/data");
    engine::AppPaths::SetInternalFilesPath(templ + "/internal");

    // A played-in record: the shipped defaults with a few hundred coins.
    Properties::instance = std::make_unique<Properties>(PropertiesFile::LoadDefaults());
    Properties::instance->coinCount = 300;
    PropertiesFile::SaveData();
    double player = MedianMicroseconds(runs, [](int i) {
        Properties::instance->coinCount = 300 + i;
        PropertiesFile::SaveData();
    });

    // A task with a long history: 500 results, one more per save.
    std::vector<Result> history(500);
    for (size_t i = 0; i < history.size(); ++i) history[i].score = float(1000 + i);
    ResultManager::AddResults("ranked_bench", history);
    Result one;
    one.score = 1234;
    double result = MedianMicroseconds(
        runs, [&](int) { ResultManager::AddResults("ranked_bench", std::span(&one, 1)); });
    // The same set written the same way without a backup: serialised, then replaced atomically.
    const ResultSet& set = *ResultManager::GetResultSet("ranked_bench");
    const std::string text = engine::ToJson(set);
    const std::string plainPath = templ + "/data/plain.res";
    double plain = MedianMicroseconds(
        runs, [&](int) { engine::Files::WriteAllText(plainPath, engine::ToJson(set)); });

    // The result file's own writer alone, its backup included.
    const std::string backedPath = templ + "/data/backed.res";
    double backed = MedianMicroseconds(runs, [&](int) {
        engine::BackedUpFile(backedPath)
            .Save(engine::ToJson(set), engine::JsonVersionCheck<ResultSet>());
    });

    std::printf("save_player_us=%.0f\n", player);
    std::printf("save_result_us=%.0f\n", result);
    std::printf("save_result_plain_us=%.0f\n", plain);
    std::printf("save_result_file_us=%.0f\n", backed);
    std::printf("folder=%s runs=%d result_bytes=%zu\n", base.c_str(), runs, text.size());
    fs::remove_all(templ, ec);
    return 0;
}

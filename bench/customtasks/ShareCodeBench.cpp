// share_code_bench: reading a share code into a record (what the import panel does before it
// registers the task) and writing a record's code (the share side), each timed over many runs.
//
// Output: share_import_us=<median> share_export_us=<median> (microseconds per code), then the
// old binary code's import for comparison.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "content/customtasks/CustomTask.h"
#include "content/customtasks/CustomTaskRecords.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "game/tasks/CustomParameterDataset.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskControllerBase.h"
#include "game/tasks/TaskDefinitionCollection.h"
#include "legacy/LegacyTaskDefinition.h"

namespace {

using Clock = std::chrono::steady_clock;

// Median of `runs` timings of `work`, in microseconds; each timing averages `batch` calls.
template <class Work>
double MedianMicros(int runs, int batch, Work&& work) {
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        auto start = Clock::now();
        for (int i = 0; i < batch; ++i) work();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                        batch);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main() {
    engine::Harness harness;
    LegacyTaskDefinition::Install();
    GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets());
    // A task with a player's name and a description of a few lines, on a task with many
    // parameters.
    auto controller = GameList::GetOfficialTaskController("VerticalBots");
    if (!controller) {
        std::fprintf(stderr, "share_code_bench: no ranked task VerticalBots\n");
        return 1;
    }
    auto record = CustomTaskRecords::Create(
        "Vertical bots – long turns",
        "Three platforms, slower bots that turn less often.\nGood for warming up before the "
        "ranked runs; try it with the endless toggle on.",
        "VerticalBots", controller->GetGameParameters().SerializeParameters());
    const std::string code = CustomTaskRecords::SerializeToString(*record);
    CustomTask old;
    old.gameName = "VerticalBots";
    old.taskName = "Old vertical";
    old.varFloat = {12, 50, 4, 3, -3, 6, 20};
    old.varVector = {{3, 6}, {1, 4}};
    const std::string oldCode = old.ToShareableString();

    size_t sink = 0;
    double importUs = MedianMicros(31, 200, [&] {
        auto r = CustomTaskRecords::DeserializeFromVersionedString(code);
        sink += r ? r->TaskName().size() : 0;
    });
    double exportUs = MedianMicros(
        31, 200, [&] { sink += CustomTaskRecords::SerializeToString(*record).size(); });
    double oldUs = MedianMicros(31, 200, [&] {
        CustomTask copy = *CustomTask::ImportFromCode(oldCode);
        auto r = CustomTaskRecords::ConvertFromOldDefinition(copy);
        sink += r ? r->TaskId().size() : 0;
    });
    std::printf("share_import_us=%.1f share_export_us=%.1f\n", importUs, exportUs);
    std::printf("old_code_import_us=%.1f code_chars=%zu (sink %zu)\n", oldUs, code.size(), sink);
    return 0;
}

// CustomTaskProfile: a player's profile with many custom tasks, for startup_bench --custom-tasks.
#pragma once

#include <string>

namespace startup_bench {

// Writes `count` custom-task files into `dataPath`/customTasks, spread over the ranked tasks,
// each with that task's own parameter blob, as the editor would save them. False when a file
// cannot be written.
bool WriteCustomTasks(const std::string& dataPath, int count);

}  // namespace startup_bench

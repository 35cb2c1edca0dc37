// TaskMultiBots: parameters, the spawn grid and the swaying bots.
#include "game/tasks/controllers/TaskMultiBots.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "game/targets/behaviours/BehaviourMovementSinStrafe.h"
#include "game/tasks/Description.h"
#include "game/tasks/controllers/MovingTargetKinds.h"

using engine::Vector2;
using engine::Vector3;

// Spreads swaying bots over a shuffled grid of points. Initialize lays out the grid from width and
// distanceRange, so custom settings have to be loaded first; OnTaskStart then spawns count bots.
// SpawnTarget takes the points in shuffled order and starts over at the end of the list. The sway
// values are not among the parameters and go from their fields into the target definition.
CustomParameterDataset TaskMultiBots::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomIntParameter>(Description::SpawnFieldWidth, width, engine::Vector2Int{1, 28});
    set.Add<CustomIntParameter>(Description::BotCount, count, engine::Vector2Int{1, 30});
    set.Add<CustomRangeParameter>(Description::SpawnFieldDepth, distanceRange, 0.1f,
                                  Vector2{1, 14});
    return set;
}

void TaskMultiBots::LoadCustomParameters(CustomParameterDataset& set) {
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) width = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) count = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) distanceRange = p->Value();
}

void TaskMultiBots::Initialize() {
    // A reversed or empty depth range still gives one row, and a width below 1 one column,
    // so a spawn always has a point to use.
    int columns = std::max(width, 1);
    // The + 1 counts both ends, so 8 to 11 gives 4 rows. Rounding can put the last row up to half
    // a unit past the far end: 8 to 10.6 also gives 4 rows, the last at 11. A reversed 11 to 8
    // gives -2, which is raised to 1.
    int rows = std::max(engine::Mathf::RoundToInt(distanceRange.y - distanceRange.x + 1), 1);
    std::vector<std::pair<float, Vector3>> keyed;
    keyed.reserve(size_t(columns) * size_t(rows));
    for (int i = 0; i < columns * rows; ++i) {
        // Here i / rows is the column and i % rows the row. With 10 columns and 4 rows from depth
        // 8, i = 13 is column 3, row 1: x = -4.5 + 3 = -1.5 and z = 8 + 1 = 9.
        Vector3 point{(1.0f - float(columns)) * 0.5f + float(i / rows), 1,
                      distanceRange.x + float(i % rows)};
        keyed.emplace_back(engine::Random::Value(), point);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Emptied first, so that a repeated Initialize replaces the points instead of adding to them.
    spawnPoints.clear();
    for (const auto& [key, point] : keyed) spawnPoints.push_back(point);
}

std::vector<TargetSpawnData> TaskMultiBots::GetTargetDefinition() {
    std::vector<TargetSpawnData> list;
    list.emplace_back(TargetShape::Bot, TargetParameters(1, 100, 1, false, false, false),
                      MovingTargetKinds::FlickBotSettings(),
                      BehaviourList(std::make_unique<BehaviourMovementSinStrafe::Settings>(
                                        strafeLoopTime, strafeRange),
                                    MovingTargetKinds::FlickBotScore()));
    return list;
}

void TaskMultiBots::OnTaskStart() {
    for (int i = 0; i < count; ++i) SpawnTarget();
}

void TaskMultiBots::SpawnTarget() {
    if (spawnPoints.empty()) return;  // Initialize has not run
    Vector3 point = spawnPoints[size_t(spawnPoint) % spawnPoints.size()];
    ++spawnPoint;
    SpawnTarget(0, point);
}

// TaskGrids: parameters, the shuffled grid and its cyclic use.
#include "game/tasks/controllers/TaskGrids.h"

#include <algorithm>
#include <utility>

#include "engine/core/Random.h"
#include "game/tasks/Description.h"
#include "game/tasks/controllers/StaticFlickTarget.h"

using engine::Vector2;
using engine::Vector3;

// Spawns targets on a fixed set of points in shuffled order. Initialize builds width times height
// points from the settings and shuffles them, so it has to run after LoadCustomParameters and
// before the first SpawnTarget. SpawnTarget walks the list with the running counter spawnPoint,
// and OnTaskStart uses it to put up the first count targets.
CustomParameterDataset TaskGrids::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomIntParameter>(Description::TargetSpawnWidth, width, engine::Vector2Int{1, 12});
    set.Add<CustomIntParameter>(Description::TargetSpawnHeight, height, engine::Vector2Int{1, 7});
    set.Add<CustomFloatParameter>(Description::TargetDistance, distance, 0.1f, Vector2{2, 14});
    set.Add<CustomIntParameter>(Description::TargetCount, count, engine::Vector2Int{1, 15});
    set.Add<CustomFloatParameter>(Description::SpaceBetweenTarget, spacing, 0.1f, Vector2{1, 5});
    return set;
}

void TaskGrids::LoadCustomParameters(CustomParameterDataset& set) {
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) width = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) height = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) distance = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) count = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) spacing = p->Value();
}

std::vector<TargetSpawnData> TaskGrids::GetTargetDefinition() {
    return StaticFlickTarget::Definition(1.0f, std::nullopt);
}

void TaskGrids::Initialize() {
    // Clamping each factor first keeps two negative sizes from multiplying to a positive total. A
    // height of 0 gives a total of 0, so the divisions by height below are not reached.
    int total = std::max(width, 0) * std::max(height, 0);
    spawnPoints.clear();
    spawnPoints.reserve(size_t(total));
    for (int i = 0; i < total; ++i) {
        // Points run up one column before the next begins. In a 5 by 3 grid with spacing 2 and
        // baseHeight 1, i = 7 gives c = 2 and r = 1, so x = (-2 + 2) * 2 = 0 and y = 1 + 2 = 3.
        int c = i / height;
        int r = i % height;
        spawnPoints.push_back({((1.0f - float(width)) * 0.5f + float(c)) * spacing,
                               baseHeight + spacing * float(r), distance});
    }
    // Shuffle: one uniform key per point, drawn in point order, then sort by key.
    std::vector<std::pair<float, Vector3>> keyed;
    keyed.reserve(spawnPoints.size());
    for (const Vector3& p : spawnPoints) keyed.emplace_back(engine::Random::Value(), p);
    // Only the key is compared; points with equal keys keep their grid order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) spawnPoints[i] = keyed[i].second;
    spawnPoint = 0;
}

void TaskGrids::OnTaskStart() {
    for (int i = 0; i < count; ++i) SpawnTarget();
}

void TaskGrids::SpawnTarget() {
    // An empty grid (no columns or rows) has nowhere to spawn.
    if (spawnPoints.empty()) return;
    // The same shuffled order repeats: with 15 points, a spawnPoint of 15 is back at index 0.
    Vector3 point = spawnPoints[size_t(spawnPoint) % spawnPoints.size()];
    ++spawnPoint;
    SpawnTarget(0, point);
}

// GameMode: the shared start, accuracy and custom-value step of the legacy game modes.
#include "legacy/GameMode.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "game/play/GameController.h"
#include "game/startup/Properties.h"
#include "game/targets/TargetLayers.h"
#include "game/targets/TargetReplayHooks.h"
#include "game/targets/behaviours/MovementRules.h"
#include "legacy/TargetPool.h"

// Supplies the legacy modes with their start sequence, bounded target counts, random placement
// helpers and replay registration. Start loads custom values before StartMode, because that step
// prepares and spawns from the fields those values replace.
float GameMode::GetAccuracy() const {
    GameController* gc = GameController::instance.Get();
    // The shot test also prevents a division by zero. With 3 hits in 4 shots the result is 75.
    if (!gc || gc->ShootCount <= 0) return 0;
    return float(gc->HitCount) * 100.0f / float(gc->ShootCount);
}

void GameMode::CheckAndSetCustomTrainingData() {
    if (GameController::customTask) SetCustomTrainingData();
}

void GameMode::Start() {
    CheckAndSetCustomTrainingData();
    StartMode();
}

TargetPool* GameMode::Pool() {
    return TargetPool::instance.Get();
}

void GameMode::Prepare(float count) const {
    TargetPool* pool = Pool();
    if (!pool) return;
    // The clamp turns a negative count into 0 and 300 into 256.
    int n = std::clamp(engine::Mathf::RoundToInt(count), 0, MaxTargets);
    pool->PrepareTarget(target, n);
}

int GameMode::SpawnCount(float count) {
    // Written as a negated comparison so that NaN gives 0 too, along with zero and negatives.
    if (!(count > 0)) return 0;
    // The limit is tested before the cast, as converting a float too large for int is undefined. A
    // count of 2.5 gives 3, matching a loop over i = 0, 1, 2.
    return count >= float(MaxTargets) ? MaxTargets : int(std::ceil(count));
}

float GameMode::R(engine::Vector2 range) {
    return engine::Random::Range(range.x, range.y);
}

float GameMode::HalfRange(float width) {
    return engine::Random::Range(-width / 2, width / 2);
}

float GameMode::SinDeg(float degrees) {
    return MovementRules::SinDeg(degrees);
}

float GameMode::CosDeg(float degrees) {
    return MovementRules::CosDeg(degrees);
}

bool GameMode::IsFree(engine::Vector3 center, float radius) {
    // One slot is enough, since only zero or non-zero overlaps matter.
    engine::Collider* found[1];
    return engine::Physics::OverlapSphereNonAlloc(center, radius, found,
                                                  TargetLayers::ShootableMask()) == 0;
}

void GameMode::Shuffle(std::vector<engine::Vector3>& points) {
    std::vector<float> keys(points.size());
    // Keys are drawn once up front so the comparison stays consistent during the sort; random
    // draws inside the comparator would break its ordering rules. Equal keys keep their original
    // order.
    for (float& k : keys) k = engine::Random::Value();
    std::vector<size_t> order(points.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<engine::Vector3> shuffled;
    shuffled.reserve(points.size());
    for (size_t i : order) shuffled.push_back(points[i]);
    points = std::move(shuffled);
}

void GameMode::PlaceRecorded(const engine::Prefab& prefab, engine::Vector3 position, bool record) {
    if (!prefab) return;  // the mode still plays without its extra objects
    engine::GameObject* placed = engine::Instantiate(prefab, position);
    // The instance test must precede enableReplay, which is read through it.
    if (placed && record && Properties::instance && Properties::instance->enableReplay &&
        TargetReplayHooks::registerObject)
        TargetReplayHooks::registerObject(*placed);
}

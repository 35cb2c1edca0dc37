// Helpers of the static-target flicking tasks.
#include "game/tasks/controllers/StaticFlickTarget.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/targets/TargetLayers.h"
#include "game/targets/TargetStaticObject.h"
#include "game/targets/behaviours/BehaviourScaleRandom.h"
#include "game/targets/behaviours/BehaviourScoreLinearReduction.h"

namespace {
// Degrees to radians as the tasks have always converted them.
constexpr float DegToRad = 0.017453292f;
}  // namespace

// Supplies the static flicking tasks with their sphere definition, random draws for placing it and
// a test for free space. Definition collects the behaviours first and then moves them into a
// one-entry list.
std::vector<TargetSpawnData> StaticFlickTarget::Definition(
    float baseScale, std::optional<engine::Vector2> sizeRange) {
    std::vector<std::unique_ptr<TargetBehaviourParameterBase>> behaviours;
    // Without a size range no scale behaviour is added, and the score behaviour is the only one in
    // the list.
    if (sizeRange)
        behaviours.push_back(std::make_unique<BehaviourScaleRandom::Settings>(*sizeRange));
    behaviours.push_back(
        std::make_unique<BehaviourScoreLinearReduction::Settings>(2000, 1000, 4.0f));
    std::vector<TargetSpawnData> list;
    list.emplace_back(TargetShape::Sphere, TargetParameters(1, 100, baseScale, false, false, false),
                      std::make_unique<TargetStaticObject::Settings>(1), std::move(behaviours));
    return list;
}

float StaticFlickTarget::RandomAcross(float width) {
    // A width of 10 draws from -5 to 5, so the field is centred on zero.
    return engine::Random::Range(-width / 2.0f, width / 2.0f);
}

float StaticFlickTarget::RandomIn(engine::Vector2 range) {
    return engine::Random::Range(range.x, range.y);
}

float StaticFlickTarget::RandomWholeAngle() {
    // The whole-number Range leaves out its upper end, so 360 is not drawn and 0 does not come up
    // twice as often as other angles. An angle of 90 becomes about 1.5708.
    return float(engine::Random::Range(0, 360)) * DegToRad;
}

bool StaticFlickTarget::IsFree(engine::Vector3 point, float radius, int bufferSize) {
    // Keeps at least one slot, and stops a negative size from turning into a huge size_t. Only
    // zero or non-zero matters for the answer, so a single slot is enough to find the point taken.
    std::vector<engine::Collider*> buffer(size_t(std::max(bufferSize, 1)));
    return engine::Physics::OverlapSphereNonAlloc(point, radius, buffer,
                                                  TargetLayers::ShootableMask()) == 0;
}

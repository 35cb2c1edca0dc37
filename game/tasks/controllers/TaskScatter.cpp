// TaskScatter: parameters, anchors and waves.
#include "game/tasks/controllers/TaskScatter.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "game/tasks/Description.h"
#include "game/tasks/controllers/StaticFlickTarget.h"

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

// Alternates between a single anchor target and a wave of targets scattered around the spot where
// it stood. SpawnTarget() drives this as a small state machine: a call either counts towards the
// end of the current wave or starts the next one. The scatter flag picks the kind, and anchorPos
// carries the place from one step to the next.
CustomParameterDataset TaskScatter::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>(Description::SpawnFieldWidth, range, 0.1f, Vector2{1, 28});
    set.Add<CustomFloatParameter>(Description::TargetDistance, distance, 0.1f, Vector2{2, 14});
    set.Add<CustomIntParameter>(Description::ScatterTargetCount, scatterCount,
                                engine::Vector2Int{2, 10});
    set.Add<CustomRangeParameter>(Description::TargetSize, sizeRange, 0.1f, Vector2{0.1f, 2},
                                  [](Vector2 v) { return LegacyConversion::DivideBy10(v); });
    set.Add<CustomRangeParameter>(Description::VerticalSpawnRange, heightRange, 0.1f,
                                  Vector2{2, 10});
    set.Add<CustomRangeParameter>(Description::ScatterRange, scatterRange, 0.1f, Vector2{2, 10});
    return set;
}

void TaskScatter::LoadCustomParameters(CustomParameterDataset& set) {
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) range = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) distance = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) scatterCount = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) sizeRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) heightRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) scatterRange = p->Value();
}

std::vector<TargetSpawnData> TaskScatter::GetTargetDefinition() {
    return StaticFlickTarget::Definition(1.0f, sizeRange);
}

void TaskScatter::OnTaskStart() {
    SpawnTarget();
}

void TaskScatter::SpawnTarget() {
    // On the first call both counters are 0, so 1 < 0 fails and an anchor appears. One call later
    // 1 < 1 fails and the wave starts. With a wave of 4, three calls return here and the fourth
    // brings a new anchor.
    if (++targetCount < generatedTargetCount) return;  // the wave is still standing
    targetCount = 0;
    if (!scatter) {
        anchorPos = {StaticFlickTarget::RandomAcross(range),
                     StaticFlickTarget::RandomIn(heightRange), distance};
        // Counted before spawning: the count of the new wave is in place before anything it
        // sets off can report back.
        generatedTargetCount = 1;
        scatter = true;
        SpawnTarget(0, anchorPos);
        return;
    }
    generatedTargetCount = scatterCount;
    scatter = false;
    float half = range / 2.0f;
    for (int i = 0; i < scatterCount; ++i) {
        Vector3 candidate;
        // Ten candidates are tested for overlap. The eleventh is taken untested, so a crowded
        // field still gets its full wave and the loop always ends.
        for (int trial = 1; trial <= OVERLAP_TRIAL_COUNT + 1; ++trial) {
            float d = StaticFlickTarget::RandomIn(scatterRange);
            float a = StaticFlickTarget::RandomWholeAngle();
            // Clamping keeps the wave in the field but can pull a target closer than
            // scatterRange.x. With range 14, an anchor at x = 6 and d = 3 at angle 0 give 9, cut
            // to 7.
            candidate = {Mathf::Clamp(anchorPos.x + d * std::cos(a), -half, half),
                         Mathf::Clamp(anchorPos.y + d * std::sin(a), heightRange.x, heightRange.y),
                         distance};
            // The trial number is tested first, so the last candidate skips IsFree. The check uses
            // the top of sizeRange, the largest size a target may get.
            if (trial == OVERLAP_TRIAL_COUNT + 1 ||
                StaticFlickTarget::IsFree(candidate, sizeRange.y, scatterCount))
                break;
        }
        SpawnTarget(0, candidate);
    }
}

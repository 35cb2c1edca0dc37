// Target kinds and score rules shared by the tracking and bot tasks.
#include "game/tasks/controllers/MovingTargetKinds.h"

#include "engine/math/Mathf.h"

// Creates the score and bot settings that tracking and bot tasks share. Each call returns a new
// object owned by the caller, so no two targets definitions share one through these helpers.
std::unique_ptr<BehaviourScoreTimeConstant::Settings> MovingTargetKinds::TimeConstantScore(
    bool overrideScoreOnDestroy, int scoreOnDestroy) {
    return std::make_unique<BehaviourScoreTimeConstant::Settings>(2500, overrideScoreOnDestroy,
                                                                  scoreOnDestroy);
}

std::unique_ptr<BehaviourScoreLinearReduction::Settings> MovingTargetKinds::SwitchingScore() {
    return std::make_unique<BehaviourScoreLinearReduction::Settings>(200, 140, 3.0f);
}

std::unique_ptr<TargetBotObject::Settings> MovingTargetKinds::FlickBotSettings() {
    return std::make_unique<TargetBotObject::Settings>(1, 4, 1.0f);
}

std::unique_ptr<BehaviourScoreLinearReduction::Settings> MovingTargetKinds::FlickBotScore() {
    return std::make_unique<BehaviourScoreLinearReduction::Settings>(500, 300, 16.0f);
}

int MovingTargetKinds::TrackingBotMinimumScore(int headMultiplier) {
    // Has to come before the division. A negative multiplier would also lift the minimum above the
    // starting 200: -1 would give (15 + 50) × 4 = 260.
    if (headMultiplier <= 0) headMultiplier = 1;
    // Single precision throughout, as the values 140 .. 194 were always computed.
    float value = (-15.0f / float(headMultiplier) + 50.0f) * 4.0f;
    // A multiplier of 4 gives (-3.75 + 50) × 4 = 185 exactly; 8 gives 192.5, which half-even
    // rounding turns into 192.
    return engine::Mathf::RoundToInt(value);
}

// The minimum equals 200 - 60 / m before rounding, so the drop shrinks as the multiplier grows: 60
// points for 1, 30 for 2.
std::unique_ptr<BehaviourScoreLinearReduction::Settings> MovingTargetKinds::TrackingBotScore(
    int headMultiplier) {
    return std::make_unique<BehaviourScoreLinearReduction::Settings>(
        200, TrackingBotMinimumScore(headMultiplier), 3.0f);
}

// TaskNarrowStrafe: parameters and the player-like bots of the lane.
#include "game/tasks/controllers/TaskNarrowStrafe.h"

#include "game/targets/TargetBotObject.h"
#include "game/targets/behaviours/BehaviourMovementInputStrafe.h"
#include "game/tasks/Description.h"
#include "game/tasks/controllers/MovingTargetKinds.h"
#include "game/tasks/controllers/StaticFlickTarget.h"

using engine::Vector2;

// Builds a task of bots that strafe, jump and crouch in a lane at one distance. Most settings are
// handed to the bot, movement and score settings in GetTargetDefinition, so custom values have to
// be loaded before it is called. The other two, distance and targetCount, are used when
// OnTaskStart spawns the bots. SpawnTarget chooses only the starting point; the movement behaviour
// takes over from there.
CustomParameterDataset TaskNarrowStrafe::GetGameParameters() const {
    using engine::Vector2Int;
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>(Description::TargetAcceleration, acceleration, 0.1f,
                                  Vector2{1, 50});
    set.Add<CustomFloatParameter>(Description::TargetDistance, distance, 0.1f, Vector2{1, 14});
    set.Add<CustomFloatParameter>(Description::TargetSpeed, speed, 0.1f, Vector2{0, 15});
    set.Add<CustomFloatParameter>(Description::FieldWidth, range, 0.1f, Vector2{1, 15});
    set.Add<CustomFloatParameter>(Description::JumpPower, jumpPower, 0.1f, Vector2{1, 10});
    set.Add<CustomIntParameter>(Description::JumpRate, jumpRate, Vector2Int{0, 100});
    set.Add<CustomIntParameter>(Description::CrouchRate, crouchRate, Vector2Int{0, 100});
    set.Add<CustomFloatParameter>(Description::CrouchedHeight, crouchSize, 0.1f, Vector2{0, 1},
                                  [](float v) { return LegacyConversion::DivideBy10By0857(v); });
    set.Add<CustomIntParameter>(Description::TargetCount, targetCount, Vector2Int{1, 10});
    set.Add<CustomIntParameter>(Description::HeadshotMultiplier, headShotMultiplier,
                                Vector2Int{0, 10});
    // DivideBy10 is called with a Vector2 here and with a float in other tasks, so the lambda's
    // parameter type settles which call is meant.
    set.Add<CustomRangeParameter>(Description::TurnTime, turnTimeRange, 0.1f, Vector2{0.1f, 20},
                                  [](Vector2 v) { return LegacyConversion::DivideBy10(v); });
    set.Add<CustomRangeParameter>(Description::CrouchLength, crouchTimeRange, 0.1f,
                                  Vector2{0.1f, 10},
                                  [](Vector2 v) { return LegacyConversion::DivideBy10(v); });
    set.Add<CustomFloatParameter>(Description::GravityModifier, gravityModifier, 0.1f,
                                  Vector2{0, 5});
    return set;
}

void TaskNarrowStrafe::LoadCustomParameters(CustomParameterDataset& set) {
    // The values come back without names, so these thirteen reads have to keep the order of the
    // Add calls. Five floats come first; exchanging two of them still compiles and would, say, put
    // the distance into speed. A null result leaves the field at its current value.
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) acceleration = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) distance = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) speed = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) range = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) jumpPower = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) jumpRate = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) crouchRate = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) crouchSize = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) targetCount = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) headShotMultiplier = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) turnTimeRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) crouchTimeRange = p->Value();
    // Comes last, as in GetGameParameters, although it belongs with the other movement values.
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) gravityModifier = p->Value();
}

std::vector<TargetSpawnData> TaskNarrowStrafe::GetTargetDefinition() {
    std::vector<TargetSpawnData> list;
    // The movement settings take a long run of plain numbers, so exchanging neighbours such as
    // jumpRate and crouchRate compiles unnoticed. The lane is the pair from -range to range: a
    // range of 6 makes it 12 wide. The pair is computed here, so a later change of range does not
    // alter it. headShotMultiplier goes to both the bot and its score, and the two have to stay
    // equal.
    list.emplace_back(
        TargetShape::Bot, TargetParameters(1, 100, 1, true, false, false),
        std::make_unique<TargetBotObject::Settings>(1, headShotMultiplier, crouchSize),
        BehaviourList(std::make_unique<BehaviourMovementInputStrafe::Settings>(
                          acceleration, speed, jumpPower, 3.0f, 0.5f, gravityModifier, jumpRate,
                          crouchRate, Vector2{-range, range}, turnTimeRange, crouchTimeRange),
                      MovingTargetKinds::TrackingBotScore(headShotMultiplier)));
    return list;
}

void TaskNarrowStrafe::OnTaskStart() {
    for (int i = 0; i < targetCount; ++i) SpawnTarget();
}

void TaskNarrowStrafe::SpawnTarget() {
    // No overlap test is made, so bots can start close together; they share the height 1 and the
    // same depth.
    SpawnTarget(0, {StaticFlickTarget::RandomAcross(range), 1, distance});
}

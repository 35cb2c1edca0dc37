// TaskTrackBots: parameters and placement of the strafing bots.
#include "game/tasks/controllers/TaskTrackBots.h"

#include "game/tasks/Description.h"
#include "game/tasks/controllers/StaticFlickTarget.h"
#include "game/tasks/controllers/TrackingBot.h"

using engine::Vector2;

// Offers the bot settings as an ordered parameter set, reads such a set back into the fields, and
// spawns the opening bots from a definition shared with other bot tasks. Writing and loading are
// tied together only by order: the first entry added is the first one read, so a parameter
// inserted or moved in one method must move in the other too.
CustomParameterDataset TaskTrackBots::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>(Description::SpawnFieldWidth, range, 0.1f, Vector2{1, 28});
    set.Add<CustomIntParameter>(Description::TargetHp, hp, engine::Vector2Int{1, 300});
    set.Add<CustomIntParameter>(Description::TargetCount, targetCount, engine::Vector2Int{1, 15});
    set.Add<CustomIntParameter>(Description::HeadshotMultiplier, headShotMultiplier,
                                engine::Vector2Int{1, 10});
    set.Add<CustomRangeParameter>(Description::TargetDistance, distanceRange, 0.1f, Vector2{2, 14});
    set.Add<CustomRangeParameter>(Description::TurnTime, turnTimeRange, 0.1f, Vector2{1, 10});
    set.Add<CustomRangeParameter>(Description::TargetSpeed, speedRange, 0.1f, Vector2{0, 10});
    return set;
}

void TaskTrackBots::LoadCustomParameters(CustomParameterDataset& set) {
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) range = p->Value();
    // hp, targetCount and headShotMultiplier are read through the same type, so a swap here would
    // still compile and silently exchange their values. A null result leaves the field as it was.
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) hp = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) targetCount = p->Value();
    if (auto* p = set.GetNextParameter<CustomIntParameter>()) headShotMultiplier = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) distanceRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) turnTimeRange = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) speedRange = p->Value();
}

std::vector<TargetSpawnData> TaskTrackBots::GetTargetDefinition() {
    // speedRange and turnTimeRange are both Vector2, so the compiler will not notice if they
    // change places.
    return TrackingBot::Definition(hp, headShotMultiplier, range, speedRange, turnTimeRange);
}

void TaskTrackBots::OnTaskStart() {
    for (int i = 0; i < targetCount; ++i) SpawnTarget();
}

void TaskTrackBots::SpawnTarget() {
    // The two-argument overload is reachable only through the header's using declaration, because
    // the override of SpawnTarget() would otherwise hide it. The height is fixed at 1.
    SpawnTarget(
        0, {StaticFlickTarget::RandomAcross(range), 1, StaticFlickTarget::RandomIn(distanceRange)});
}

// TaskFlickBots: parameters, the bot timer and placement.
#include "game/tasks/controllers/TaskFlickBots.h"

#include "game/targets/behaviours/BehaviourLifetimeConstant.h"
#include "game/tasks/Description.h"
#include "game/tasks/controllers/MovingTargetKinds.h"
#include "game/tasks/controllers/StaticFlickTarget.h"

using engine::Vector2;

// Runs a cycle of one bot and one pause, driven by a single timer. OnTaskStart shows the first
// bot; when a bot is destroyed, timer is set to waitTime, and OnUpdate counts it down and spawns
// the next. The lifetime behaviour in GetTargetDefinition is what moves the cycle on when a bot is
// not shot.
CustomParameterDataset TaskFlickBots::GetGameParameters() const {
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>(Description::SpawnFieldWidth, width, 0.1f, Vector2{1, 28});
    set.Add<CustomFloatParameter>(Description::VisibleTime, visibleTime, 0.1f, Vector2{0.3f, 2},
                                  [](float v) { return LegacyConversion::DivideBy10(v); });
    set.Add<CustomFloatParameter>(Description::TimeBetweenSpawn, waitTime, 0.1f, Vector2{0.1f, 2},
                                  [](float v) { return LegacyConversion::DivideBy10(v); });
    set.Add<CustomRangeParameter>(Description::TargetDistance, distanceRange, 0.1f, Vector2{2, 14});
    return set;
}

void TaskFlickBots::LoadCustomParameters(CustomParameterDataset& set) {
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) width = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) visibleTime = p->Value();
    if (auto* p = set.GetNextParameter<CustomFloatParameter>()) waitTime = p->Value();
    if (auto* p = set.GetNextParameter<CustomRangeParameter>()) distanceRange = p->Value();
}

std::vector<TargetSpawnData> TaskFlickBots::GetTargetDefinition() {
    std::vector<TargetSpawnData> list;
    list.emplace_back(
        TargetShape::Bot, TargetParameters(1, 100, 1, false, false, false),
        MovingTargetKinds::FlickBotSettings(),
        BehaviourList(std::make_unique<BehaviourLifetimeConstant::Settings>(visibleTime),
                      MovingTargetKinds::FlickBotScore()));
    return list;
}

void TaskFlickBots::OnTaskStart() {
    // At 0 the pause counts as over, so OnUpdate adds no second bot beside this first one.
    timer = 0;
    SpawnBot();
}

void TaskFlickBots::OnUpdate(float deltaTime) {
    // Compares the timer before and after this frame, so the spawn happens once, on the crossing
    // of zero. With waitTime 0.3 and frames of 0.125 s it goes 0.3, 0.175, 0.05, -0.075, and the
    // bot comes in the third frame. waitTime has to be above 0, or the first half of the test
    // never holds.
    if (timer > 0 && timer - deltaTime <= 0) SpawnBot();
    // Has to follow the test, which needs the old value.
    timer -= deltaTime;
}

void TaskFlickBots::SpawnBot() {
    SpawnTarget(
        0, {StaticFlickTarget::RandomAcross(width), 1, StaticFlickTarget::RandomIn(distanceRange)});
}

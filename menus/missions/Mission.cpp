// Mission: progress, completion, cloning and the process-wide event slots.
#include "menus/missions/Mission.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "game/startup/Properties.h"

// Holds the rules of a mission's life: loaded or cloned from a template, attached to the slot of
// its type, advanced when that slot is raised, and detached once found complete. The slots are
// shared by the whole process and call back into the mission through a captured `this`. Attaching
// and detaching therefore have to follow each object's lifetime, which the copy operations and the
// destructor take care of.
std::vector<ScriptableMission> Mission::missions;

namespace {
struct TemplateFile {
    std::vector<ScriptableMission> missions;
    AIM_FIELDS(TemplateFile, missions)
};
}  // namespace

// Declaring the copy operations suppresses the implicit moves, so std::move on a Mission copies
// too, and the `this` held by a slot keeps pointing at the object that attached.
Mission::Mission(const Mission& other)
    : missionDescription(other.missionDescription),
      progressCount(other.progressCount),
      reward(other.reward),
      progressType(other.progressType),
      completed(other.completed),
      currentProgress(other.currentProgress) {}

Mission& Mission::operator=(const Mission& other) {
    if (this == &other) return *this;
    // A reassigned mission keeps its own slot state; the slot follows the new type.
    bool wasSubbed = subbed;
    // Detaching has to come first: SubscribeEvent returns early while subbed is set, which would
    // leave the mission in the slot of its old type.
    UnsubscribeEvent();
    missionDescription = other.missionDescription;
    progressCount = other.progressCount;
    reward = other.reward;
    progressType = other.progressType;
    completed = other.completed;
    currentProgress = other.currentProgress;
    if (wasSubbed) SubscribeEvent();
    return *this;
}

Mission::~Mission() {
    UnsubscribeEvent();
}

bool Mission::LoadTemplates(const std::string& assetsFolder) {
    missions.clear();
    std::string root = assetsFolder.empty() ? engine::AppPaths::AssetsPath() : assetsFolder;
    try {
        TemplateFile file;
        engine::FromJson(
            engine::Files::ReadAllText(engine::AppPaths::Combine(root, "missions/Missions.json")),
            file);
        missions = std::move(file.missions);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        missions.clear();
        return false;
    }
}

std::array<CallbackList<>, Mission::MissionTypeCount>& Mission::Slots() {
    // Never destroyed: missions held by other statics detach from it during exit.
    static auto* slots = new std::array<CallbackList<>, MissionTypeCount>();
    return *slots;
}

CallbackList<>* Mission::SlotOf(MissionType type) {
    int index = int(type);
    // A type read from a file may be out of range: such a mission listens to nothing.
    if (index < 0 || index >= MissionTypeCount) return nullptr;
    return &Slots()[size_t(index)];
}

void Mission::TriggerMissionProgress(MissionType type) {
    if (CallbackList<>* slot = SlotOf(type)) slot->Raise();
}

size_t Mission::SubscriberCount(MissionType type) {
    CallbackList<>* slot = SlotOf(type);
    return slot ? slot->Count() : 0;
}

void Mission::SubscribeEvent() {
    if (subbed) return;
    CallbackList<>* slot = SlotOf(progressType);
    if (!slot) return;
    slotId = slot->Add([this] { AddProgress(); });
    // progressType is public and may change while attached, so the slot used is remembered for
    // UnsubscribeEvent to remove the handler from the right one.
    subbedType = progressType;
    subbed = true;
}

void Mission::UnsubscribeEvent() {
    if (!subbed) return;
    if (CallbackList<>* slot = SlotOf(subbedType)) slot->Remove(slotId);
    slotId = 0;
    subbed = false;
}

void Mission::AddProgress() {
    // With a goal of 3, progress goes 2, 3, 3. The inner max keeps the upper bound at 0 for a
    // negative goal, since std::clamp needs low <= high.
    currentProgress = std::clamp(currentProgress + 1, 0, std::max(progressCount, 0));
}

float Mission::ProgressRate() const {
    if (progressCount <= 0) return 0.0f;
    return float(currentProgress) / float(progressCount);
}

bool Mission::CheckFirstComplete() {
    // The test is for equality, so a mission with goal 0 and progress 0 completes at its first
    // check.
    if (currentProgress != progressCount || completed) return false;
    completed = true;
    if (Properties::instance) Properties::instance->totalMissionsCleared += 1;
    UnsubscribeEvent();
    return true;
}

// The JSON round trip carries the AIM_FIELDS members alone, so the clone starts out unattached.
Mission Mission::Clone() const {
    Mission copy;
    engine::FromJson(engine::ToJson(*this), copy);
    return copy;
}

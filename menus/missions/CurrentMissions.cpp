// CurrentMissions: mirror of the record's missions, kept attached and written back.
#include "menus/missions/CurrentMissions.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/startup/Properties.h"

namespace {
// Keeps live Mission objects in step with the JSON missions of the current save record. The entry
// points first call SyncFromRecord, which rebuilds the mirror if the record or its missions differ
// from what was last written. They then work on the live missions, and those that change them
// finish with WriteBack. All of this shares the one Mirror, whose lastWritten copy is how outside
// changes are noticed.
struct Mirror {
    const Properties* record = nullptr;
    std::vector<StoredJson> lastWritten;
    std::vector<std::unique_ptr<Mission>> missions;
};

Mirror& State() {
    static Mirror mirror;
    return mirror;
}

std::vector<StoredJson> ToStored(const std::vector<std::unique_ptr<Mission>>& missions) {
    std::vector<StoredJson> out;
    out.reserve(missions.size());
    for (const auto& m : missions) out.push_back(StoredJson{engine::ToJson(*m)});
    return out;
}
}  // namespace

void CurrentMissions::Install() {
    GameHooks& hooks = GameHooks::Get();
    hooks.triggerMissionProgress = [](MissionType type) { TriggerMissionProgress(type); };
    hooks.checkAllMission = [] { return CheckAllMission(); };
    hooks.newMission = [] { DrawNewMissions(); };
    hooks.reSubAllMission = [] { ReSubAllMission(); };
}

void CurrentMissions::SyncFromRecord() {
    Mirror& s = State();
    Properties* record = Properties::instance.get();
    // With the same record and the same JSON as last written, the live missions stay, and with
    // them their slot attachments and the pointers given out by Get.
    if (record == s.record && (!record || record->currentMissions == s.lastWritten)) return;
    s.missions.clear();  // each detaches itself
    s.record = record;
    s.lastWritten.clear();
    if (!record) return;
    for (const StoredJson& stored : record->currentMissions) {
        auto mission = std::make_unique<Mission>();
        try {
            engine::FromJson(stored.text, *mission);
        } catch (const std::exception& e) {
            // An unreadable entry is dropped: the record then holds the wrong number of
            // missions, which makes the title screen draw three new ones.
            engine::Log::Warning(std::string("mission entry unreadable: ") + e.what());
            continue;
        }
        mission->SubscribeEvent();
        s.missions.push_back(std::move(mission));
    }
    // Stores the rebuilt list, without any dropped entries, in both the record and lastWritten.
    // Otherwise the two would differ and the next call would rebuild again.
    WriteBack();
}

void CurrentMissions::WriteBack() {
    Mirror& s = State();
    // Does nothing if the record was replaced since the last sync, so one record's missions are
    // not written into another.
    if (!s.record || s.record != Properties::instance.get()) return;
    s.lastWritten = ToStored(s.missions);
    Properties::instance->currentMissions = s.lastWritten;
}

// The pointers hold until the mirror is next rebuilt, by SetMissions or by a sync that finds a
// change, so fetch them again instead of keeping them.
std::vector<Mission*> CurrentMissions::Get() {
    SyncFromRecord();
    std::vector<Mission*> out;
    for (auto& m : State().missions) out.push_back(m.get());
    return out;
}

void CurrentMissions::SetMissions(const std::vector<Mission>& missions) {
    SyncFromRecord();
    Mirror& s = State();
    s.missions.clear();
    if (!s.record) return;
    for (const Mission& m : missions) {
        auto mission = std::make_unique<Mission>(m);
        // The mission is attached at its final heap address, because the slot's handler captures
        // `this`; growing the vector moves just the unique_ptr.
        mission->SubscribeEvent();
        s.missions.push_back(std::move(mission));
    }
    WriteBack();
}

void CurrentMissions::DrawNewMissions() {
    std::vector<std::pair<float, size_t>> keyed;
    for (size_t i = 0; i < Mission::missions.size(); ++i)
        keyed.emplace_back(engine::Random::Value(), i);
    // Sorting random keys shuffles the template indices, so taking the first three cannot pick one
    // template twice. Equal keys keep template order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Mission> drawn;
    for (size_t i = 0; i < keyed.size() && int(drawn.size()) < MissionCount; ++i)
        drawn.push_back(Mission::missions[keyed[i].second].Clone());
    if (int(drawn.size()) < MissionCount)
        engine::Log::Warning("fewer than three mission templates: missions renew on every check");
    SetMissions(drawn);
}

void CurrentMissions::ReSubAllMission() {
    SyncFromRecord();
    // This also re-attaches completed missions, which does no harm: AddProgress stops at the goal
    // and the completed flag prevents a second reward.
    for (auto& m : State().missions) m->SubscribeEvent();
}

void CurrentMissions::TriggerMissionProgress(MissionType type) {
    // Syncing first attaches the current record's missions, so that they are the ones the slot
    // advances.
    SyncFromRecord();
    Mission::TriggerMissionProgress(type);
    WriteBack();
}

int CurrentMissions::CheckAllMission() {
    SyncFromRecord();
    int sum = 0;
    for (auto& m : State().missions)
        if (m->CheckFirstComplete()) sum += m->reward;
    WriteBack();
    return sum;
}

int CurrentMissions::CountNotCompleted() {
    int count = 0;
    for (Mission* m : Get())
        if (!m->completed) ++count;
    return count;
}

void CurrentMissions::ResetForTests() {
    Mirror& s = State();
    s.missions.clear();
    s.record = nullptr;
    s.lastWritten.clear();
}

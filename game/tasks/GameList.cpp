// GameList: the task catalogue and the id classification.
#include "game/tasks/GameList.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/results/RankCalculator.h"
#include "game/tasks/TaskControllerBase.h"

// Holds the process-wide task catalogue and sorts task ids into kinds by their leading characters.
// InitializeList empties it and refills it from the definitions, then from the custom and online
// loaders where these are set; until then lookups find nothing. Ids are checked for form before
// custom or online tasks enter, both at loading and when added later. Task lookups return shared
// pointers that outlive a removal, whereas controller and border lookups return raw pointers into
// the catalogue, which must not be kept across a refill.
std::function<std::vector<std::shared_ptr<TaskBase>>()> GameList::LoadOnlineOfficialTasks;
std::function<std::shared_ptr<const GameParameters>(std::string_view)>
    GameList::GetLegacyTaskParameters;

namespace {

// A map that lists its entries in registration order, where an entry added after a removal
// takes the removed entry's place (the most recently freed place first), and replacing an
// entry keeps its place.
template <class T>
class RegistrationOrderMap {
public:
    // The search for an existing id comes first, so an id never occupies two slots. With A, B, C
    // stored and A then C removed, adding D fills C's slot and E fills A's, which lists as E, B,
    // D.
    void Set(const std::string& id, T value) {
        for (auto& slot : slots)
            if (slot && slot->first == id) {
                slot->second = std::move(value);
                return;
            }
        if (!freeSlots.empty()) {
            size_t at = freeSlots.back();
            freeSlots.pop_back();
            slots[at].emplace(id, std::move(value));
        } else {
            slots.emplace_back(std::in_place, id, std::move(value));
        }
    }
    // The pointer refers into `slots`, so a Set that grows the vector, a Remove of that entry or a
    // Clear invalidates it.
    const T* Find(std::string_view id) const {
        for (const auto& slot : slots)
            if (slot && slot->first == id) return &slot->second;
        return nullptr;
    }
    bool Remove(std::string_view id) {
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i] && slots[i]->first == id) {
                // The slot is emptied, not erased: erasing would shift later entries and make the
                // indexes in `freeSlots` wrong.
                slots[i].reset();
                freeSlots.push_back(i);
                return true;
            }
        return false;
    }
    std::vector<T> Values() const {
        std::vector<T> out;
        for (const auto& slot : slots)
            if (slot) out.push_back(slot->second);
        return out;
    }
    void Clear() {
        slots.clear();
        // Has to go together with `slots`, or the next Set would index into an empty vector.
        freeSlots.clear();
    }

private:
    std::vector<std::optional<std::pair<std::string, T>>> slots;
    std::vector<size_t> freeSlots;
};

// The first three per-task maps filled from definitions (controllers, ranked tasks, borders) share
// the metadata name as key; custom and online tasks are keyed by their task id.
struct Catalogue {
    TaskDefinitionCollection taskControllerDatabase;
    RegistrationOrderMap<std::shared_ptr<const TaskControllerBase>> officialTaskControllers;
    RegistrationOrderMap<std::shared_ptr<TaskOfficialRanked>> rankedTasks;
    RegistrationOrderMap<std::shared_ptr<TaskOfficialCustom>> customTasks;
    RegistrationOrderMap<std::shared_ptr<TaskBase>> onlineOfficialCustomTasks;
    RegistrationOrderMap<std::vector<int>> rankBorderScore;
};

// Never destroyed: tasks unsubscribe from the localisation system as they go, and at exit that
// system may already be gone.
Catalogue& Get() {
    // Built on the first call, so it is ready whichever static initialiser asks first.
    static Catalogue* catalogue = new Catalogue;
    return *catalogue;
}

bool StartsWith(std::string_view id, std::string_view prefix) {
    return id.starts_with(prefix);
}

// Lower-case a to f is refused, unlike with std::isxdigit.
bool IsUpperHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}
bool IsBackendIdChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
           c == '_';
}

}  // namespace

void GameList::Clear() {
    Catalogue& c = Get();
    c.taskControllerDatabase = {};
    c.officialTaskControllers.Clear();
    c.rankedTasks.Clear();
    c.customTasks.Clear();
    c.onlineOfficialCustomTasks.Clear();
    c.rankBorderScore.Clear();
}

// `collection` must not be the reference that TaskControllerDatabase returns, because Clear
// empties that object before it is copied.
void GameList::InitializeList(const TaskDefinitionCollection& collection) {
    Clear();
    Catalogue& c = Get();
    c.taskControllerDatabase = collection;
    for (const auto& definition : collection.GetAllDefinitions()) {
        const auto& meta = definition.metadata;
        if (!meta) continue;
        c.rankedTasks.Set(meta->name, std::make_shared<TaskOfficialRanked>(meta, definition.genre));
        // The catalogue keeps its own clone, and a definition without a controller still gets its
        // ranked task and borders.
        if (meta->controller) c.officialTaskControllers.Set(meta->name, meta->controller->Clone());
        c.rankBorderScore.Set(meta->name, meta->borderScore);
    }
    // Ranked tasks first: a custom task takes its full-auto flag from its base task.
    if (TaskMetaDataOfficialCustom::LoadAllFromFile) {
        for (auto& record : TaskMetaDataOfficialCustom::LoadAllFromFile())
            if (record && IsWellFormedCustomTaskId(record->TaskId()))
                c.customTasks.Set(record->TaskId(), std::make_shared<TaskOfficialCustom>(record));
    }
    // The loader is optional; calling an empty std::function would throw.
    if (LoadOnlineOfficialTasks) {
        for (auto& task : LoadOnlineOfficialTasks())
            if (task && IsWellFormedOnlineTaskId(task->TaskId()))
                c.onlineOfficialCustomTasks.Set(task->TaskId(), task);
    }
}

const TaskDefinitionCollection& GameList::TaskControllerDatabase() {
    return Get().taskControllerDatabase;
}

std::vector<std::shared_ptr<TaskOfficialRanked>> GameList::GetRankedTasks() {
    return Get().rankedTasks.Values();
}

std::vector<std::shared_ptr<TaskOfficialCustom>> GameList::GetCustomTasks() {
    return Get().customTasks.Values();
}

std::shared_ptr<TaskOfficialRanked> GameList::GetRankedTask(std::string_view id) {
    const auto* t = Get().rankedTasks.Find(id);
    return t ? *t : nullptr;
}

std::shared_ptr<TaskOfficialCustom> GameList::GetCustomTask(std::string_view id) {
    const auto* t = Get().customTasks.Find(id);
    return t ? *t : nullptr;
}

// The prefix alone picks the map and there is no fallback: an id with the custom prefix is never
// looked up among the ranked tasks.
std::shared_ptr<TaskBase> GameList::GetTask(std::string_view id) {
    if (StartsWith(id, TaskIdHeaderCustomOfficial)) return GetCustomTask(id);
    if (!StartsWith(id, TaskIdHeaderOnlineOfficial)) return GetRankedTask(id);
    const auto* t = Get().onlineOfficialCustomTasks.Find(id);
    return t ? *t : nullptr;
}

// The catalogue keeps ownership; null when the id has no controller.
const TaskControllerBase* GameList::GetOfficialTaskControllerReadOnly(std::string_view id) {
    const auto* c = Get().officialTaskControllers.Find(id);
    return c ? c->get() : nullptr;
}

// Each call makes a new clone owned by the caller, so changing it leaves the stored controller as
// it was.
std::unique_ptr<TaskControllerBase> GameList::GetOfficialTaskController(std::string_view id) {
    const TaskControllerBase* stored = GetOfficialTaskControllerReadOnly(id);
    return stored ? stored->Clone() : nullptr;
}

// An id already present is replaced in its place in the list, while holders of the earlier task
// keep that object. A refused record is neither listed nor saved.
std::shared_ptr<TaskOfficialCustom> GameList::AddCustomTask(
    std::shared_ptr<const TaskMetaDataOfficialCustom> record) {
    if (!record || !IsWellFormedCustomTaskId(record->TaskId())) return nullptr;
    auto task = std::make_shared<TaskOfficialCustom>(record);
    Get().customTasks.Set(record->TaskId(), task);
    if (TaskMetaDataOfficialCustom::SaveAsFile) TaskMetaDataOfficialCustom::SaveAsFile(*record);
    return task;
}

void GameList::DeleteCustomTask(std::string_view id) {
    // This shared pointer keeps the task, and so its metadata, alive for RemoveFile after the
    // catalogue has dropped its entry.
    auto task = GetCustomTask(id);
    if (!task) return;
    Get().customTasks.Remove(id);
    if (TaskMetaDataOfficialCustom::RemoveFile)
        TaskMetaDataOfficialCustom::RemoveFile(*task->CustomMetadata);
}

std::shared_ptr<TaskBase> GameList::CacheDownloadedOnlineOfficialTask(
    std::shared_ptr<TaskBase> task) {
    if (!task || !IsWellFormedOnlineTaskId(task->TaskId())) return nullptr;
    Get().onlineOfficialCustomTasks.Set(task->TaskId(), task);
    return task;
}

bool GameList::IsOnlineOfficialTaskCached(std::string_view taskId,
                                          std::shared_ptr<TaskBase>* task) {
    const auto* t = Get().onlineOfficialCustomTasks.Find(taskId);
    // The optional output is set to null on a miss, so no earlier value lingers in it.
    if (task) *task = t ? *t : nullptr;
    return t != nullptr;
}

const std::vector<int>* GameList::GetRankBorderScore(std::string_view id) {
    return Get().rankBorderScore.Find(id);
}

// With borders 100, 200, 300, 400, a score of 250 gives band 1 and (250 - 200) / (300 - 200) =
// 0.5. A score of 50 gives band 0, measured from zero and not from 100: 50 / 200 = 0.25. A score
// of 450 stays in band 2 with the fraction clamped to 1.
float GameList::CalculateRankScore(std::string_view id, int score) {
    const std::vector<int>* borders = GetRankBorderScore(id);
    if (!borders || borders->size() < 2) return 0.0f;
    const std::vector<int>& b = *borders;
    const int n = int(b.size());
    // The band: the last border b1..b(n-2) at or below the score, scanning from b1 and
    // stopping at the first border above it. b0 is never a lower bound.
    int k = 0;
    // Stopping at n - 2 keeps b[k + 1] inside the list; with two borders the loop does not run and
    // k stays 0.
    for (int i = 1; i <= n - 2; ++i) {
        if (b[size_t(i)] > score) break;
        k = i;
    }
    float low = k > 0 ? float(b[size_t(k)]) : 0.0f;
    float high = float(b[size_t(k + 1)]);
    // Equal borders would divide by zero, for example when the last two are both 300 and the score
    // is 350.
    float lerp = low == high ? 0.0f : engine::Mathf::Clamp01((float(score) - low) / (high - low));
    return RankCalculator::GetRankScore(k, lerp);
}

// A prefixed id gets its type even if no such task is loaded; only Official depends on the
// catalogue.
GameList::TaskType GameList::GetTaskType(std::string_view id) {
    if (StartsWith(id, TaskIdHeaderCustomOfficial)) return TaskType::LocalOfficial;
    if (StartsWith(id, TaskIdHeaderOnlineOfficial)) return TaskType::OnlineOfficial;
    if (GetRankedTask(id)) return TaskType::Official;
    return TaskType::Invalid;
}

// Drops the first four characters without checking what they are; an id of four or fewer gives an
// empty string.
std::string GameList::ExtractOnlineId(std::string_view onlineTaskId) {
    return onlineTaskId.size() > 4 ? std::string(onlineTaskId.substr(4)) : std::string();
}

bool GameList::IsWellFormedCustomTaskId(std::string_view id) {
    // The length is checked before begin() + 4 is formed; a valid id has exactly 68 characters.
    if (!StartsWith(id, TaskIdHeaderCustomOfficial) || id.size() != 4 + 64) return false;
    return std::all_of(id.begin() + 4, id.end(), IsUpperHex);
}

bool GameList::IsWellFormedOnlineTaskId(std::string_view id) {
    // Leaves 1 to 128 characters after the four-character prefix.
    if (!StartsWith(id, TaskIdHeaderOnlineOfficial) || id.size() < 5 || id.size() > 4 + 128)
        return false;
    return std::all_of(id.begin() + 4, id.end(), IsBackendIdChar);
}

// The length test comes first, which lets this and the helpers below index the first four
// characters. "loc_7" passes as local, official and custom at once, since each helper looks at its
// own position.
bool GameList::MeetsProtocol(std::string_view id) {
    return id.size() >= 5 && id[3] == '_';
}
bool GameList::IsLocalTask(std::string_view id) {
    return MeetsProtocol(id) && id[0] == 'l';
}
bool GameList::IsOnlineTask(std::string_view id) {
    return MeetsProtocol(id) && id[0] == 'o';
}
// Here 'o' is tested in the second position; in the first position the same letter means online.
bool GameList::IsOfficialCustomTask(std::string_view id) {
    return MeetsProtocol(id) && id[1] == 'o';
}
bool GameList::IsCustomTask(std::string_view id) {
    return MeetsProtocol(id) && id[2] == 'c';
}

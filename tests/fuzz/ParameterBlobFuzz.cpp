// Fuzzes the parameter blob reader as a custom task from a code, a download or an old record
// reaches it: the first byte picks the ranked task, the rest is the blob. Every value read is
// finite and inside its range, reading what was written gives the same bytes again, and the
// controller takes the values (through its set and through a record, as a task start does).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "engine/io/Base64.h"
#include "game/tasks/CustomParameterDataset.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskControllerBase.h"
#include "game/tasks/TaskDefinitionCollection.h"
#include "game/tasks/TaskMetaDataOfficialCustom.h"
#include "game/tasks/TaskOfficialCustom.h"
#include "game/tasks/TaskOfficialRanked.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

bool Inside(float v, engine::Vector2 range) {
    return std::isfinite(v) && v >= range.x && v <= range.y;
}
bool Inside(int32_t v, engine::Vector2Int range) {
    return v >= range.x && v <= range.y;
}

// Each parameter is finite and inside its range where `complete` (its bytes were all there);
// a parameter left at its default is only required to be finite.
void CheckValues(const CustomParameterDataset& set, bool complete) {
    for (const auto& p : set.GetAllParameters()) {
        if (auto* f = dynamic_cast<const CustomFloatParameter*>(p.get())) {
            if (!std::isfinite(f->Value()) || (complete && !Inside(f->Value(), f->Range())))
                std::abort();
        } else if (auto* i = dynamic_cast<const CustomIntParameter*>(p.get())) {
            if (complete && !Inside(i->Value(), i->Range())) std::abort();
        } else if (auto* r = dynamic_cast<const CustomRangeParameter*>(p.get())) {
            engine::Vector2 v = r->Value();
            if (!std::isfinite(v.x) || !std::isfinite(v.y)) std::abort();
            if (complete && (!Inside(v.x, r->Range()) || !Inside(v.y, r->Range()))) std::abort();
        } else if (auto* ir = dynamic_cast<const CustomIntRangeParameter*>(p.get())) {
            engine::Vector2Int v = ir->Value();
            if (complete && (!Inside(v.x, ir->Range()) || !Inside(v.y, ir->Range()))) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<std::shared_ptr<TaskOfficialRanked>> tasks = [] {
        fuzz::TempFolder::Get();
        GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets());
        return GameList::GetRankedTasks();
    }();
    if (size == 0 || tasks.empty()) return 0;
    const std::string id = tasks[data[0] % tasks.size()]->TaskId();
    std::span<const uint8_t> blob(data + 1, size - 1);
    auto controller = GameList::GetOfficialTaskController(id);
    if (!controller) std::abort();

    CustomParameterDataset set = controller->GetGameParameters();
    const size_t full = set.SerializeParameters().size();
    set.DeserializeParameters(blob);
    CheckValues(set, blob.size() >= full);
    // What is written reads back as itself.
    const std::vector<uint8_t> written = set.SerializeParameters();
    if (written.size() != full) std::abort();
    CustomParameterDataset again = controller->GetGameParameters();
    again.DeserializeParameters(written);
    if (again.SerializeParameters() != written) std::abort();

    controller->LoadCustomParameters(set);
    CheckValues(controller->GetGameParameters(), blob.size() >= full);

    // The same blob stored in a record, as a share code or a download carries it.
    TaskMetaDataOfficialCustom record("fuzz", "", id, "loc_" + std::string(64, 'F'),
                                      engine::Base64::Encode(blob));
    auto played = TaskOfficialCustom::ControllerFor(record);
    if (!played) std::abort();
    CheckValues(played->GetGameParameters(), blob.size() >= full);
    return 0;
}

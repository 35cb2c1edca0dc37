// CustomTaskRecords: ids, ".oct" files, "tmdoc_" codes and the conversion of old records.
#include "content/customtasks/CustomTaskRecords.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "content/customtasks/CustomTask.h"
#include "content/customtasks/LegacyDescriptorNames.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Base64.h"
#include "engine/io/DateTime.h"
#include "engine/io/FileNames.h"
#include "engine/io/Hash.h"
#include "engine/io/Utf8.h"
#include "engine/l10n/Format.h"
#include "engine/math/Mathf.h"
#include "framework/storage/CompressedSerializer.h"
#include "framework/storage/FileManagement.h"
#include "game/results/ResultManager.h"
#include "game/tasks/CustomParameterDataset.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskControllerBase.h"

namespace {

using RecordPtr = CustomTaskRecords::RecordPtr;

// Creates custom-task records, stores them as files and reads them back from files, current codes
// and old binary codes. Both Deserialize overloads end in Usable, which logs and drops a record
// that IsUsableRecord refuses. An old code goes from DeserializeFromVersionedString through
// CustomTask::ImportFromCode to ConvertFromOldDefinition, which matches old values to current
// parameters by name and builds the record with Create. Records are handed out as shared pointers
// to const, and null means that no usable one came out. Install must run before the hooks it sets
// are used.
RecordPtr Usable(std::optional<TaskMetaDataOfficialCustom> record) {
    if (!record) return nullptr;
    std::string why;
    if (!CustomTaskRecords::IsUsableRecord(*record, &why)) {
        engine::Log::Error("custom task record refused: " + why);
        return nullptr;
    }
    return std::make_shared<const TaskMetaDataOfficialCustom>(std::move(*record));
}

// The old value named like the parameter, converted by the parameter's own rule. A value that
// is not finite keeps the parameter's default; a converted one is clamped to the range.
void ApplyOldValue(CustomParameter& parameter, const std::map<std::string, float>& floats,
                   const std::map<std::string, engine::Vector2>& vectors) {
    // One key is looked up in both maps, and the parameter's type decides which result counts:
    // ranges take a vector, single values a float. Without an entry of that kind the default
    // stays.
    const std::string& key = parameter.DescriptionKey();
    auto f = floats.find(key);
    auto v = vectors.find(key);
    if (auto* p = dynamic_cast<CustomRangeParameter*>(&parameter)) {
        if (v == vectors.end()) return;
        engine::Vector2 value = p->LegacyConversion()(v->second);
        // Tested after the conversion, so a finite old value that converts to infinity or NaN is
        // caught too.
        if (!std::isfinite(value.x) || !std::isfinite(value.y)) return;
        p->SetValue(value);
    } else if (auto* p = dynamic_cast<CustomIntRangeParameter*>(&parameter)) {
        // Both ends must be finite before the pair is converted; one bad end keeps the whole
        // default range.
        if (v == vectors.end() || !std::isfinite(v->second.x) || !std::isfinite(v->second.y))
            return;
        p->SetValue(p->LegacyConversion()(v->second));
    } else if (auto* p = dynamic_cast<CustomFloatParameter*>(&parameter)) {
        if (f == floats.end()) return;
        float value = p->LegacyConversion()(f->second);
        if (!std::isfinite(value)) return;
        p->SetValue(value);
    } else if (auto* p = dynamic_cast<CustomIntParameter*>(&parameter)) {
        // Tested before rounding, because an int can no longer show that its source was NaN or
        // infinite.
        if (f == floats.end() || !std::isfinite(f->second)) return;
        // The old value reaches the conversion as a whole number, halves to the even one.
        float whole = float(engine::Mathf::RoundToInt(f->second));
        // An old 2.5 arrives here as 2 and an old 3.5 as 4.
        p->SetValue(p->LegacyConversion()(whole));
    } else {
        return;
    }
    // Reached only after a value was set; the early returns leave a default as it is.
    parameter.ClampToRange();
}

}  // namespace

RecordPtr CustomTaskRecords::Create(std::string taskName, std::string description,
                                    std::string originalTaskId, std::span<const uint8_t> parameters,
                                    std::string_view taskId) {
    // Blank means empty or made up of white space only: the range from '\t' to '\r' covers tab,
    // line feed, vertical tab, form feed and carriage return. A single other character keeps the
    // given id, which is then used untrimmed.
    bool blank = true;
    for (char c : taskId)
        if (!(c == ' ' || (c >= '\t' && c <= '\r'))) blank = false;
    // The prefix is added in both cases, so callers pass a bare id; one that already had it would
    // carry it twice.
    std::string id = std::string(GameList::TaskIdHeaderCustomOfficial) +
                     (blank ? NewIdentifier() : std::string(taskId));
    return std::make_shared<const TaskMetaDataOfficialCustom>(
        std::move(taskName), std::move(description), std::move(originalTaskId), std::move(id),
        engine::Base64::Encode(parameters));
}

std::string CustomTaskRecords::NewIdentifier() {
    // The local time in the invariant general form, then a random number: two ids made in the
    // same second differ by the random part.
    engine::CivilTime t = engine::DateTime::Now().ToCivilLocal();
    char when[64];
    // Month first, fields padded with zeros: 19 characters for a four-digit year, well within the
    // buffer, and snprintf cuts a longer text instead of running over.
    std::snprintf(when, sizeof when, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year,
                  t.hour, t.minute, t.second);
    // Hashing gives 64 digits whatever the length of the joined text, which is the length the id
    // check asks for after the prefix.
    return GetSHA256(std::string(when) + engine::Format("{0}", engine::Random::Value()));
}

std::string CustomTaskRecords::GetSHA256(std::string_view data) {
    auto digest =
        engine::Hash::Sha256(std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
    return engine::Hash::ToHex(digest, true);
}

std::string CustomTaskRecords::FileName(const Record& record) {
    // The name depends on the id alone, so saving a record again replaces its earlier file, and
    // RemoveFile finds it without a search.
    return record.TaskId() + "." + ExtensionOfficialCustom;
}

std::string CustomTaskRecords::FilePath(const Record& record) {
    return engine::AppPaths::Combine(engine::AppPaths::PersistentDataPath(), FolderOfficialCustom,
                                     FileName(record));
}

void CustomTaskRecords::SaveAsFile(const Record& record) {
    FileManagement::SaveAsFile(FolderOfficialCustom, FileName(record),
                               CompressedSerializer::Serialize(record));
}

bool CustomTaskRecords::RemoveFile(const Record& record) {
    return FileManagement::DeleteFile(FolderOfficialCustom, FileName(record));
}

bool CustomTaskRecords::FileNamePatternMatch(std::string_view fileName) {
    std::string_view ext = ".oct";
    // The size is tested first: for a three-character name the subtraction would wrap to a huge
    // offset and substr would throw. The comparison is case-sensitive.
    return fileName.size() >= ext.size() && fileName.substr(fileName.size() - ext.size()) == ext;
}

std::vector<RecordPtr> CustomTaskRecords::LoadAllFromFile() {
    auto loaded = FileManagement::LoadAllFromFile(
        FolderOfficialCustom,
        std::string(FilenameHeaderOfficialCustom) + "*." + ExtensionOfficialCustom,
        [](const std::vector<uint8_t>& bytes, const engine::FileInfo& info) -> RecordPtr {
            // A second check after the folder pattern; a name that fails it is passed over without
            // a log entry.
            if (!FileNamePatternMatch(info.name)) return nullptr;
            RecordPtr record = Deserialize(std::span<const uint8_t>(bytes));
            // Deleting a task removes the file its id names: a record under another name would
            // come back at every start.
            if (record && FileName(*record) != info.name) {
                engine::Log::Error("custom task file " + info.name + " holds task " +
                                   record->TaskId() + "; skipped");
                return nullptr;
            }
            // Usable does not know which file it is working on, so the name is logged here,
            // whether decoding or the record check failed.
            if (!record) engine::Log::Error("custom task file " + info.name + " skipped");
            return record;
        });
    std::vector<RecordPtr> records;
    // Refused files can leave null entries; they are dropped here and the order of the rest is
    // kept.
    for (auto& record : loaded)
        if (record) records.push_back(std::move(record));
    return records;
}

std::string CustomTaskRecords::SerializeToString(const Record& record) {
    return CompressedSerializer::SerializeToString(record, UniqueHeader);
}

RecordPtr CustomTaskRecords::Deserialize(std::string_view code) {
    return Usable(
        CompressedSerializer::Deserialize<TaskMetaDataOfficialCustom>(code, UniqueHeader));
}

RecordPtr CustomTaskRecords::Deserialize(std::span<const uint8_t> bytes) {
    return Usable(CompressedSerializer::Deserialize<TaskMetaDataOfficialCustom>(bytes));
}

RecordPtr CustomTaskRecords::DeserializeFromVersionedString(std::string_view text) {
    // Blank text returns null without a log entry, as there is no code to complain about.
    if (CompressedSerializer::RemoveWhiteSpace(text).empty()) return nullptr;
    try {
        // The header must stand at the very first character: a code with anything before
        // "tmdoc_" is read as an old code, and fails there.
        if (text.starts_with(UniqueHeader)) return Deserialize(text);
        std::string why;
        std::optional<CustomTask> old = CustomTask::ImportFromCode(text, &why);
        if (!old) {
            engine::Log::Error("not a custom task code: " + why);
            return nullptr;
        }
        // An old code carries no id, so the conversion generates one into this local record.
        // Importing the same old code twice therefore gives two records with different ids.
        return ConvertFromOldDefinition(*old);
    } catch (const std::exception& e) {
        // A standard exception from either form of code is logged and becomes null, so callers see
        // it as one more unreadable code.
        engine::Log::Exception(e.what());
        return nullptr;
    }
}

RecordPtr CustomTaskRecords::ConvertFromOldDefinition(CustomTask& oldTask) {
    std::optional<LegacyDescriptorNames> names = LegacyDescriptorNames::Of(oldTask.gameName);
    if (!names) return nullptr;
    std::map<std::string, float> floats;
    // Old values carry no names and are paired by position; the shorter list sets the end. With
    // five names and three floats the last two names get no entry, so their parameters keep the
    // defaults, and surplus values are dropped.
    for (size_t i = 0; i < names->floatNames.size() && i < oldTask.varFloat.size(); ++i)
        floats[names->floatNames[i]] = oldTask.varFloat[i];
    std::map<std::string, engine::Vector2> vectors;
    for (size_t i = 0; i < names->vectorNames.size() && i < oldTask.varVector.size(); ++i)
        vectors[names->vectorNames[i]] = oldTask.varVector[i];

    // The catalogue's own copy, read only: GetGameParameters makes a new set.
    const TaskControllerBase* controller =
        GameList::GetOfficialTaskControllerReadOnly(oldTask.gameName);
    auto ranked = GameList::GetRankedTask(oldTask.gameName);
    // Both are needed before anything is built: the controller supplies the parameter set, the
    // ranked task the description.
    if (!controller || !ranked) return nullptr;
    CustomParameterDataset parameters = controller->GetGameParameters();
    // The walk goes over the current parameters, so an old value whose name none of them has is
    // left out.
    for (const auto& parameter : parameters.GetAllParameters())
        ApplyOldValue(*parameter, floats, vectors);

    // The old game mode's id becomes the original task id. GetTaskId may write a new id into
    // `oldTask`, which is why that parameter is not const.
    RecordPtr record = Create(oldTask.taskName, ranked->TaskName(), oldTask.gameName,
                              parameters.SerializeParameters(), oldTask.GetTaskId());
    // Create takes an id in any form, and an old record may bring an odd one. It is refused here,
    // before results are filed under it.
    if (!GameList::IsWellFormedCustomTaskId(record->TaskId())) {
        engine::Log::Error("old custom task id " + oldTask.taskId + " is not a task id");
        return nullptr;
    }
    // Comes last, so results are handed over only for a record that is really returned. Converting
    // the same old record again hands them over again.
    if (!oldTask.results.empty()) ResultManager::AddResults(record->TaskId(), oldTask.results);
    return record;
}

bool CustomTaskRecords::IsUsableRecord(const Record& record, std::string* why) {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    // The id becomes the file name in FileName, so its strict form matters beyond the lookup. The
    // checks run in order, and `why` gets the first failure only.
    if (!GameList::IsWellFormedCustomTaskId(record.TaskId()))
        return fail("task id \"" + record.TaskId() + "\" is not a custom task id");
    if (!engine::IsPlainFileName(record.OriginalTaskId()))
        return fail("original task id \"" + record.OriginalTaskId() + "\" is not a plain name");
    // Counts characters, not bytes: 200 two-byte letters take 400 bytes and pass, while 201 plain
    // letters do not.
    if (engine::Utf8::Length(record.TaskName()) > MaxTaskNameChars)
        return fail("the task name is longer than 200 characters");
    return true;
}

void CustomTaskRecords::Install() {
    TaskMetaDataOfficialCustom::LoadAllFromFile = [] { return LoadAllFromFile(); };
    TaskMetaDataOfficialCustom::SaveAsFile = [](const Record& r) { SaveAsFile(r); };
    // The hook drops RemoveFile's result, so whoever calls it does not learn that a file was
    // already gone.
    TaskMetaDataOfficialCustom::RemoveFile = [](const Record& r) { RemoveFile(r); };
}

// CustomTaskRecords: making custom-task records, their ".oct" files and their share codes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/tasks/TaskMetaDataOfficialCustom.h"

class CustomTask;

// A record's file is the compressed record (raw DEFLATE of its compact JSON) named
// taskId + ".oct" in "customTasks"; its share code is "tmdoc_" + Base64 of the same bytes.
class CustomTaskRecords {
public:
    using Record = TaskMetaDataOfficialCustom;
    using RecordPtr = std::shared_ptr<const TaskMetaDataOfficialCustom>;

    static constexpr std::string_view UniqueHeader = "tmdoc_";
    static constexpr const char* FolderOfficialCustom = "customTasks";
    static constexpr const char* FilenameHeaderOfficialCustom = "";
    static constexpr const char* ExtensionOfficialCustom = "oct";
    // Longest task name (in characters) a record from outside may carry.
    static constexpr size_t MaxTaskNameChars = 200;

    // A new record: the id is "loc_" + `taskId`, or "loc_" + a new identifier when `taskId` is
    // blank; the parameter blob is stored as Base64.
    static RecordPtr Create(std::string taskName, std::string description,
                            std::string originalTaskId, std::span<const uint8_t> parameters,
                            std::string_view taskId = {});
    // SHA-256 of the local date and time and a random number: 64 upper-case hex digits.
    static std::string NewIdentifier();
    // SHA-256 of the UTF-8 bytes, as 64 upper-case hex digits.
    static std::string GetSHA256(std::string_view data);

    static std::string FileName(const Record& record);
    static std::string FilePath(const Record& record);
    // Replaces the file atomically (the folder is made when missing); errors reach the caller.
    static void SaveAsFile(const Record& record);
    // False when the file or the folder is missing.
    static bool RemoveFile(const Record& record);
    // Every usable record of the folder, oldest file first; the others are logged and skipped.
    static std::vector<RecordPtr> LoadAllFromFile();
    static bool FileNamePatternMatch(std::string_view fileName);

    // The share code of the record.
    static std::string SerializeToString(const Record& record);
    // A "tmdoc_" code (white space anywhere is ignored); null when it gives no usable record.
    static RecordPtr Deserialize(std::string_view code);
    // The bytes of a ".oct" file or an upload; null when they give no usable record.
    static RecordPtr Deserialize(std::span<const uint8_t> bytes);
    // Either form of code: text starting "tmdoc_" at its first character is a current code,
    // anything else an old binary code, converted. Null when neither reads.
    static RecordPtr DeserializeFromVersionedString(std::string_view text);
    // The current record for an old one, with its results handed to the new id; null when the
    // old game mode has no descriptors or no ranked task of the same id exists. The old
    // record's id is fixed first when it has none, so converting it again gives the same id.
    static RecordPtr ConvertFromOldDefinition(CustomTask& oldTask);

    // A record from outside is usable when its id is "loc_" + 64 upper-case hex digits, its
    // original task id is one plain name and its name is at most 200 characters. `why` gets
    // the reason when it is not.
    static bool IsUsableRecord(const Record& record, std::string* why = nullptr);

    // Gives the catalogue its file hooks (load at start-up, save on registration, delete).
    static void Install();
};

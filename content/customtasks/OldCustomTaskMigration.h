// OldCustomTaskMigration: the save-record upgrade step that moves old custom tasks out.
#pragma once

#include <memory>

struct StoredJson;
class TaskOfficialCustom;

class OldCustomTaskMigration {
public:
    // Converts one old custom task of the save record and registers it (its file is written);
    // null when it converts to nothing. Running it again on the same old task (an upgrade
    // re-run after a failure) leaves one task and adds its results once: an old task without
    // an id takes one made from its stored text, and a task already registered is kept.
    static std::shared_ptr<TaskOfficialCustom> Convert(const StoredJson& oldCustomTask);
    // The number of results an old custom task holds; 0 when it does not read.
    static int ResultCount(const StoredJson& oldCustomTask);

    // Gives the save-record upgrade both entries.
    static void Install();
};

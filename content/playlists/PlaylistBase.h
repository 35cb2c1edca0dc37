// PlaylistBase: an ordered list of tasks, played one after another; the base of every kind.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/DateTime.h"
#include "game/tasks/GeneralTaskInfo.h"

class TaskBase;

class PlaylistBase {
public:
    virtual ~PlaylistBase() = default;

    virtual std::string Name() const = 0;
    virtual std::string PlaylistId() const = 0;
    virtual engine::DateTime TimeCreated() const = 0;
    virtual int Count() const = 0;
    // One (task id, task name) per entry, in order.
    virtual std::vector<GeneralTaskInfo> GetTaskInfos() const = 0;
    // The playable task of entry `index` from the catalogue; null when the index is out of
    // range or the catalogue has no such task.
    virtual std::shared_ptr<TaskBase> GetTask(int index) const = 0;
    // Empty when the index is out of range.
    virtual std::optional<GeneralTaskInfo> GetTaskInfo(int index) const = 0;
};

using PlaylistPtr = std::shared_ptr<PlaylistBase>;

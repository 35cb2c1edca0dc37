// TaskControllerFactory: makes an empty controller of a class named in a task file.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

class TaskControllerBase;

class TaskControllerFactory {
public:
    // Null when no controller class has that name.
    static std::unique_ptr<TaskControllerBase> Create(std::string_view typeName);
    static std::vector<std::string_view> TypeNames();
};

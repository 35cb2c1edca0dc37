// TaskControllerFactory: the controller classes that task files may name.
#include "game/tasks/TaskControllerFactory.h"

#include <functional>
#include <utility>

#include "game/tasks/controllers/TaskGrids.h"
#include "game/tasks/controllers/TaskMicro.h"
#include "game/tasks/controllers/TaskMicroFlick.h"
#include "game/tasks/controllers/TaskReflex.h"
#include "game/tasks/controllers/TaskReflex360.h"
#include "game/tasks/controllers/TaskScatter.h"
#include "game/tasks/controllers/TaskSpeedFlick.h"

namespace {

using Maker = std::unique_ptr<TaskControllerBase> (*)();

template <class T>
std::unique_ptr<TaskControllerBase> Make() {
    return std::make_unique<T>();
}

// Listed here rather than registered from each file: a static library drops files that
// nothing references, and their registrations with them.
const std::pair<std::string_view, Maker> kControllers[] = {
    {"TaskReflex", &Make<TaskReflex>},         {"TaskReflex360", &Make<TaskReflex360>},
    {"TaskSpeedFlick", &Make<TaskSpeedFlick>}, {"TaskMicroFlick", &Make<TaskMicroFlick>},
    {"TaskMicro", &Make<TaskMicro>},           {"TaskScatter", &Make<TaskScatter>},
    {"TaskGrids", &Make<TaskGrids>},
};

}  // namespace

std::unique_ptr<TaskControllerBase> TaskControllerFactory::Create(std::string_view typeName) {
    for (const auto& [name, make] : kControllers)
        if (name == typeName) return make();
    return nullptr;
}

std::vector<std::string_view> TaskControllerFactory::TypeNames() {
    std::vector<std::string_view> names;
    for (const auto& entry : kControllers) names.push_back(entry.first);
    return names;
}

// TaskControllerFactory: the controller classes that task files may name.
#include "game/tasks/TaskControllerFactory.h"

#include <functional>
#include <utility>

#include "game/tasks/controllers/TaskBounce.h"
#include "game/tasks/controllers/TaskCircle.h"
#include "game/tasks/controllers/TaskFallingFlick.h"
#include "game/tasks/controllers/TaskGrids.h"
#include "game/tasks/controllers/TaskMicro.h"
#include "game/tasks/controllers/TaskMicroFlick.h"
#include "game/tasks/controllers/TaskPressure.h"
#include "game/tasks/controllers/TaskRandomStrafe.h"
#include "game/tasks/controllers/TaskReflex.h"
#include "game/tasks/controllers/TaskReflex360.h"
#include "game/tasks/controllers/TaskScatter.h"
#include "game/tasks/controllers/TaskSpeedFlick.h"
#include "game/tasks/controllers/TaskWallFlick.h"
// Tracking and bot tasks.
#include "game/tasks/controllers/TaskBouncePlus.h"
#include "game/tasks/controllers/TaskStrafe360.h"
#include "game/tasks/controllers/TaskStrafeTrackPlus.h"
#include "game/tasks/controllers/TaskWallBounce.h"
#include "game/tasks/controllers/TaskTargetSwitch.h"
#include "game/tasks/controllers/TaskTargetSwitchLarge.h"
#include "game/tasks/controllers/TaskFlickBots.h"
#include "game/tasks/controllers/TaskMultiBots.h"
#include "game/tasks/controllers/TaskMultiBotsPlus.h"
#include "game/tasks/controllers/TaskTrackBots.h"
#include "game/tasks/controllers/TaskVerticalBots.h"
#include "game/tasks/controllers/TaskNarrowStrafe.h"
#include "game/tasks/controllers/TaskTrackBotsPlus.h"

namespace {

using Maker = std::unique_ptr<TaskControllerBase> (*)();

// Turns a controller class name from a task file into a new controller, through a fixed table that
// pairs each name with a function building that class. The instances of this template share one
// signature, which lets their addresses sit in the same table. Create hands back a
// default-constructed controller, and ParseDefinition then fills it from the task's JSON. A new
// controller class needs its header included above and a row in the table before task files can
// name it.
template <class T>
std::unique_ptr<TaskControllerBase> Make() {
    // The caller gets a base pointer and owns the object; deleting through it works because
    // TaskControllerBase has a virtual destructor.
    return std::make_unique<T>();
}

// Listed here rather than registered from each file: a static library drops files that
// nothing references, and their registrations with them.
const std::pair<std::string_view, Maker> kControllers[] = {
    {"TaskReflex", &Make<TaskReflex>},         {"TaskReflex360", &Make<TaskReflex360>},
    {"TaskSpeedFlick", &Make<TaskSpeedFlick>}, {"TaskMicroFlick", &Make<TaskMicroFlick>},
    {"TaskMicro", &Make<TaskMicro>},           {"TaskScatter", &Make<TaskScatter>},
    {"TaskGrids", &Make<TaskGrids>},
    {"TaskBounce", &Make<TaskBounce>},
    {"TaskFallingFlick", &Make<TaskFallingFlick>},
    {"TaskWallFlick", &Make<TaskWallFlick>},
    {"TaskRandomStrafe", &Make<TaskRandomStrafe>},
    {"TaskCircle", &Make<TaskCircle>},
    {"TaskPressure", &Make<TaskPressure>},
    // Tracking and bot tasks.
    {"TaskBouncePlus", &Make<TaskBouncePlus>},
    {"TaskStrafe360", &Make<TaskStrafe360>},
    {"TaskStrafeTrackPlus", &Make<TaskStrafeTrackPlus>},
    {"TaskWallBounce", &Make<TaskWallBounce>},
    {"TaskTargetSwitch", &Make<TaskTargetSwitch>},
    {"TaskTargetSwitchLarge", &Make<TaskTargetSwitchLarge>},
    {"TaskFlickBots", &Make<TaskFlickBots>},
    {"TaskMultiBots", &Make<TaskMultiBots>},
    {"TaskMultiBotsPlus", &Make<TaskMultiBotsPlus>},
    {"TaskTrackBots", &Make<TaskTrackBots>},
    {"TaskVerticalBots", &Make<TaskVerticalBots>},
    {"TaskNarrowStrafe", &Make<TaskNarrowStrafe>},
    {"TaskTrackBotsPlus", &Make<TaskTrackBotsPlus>},
};

}  // namespace

// Searches the table from the top and compares whole names, case included: "TaskReflex360" does
// not stop at the "TaskReflex" row, and "taskreflex" matches nothing. Each successful call builds
// a separate controller.
std::unique_ptr<TaskControllerBase> TaskControllerFactory::Create(std::string_view typeName) {
    for (const auto& [name, make] : kControllers)
        if (name == typeName) return make();
    // An unknown name is an ordinary result here, not an exception; ParseDefinition logs it and
    // drops the task.
    return nullptr;
}

// Names come out in table order. The views point at string literals, so they stay valid after the
// returned vector is gone.
std::vector<std::string_view> TaskControllerFactory::TypeNames() {
    std::vector<std::string_view> names;
    for (const auto& entry : kControllers) names.push_back(entry.first);
    return names;
}

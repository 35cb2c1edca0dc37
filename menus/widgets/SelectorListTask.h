// SelectorListTask: a list of task rows.
#pragma once

#include "menus/widgets/SelectorButtonTask.h"
#include "menus/widgets/SelectorListBase.h"

class SelectorListTask : public SelectorListBase<SelectorButtonTask> {};

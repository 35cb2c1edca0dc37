// SelectorListDropdown: the list of a customised dropdown.
#pragma once

#include "menus/widgets/SelectorButtonDropdown.h"
#include "menus/widgets/SelectorListBase.h"

class SelectorListDropdown : public SelectorListBase<SelectorButtonDropdown> {};

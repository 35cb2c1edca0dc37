// SelectorButtonDropdown: a row of a customised dropdown.
#pragma once

#include <memory>

#include "menus/widgets/DropdownElement.h"
#include "menus/widgets/SelectorButtonBase.h"

class SelectorButtonDropdown
    : public SelectorButtonBase<std::shared_ptr<CustomizedDropdownElement>> {
protected:
    void OnInitialize() override;
};

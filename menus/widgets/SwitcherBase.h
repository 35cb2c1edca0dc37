// SwitcherBase: a tab switcher that reports the selected index.
#pragma once

#include <functional>

#include "engine/core/Component.h"

class SwitcherBase : public engine::Component {
public:
    virtual void Initialize(int elementCount, std::function<void(int)> callback,
                            int initialSelected) = 0;
    virtual void Select(int index) = 0;

protected:
    bool WantsUpdates() const override { return false; }
};

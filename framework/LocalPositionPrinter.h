// LocalPositionPrinter: a component with no behaviour, kept for the scenes that carry it.
#pragma once

#include "engine/core/Component.h"

namespace com::brisel::rivenmarks {

class LocalPositionPrinter : public engine::Component {
protected:
    bool WantsUpdates() const override { return false; }
};

}  // namespace com::brisel::rivenmarks

// Mask: clips the object's children (and their hit-testing) to its rectangle.
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Clipping is to the axis-aligned screen bounds of the rectangle.
class Mask : public Component {
public:
    // When off, the masking graphic itself is not drawn (children still clip).
    bool ShowMaskGraphic() const { return showMaskGraphic; }
    void SetShowMaskGraphic(bool v) { showMaskGraphic = v; }

protected:
    bool WantsUpdates() const override { return false; }

private:
    bool showMaskGraphic = true;
};

}  // namespace engine::ui

// RectMask2D: clips the object's children (and their hit-testing) to its rectangle.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine::ui {

class RectMask2D : public Component {
public:
    // Insets of the clip rectangle from the object's rectangle: left, bottom, right, top.
    Vector4 Padding() const { return padding; }
    void SetPadding(Vector4 p) { padding = p; }

protected:
    bool WantsUpdates() const override { return false; }

private:
    Vector4 padding;
};

}  // namespace engine::ui

// ContentSizeFitter: sizes its own rectangle to its content's minimum or preferred size.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/internal/LayoutVersion.h"

namespace engine::ui {

// Sizes its own rectangle through the two layout callbacks, using one fit mode per axis, both
// starting as Unconstrained. Mode changes go through LayoutVersion::Assign, and the two axes can
// be set independently.
class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return horizontalFit; }
    // Goes through Assign instead of writing the field, since a plain assignment would bypass the
    // layout version code.
    void SetHorizontalFit(FitMode m) { internal::LayoutVersion::Assign(horizontalFit, m); }
    FitMode VerticalFit() const { return verticalFit; }
    void SetVerticalFit(FitMode m) { internal::LayoutVersion::Assign(verticalFit, m); }

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    bool WantsUpdates() const override { return false; }

private:
    void HandleSelfFittingAlongAxis(int axis);
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine::ui

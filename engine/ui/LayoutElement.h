// LayoutElement: overrides the layout sizes of its object, or takes it out of layout.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

// Values below 0 are unset and leave the object's other layout elements to decide.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return ignoreLayout; }
    void SetIgnoreLayout(bool v) { ignoreLayout = v; }
    float MinWidth() const override { return minWidth; }
    void SetMinWidth(float v) { minWidth = v; }
    float MinHeight() const override { return minHeight; }
    void SetMinHeight(float v) { minHeight = v; }
    float PreferredWidth() const override { return preferredWidth; }
    void SetPreferredWidth(float v) { preferredWidth = v; }
    float PreferredHeight() const override { return preferredHeight; }
    void SetPreferredHeight(float v) { preferredHeight = v; }
    float FlexibleWidth() const override { return flexibleWidth; }
    void SetFlexibleWidth(float v) { flexibleWidth = v; }
    float FlexibleHeight() const override { return flexibleHeight; }
    void SetFlexibleHeight(float v) { flexibleHeight = v; }
    int LayoutPriority() const override { return layoutPriority; }
    void SetLayoutPriority(int p) { layoutPriority = p; }

protected:
    bool WantsUpdates() const override { return false; }

private:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int layoutPriority = 1;
};

}  // namespace engine::ui

// LayoutElement: overrides the layout sizes of its object, or takes it out of layout.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/internal/LayoutVersion.h"

namespace engine::ui {

// Values below 0 are unset and leave the object's other layout elements to decide.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    // One enabled component that returns true here is enough for
    // LayoutGroup::CalculateLayoutInputHorizontal to leave the object out of its children. The
    // sizes below still answer LayoutUtility when it asks for them.
    bool IgnoreLayout() const override { return ignoreLayout; }
    void SetIgnoreLayout(bool v) { internal::LayoutVersion::Assign(ignoreLayout, v); }
    float MinWidth() const override { return minWidth; }
    void SetMinWidth(float v) { internal::LayoutVersion::Assign(minWidth, v); }
    float MinHeight() const override { return minHeight; }
    void SetMinHeight(float v) { internal::LayoutVersion::Assign(minHeight, v); }
    float PreferredWidth() const override { return preferredWidth; }
    void SetPreferredWidth(float v) { internal::LayoutVersion::Assign(preferredWidth, v); }
    float PreferredHeight() const override { return preferredHeight; }
    void SetPreferredHeight(float v) { internal::LayoutVersion::Assign(preferredHeight, v); }
    float FlexibleWidth() const override { return flexibleWidth; }
    void SetFlexibleWidth(float v) { internal::LayoutVersion::Assign(flexibleWidth, v); }
    float FlexibleHeight() const override { return flexibleHeight; }
    void SetFlexibleHeight(float v) { internal::LayoutVersion::Assign(flexibleHeight, v); }
    int LayoutPriority() const override { return layoutPriority; }
    void SetLayoutPriority(int p) { internal::LayoutVersion::Assign(layoutPriority, p); }

protected:
    bool WantsUpdates() const override { return false; }

private:
    bool ignoreLayout = false;
    // -1 is the unset state: LayoutUtility's Best::Offer drops values below 0, so a new element
    // changes no size. 0 counts as set, so a minWidth of 0 here replaces a lower-priority
    // element's 80.
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    // One above the interface default, which LayoutGroup keeps, so a size set here replaces the
    // one computed by a group on the same object even when it is smaller, such as a flexible width
    // of 0 over the group's 2.
    int layoutPriority = 1;
};

}  // namespace engine::ui

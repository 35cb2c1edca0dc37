// LayoutGroup: base of components that place and size their children's rectangles.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/internal/LayoutVersion.h"

namespace engine::ui {

class RectTransform;

// Children that take part: active, with a RectTransform, not ignoring layout. A placed child
// is anchored at the group's top-left; its anchoredPosition and (when the group controls
// size) sizeDelta are driven by the group.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset Padding() const { return padding; }
    void SetPadding(RectOffset p) { internal::LayoutVersion::Assign(padding, p); }
    TextAnchor ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(TextAnchor a) { internal::LayoutVersion::Assign(childAlignment, a); }

    float MinWidth() const override { return totalMin[0]; }
    float PreferredWidth() const override { return totalPreferred[0]; }
    float FlexibleWidth() const override { return totalFlexible[0]; }
    float MinHeight() const override { return totalMin[1]; }
    float PreferredHeight() const override { return totalPreferred[1]; }
    float FlexibleHeight() const override { return totalFlexible[1]; }
    void CalculateLayoutInputHorizontal() override;

    const std::vector<RectTransform*>& RectChildren() const { return rectChildren; }

protected:
    bool WantsUpdates() const override { return false; }
    RectTransform* Rect() const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible[axis]; }
    float GetAlignmentOnAxis(int axis) const;
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places `child` at `pos` from the group's top-left (left along x, top along y).
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size,
                                  float scaleFactor);

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> rectChildren;

private:
    float totalMin[2] = {0, 0};
    float totalPreferred[2] = {0, 0};
    float totalFlexible[2] = {0, 0};
};

// Shared by the horizontal and vertical groups.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing; }
    void SetSpacing(float s) { internal::LayoutVersion::Assign(spacing, s); }
    // Give children the spare space (as flexible size 1 at least).
    bool ChildForceExpandWidth() const { return forceExpand[0]; }
    void SetChildForceExpandWidth(bool v) { internal::LayoutVersion::Assign(forceExpand[0], v); }
    bool ChildForceExpandHeight() const { return forceExpand[1]; }
    void SetChildForceExpandHeight(bool v) { internal::LayoutVersion::Assign(forceExpand[1], v); }
    // Set children's sizes from their layout sizes (else only positions are set).
    bool ChildControlWidth() const { return control[0]; }
    void SetChildControlWidth(bool v) { internal::LayoutVersion::Assign(control[0], v); }
    bool ChildControlHeight() const { return control[1]; }
    void SetChildControlHeight(bool v) { internal::LayoutVersion::Assign(control[1], v); }
    bool ChildScaleWidth() const { return useScale[0]; }
    void SetChildScaleWidth(bool v) { internal::LayoutVersion::Assign(useScale[0], v); }
    bool ChildScaleHeight() const { return useScale[1]; }
    void SetChildScaleHeight(bool v) { internal::LayoutVersion::Assign(useScale[1], v); }
    bool ReverseArrangement() const { return reverse; }
    void SetReverseArrangement(bool v) { internal::LayoutVersion::Assign(reverse, v); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                       float& min, float& preferred, float& flexible) const;
    // The children's sizes as CalcAlongAxis found them, for the SetChildrenAlongAxis that
    // follows in the same rebuild (nothing between changes them); `fresh` until then.
    struct ChildSizes {
        float min, preferred, flexible;
    };
    std::vector<ChildSizes> childSizes[2];
    bool childSizesFresh[2] = {false, false};
    float spacing = 0.0f;
    bool forceExpand[2] = {true, true};
    bool control[2] = {true, true};
    bool useScale[2] = {false, false};
    bool reverse = false;
};

}  // namespace engine::ui

// LayoutUtility: an object's layout sizes from its layout elements; LayoutRebuilder.
#pragma once

namespace engine::ui {

class RectTransform;

class LayoutUtility {
public:
    // From the highest-priority layout elements on the object (0 / 0 / 0 when none). The
    // preferred size is at least the minimum size.
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    // The three at once, in one pass over the object's elements.
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    static Sizes GetSizes(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
    static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
    static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
    static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
    static float GetFlexibleWidth(const RectTransform* r) { return GetFlexibleSize(r, 0); }
    static float GetFlexibleHeight(const RectTransform* r) { return GetFlexibleSize(r, 1); }
};

class LayoutRebuilder {
public:
    // Runs layout (widths, then heights) on the subtree now.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace engine::ui

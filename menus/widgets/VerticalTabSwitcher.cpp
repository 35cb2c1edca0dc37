// VerticalTabSwitcher: highlight placement, recolouring and the selection callback.
#include "menus/widgets/VerticalTabSwitcher.h"

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"

// Places the highlight, recolours the tab graphics and reports the chosen tab. Initialize and the
// public Select both go through the private Select, where a duration of zero sets the anchors at
// once and a positive one tweens them. The stored element count sets the highlight's spacing,
// while recolouring and click wiring follow the button sets. Initialize must come first, since it
// supplies the count and the callback.
float VerticalTabSwitcher::HighlightAnchor(int index, int elementCount) {
    // Tab 0 is at the top; a count below one would divide by zero.
    if (elementCount < 1) elementCount = 1;
    // With 4 tabs each takes 0.25 of the height: tab 0 centres at 1 - 0.25 * 0.5 = 0.875, tab 3 at
    // 1 - 0.25 * 3.5 = 0.125.
    return 1.0f - (1.0f / float(elementCount)) * (float(index) + 0.5f);
}

void VerticalTabSwitcher::Initialize(int count, std::function<void(int)> onSelected,
                                     int initialSelected) {
    elementCount = count;
    callback = std::move(onSelected);
    Select(initialSelected, 0.0f);
    for (size_t i = 0; i < textButtonSet.size(); ++i) {
        if (!textButtonSet[i].button) continue;
        int tab = int(i);
        engine::Ref<VerticalTabSwitcher> self(this);
        textButtonSet[i].button->OnClick().AddListener([self, tab] {
            if (self) self->Select(tab);
        });
    }
}

void VerticalTabSwitcher::Select(int newIndex) {
    Select(newIndex, ANIMATION_TIME);
    index = newIndex;
}

void VerticalTabSwitcher::Select(int selected, float animationTime) {
    float a = HighlightAnchor(selected, elementCount);
    if (engine::ui::RectTransform* rect = rectSelectionBackground.Get()) {
        // Ends a slide still under way, which would otherwise keep writing the same anchors;
        // SetTarget below ties each slide to this rect.
        engine::Tweens::Kill(rect);
        if (animationTime <= 0.0f) {
            rect->SetAnchors({0.0f, a}, {1.0f, a});
        } else {
            engine::Ref<engine::ui::RectTransform> target(rect);
            engine::Vector2 startMin = rect->AnchorMin(), startMax = rect->AnchorMax();
            engine::Tween::To([] { return 0.0f; },
                              [target, startMin, startMax, a](float t) {
                                  if (!target) return;
                                  target->SetAnchors({0.0f, startMin.y + (a - startMin.y) * t},
                                                     {1.0f, startMax.y + (a - startMax.y) * t});
                              },
                              1.0f, animationTime)
                .SetTarget(rect);
        }
    }
    for (size_t k = 0; k < textButtonSet.size(); ++k)
        for (auto& g : textButtonSet[k].graphics)
            if (g) g->SetColor(int(k) == selected ? colorSelected : colorNotSelected);
    if (callback) callback(selected);
}

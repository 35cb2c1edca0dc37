// VerticalTabSwitcher: vertical tabs with a highlight that slides behind the selected one.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "menus/widgets/SwitcherBase.h"

class VerticalTabSwitcher : public SwitcherBase {
public:
    static constexpr float ANIMATION_TIME = 0.3f;

    struct ButtonSet {
        std::vector<engine::Ref<engine::ui::Graphic>> graphics;  // recoloured on selection
        engine::Ref<engine::ui::Button> button;
    };

    // Scene wiring.
    engine::Ref<engine::ui::RectTransform> rectSelectionBackground;
    std::vector<ButtonSet> textButtonSet;
    engine::Color colorSelected = engine::Color::white();
    engine::Color colorNotSelected = engine::Color(0.6f, 0.6f, 0.6f, 1.0f);

    // Stores the count and the callback, selects `initialSelected` at once (the callback runs;
    // Index stays), then makes each tab button select its index. Call once.
    void Initialize(int elementCount, std::function<void(int)> callback,
                    int initialSelected) override;
    // Slides to the tab (even when it is the current one), runs the callback, sets Index.
    void Select(int index) override;
    int Index() const { return index; }
    int ElementCount() const { return elementCount; }

    // The highlight's centre as a fraction of the switcher's height, from the bottom.
    static float HighlightAnchor(int index, int elementCount);

private:
    void Select(int index, float animationTime);

    std::function<void(int)> callback;
    int elementCount = 1;
    int index = 0;
};

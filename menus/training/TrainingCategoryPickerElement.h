// TrainingCategoryPickerElement: one tab of a task-list window's inner category bar.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Button;
class Graphic;
class RectTransform;
}  // namespace engine::ui

class TrainingCategoryPickerElement : public engine::Component {
public:
    // Editor-set.
    std::vector<engine::Ref<engine::ui::Graphic>> coloredElements;
    engine::Ref<engine::ui::RectTransform> rectUnderline;  // scaled horizontally, 0..1
    float tweenDuration = 0.2f;                            // seconds
    engine::Color colorNonSelected{0.6f, 0.6f, 0.6f, 1};
    engine::Color colorSelected{1, 1, 1, 1};

    void Initialize(int categoryId, bool selected, std::function<void(int)> onCategorySelected);
    // Marks itself selected, tells the owner (every time, also when already selected), refreshes.
    void OnClicked();
    // Unselected look; calls nothing.
    void Deselect();

    int CategoryId() const { return categoryId; }
    bool Selected() const { return selected; }

protected:
    void Awake() override;
    bool WantsUpdates() const override { return false; }

private:
    void Refresh();

    engine::Ref<engine::ui::Button> button;
    int categoryId = 0;
    bool selected = false;
    std::function<void(int)> onCategorySelected;
};

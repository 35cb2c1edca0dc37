// TrainingCategoryPickerElement: selection, the owner's callback and the underline tween.
#include "menus/training/TrainingCategoryPickerElement.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

// Keeps one selected flag and shows it in two ways: the underline tweens its horizontal scale, and
// the coloured graphics switch colour at once. A click, Initialize and Deselect each set the flag
// and then go through Refresh, so the look follows the flag. Only a click reaches the owner's
// callback.
void TrainingCategoryPickerElement::Awake() {
    button = GetComponent<engine::ui::Button>();
    if (button) button->OnClick().AddListener([this] { OnClicked(); });
}

void TrainingCategoryPickerElement::Initialize(int id, bool isSelected,
                                               std::function<void(int)> callback) {
    categoryId = id;
    selected = isSelected;
    onCategorySelected = std::move(callback);
    Refresh();
}

void TrainingCategoryPickerElement::OnClicked() {
    selected = true;
    if (onCategorySelected) onCategorySelected(categoryId);
    Refresh();
}

void TrainingCategoryPickerElement::Deselect() {
    selected = false;
    Refresh();
}

void TrainingCategoryPickerElement::Refresh() {
    if (engine::ui::RectTransform* underline = rectUnderline.Get()) {
        // Stops a tween still running on the underline, so that a quick change of selection does
        // not leave two tweens driving its scale.
        engine::Tweens::Kill(underline);
        engine::Vector3 scale = underline->LocalScale();
        scale.x = selected ? 1.0f : 0.0f;
        engine::Tweens::Scale(underline, scale, tweenDuration);
    }
    for (auto& g : coloredElements)
        if (g) g->SetColor(selected ? colorSelected : colorNonSelected);
}

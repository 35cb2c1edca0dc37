// StarRating: fills and clicks of the star row.
#include "menus/result/StarRating.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// Paints a fractional rating across a row of stars and turns a click into a whole one. Setup,
// outside calls and clicks all go through SetRating, but only a click marks the row as modified
// and reports to the callback.
bool StarRating::ImageSet::Clickable() const {
    return button && button->Interactable();
}

void StarRating::ImageSet::SetClickable(bool value) {
    if (button) button->SetInteractable(value);
}

void StarRating::Initialize(bool readOnly, std::function<void(int)> callback) {
    onStarClicked = std::move(callback);
    for (size_t i = 0; i < imageSets.size(); ++i) {
        ImageSet& set = imageSets[i];
        if (set.button) set.button->OnClick().AddListener([this, i] { OnClickStar(int(i)); });
        if (set.filledImage) set.filledImage->SetFillAmount(0);
        set.SetClickable(!readOnly);
    }
    SetRating(0);
    modified = false;
}

void StarRating::SetRating(float rating) {
    // A rating of 3.5 fills the five stars with 1, 1, 1, 0.5 and 0.
    for (size_t i = 0; i < imageSets.size(); ++i)
        if (engine::ui::Image* image = imageSets[i].filledImage.Get())
            image->SetFillAmount(std::clamp(rating - float(i), 0.0f, 1.0f));
    currentRating = rating;
}

void StarRating::OnClickStar(int index) {
    SetRating(float(index + 1));
    // Set before the callback, so a listener that reads Modified already sees true.
    modified = true;
    if (onStarClicked) onStarClicked(CurrentRatingInt());
}

int StarRating::CurrentRatingInt() const {
    return engine::Mathf::RoundToInt(currentRating);
}

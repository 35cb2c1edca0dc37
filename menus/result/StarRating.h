// StarRating: a row of five stars filled by a fractional rating, optionally clickable.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

class StarRating : public engine::Component {
public:
    struct ImageSet {
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::ui::Image> filledImage;  // filled horizontally by a fraction
        bool Clickable() const;
        void SetClickable(bool value);
    };

    // Editor-set: one per star.
    std::vector<ImageSet> imageSets;

    // Call once per row: wires each star to OnClickStar, empties the stars, clickable unless
    // `readOnly`; then rating 0 and not modified.
    void Initialize(bool readOnly, std::function<void(int)> onStarClicked);
    // Star i is filled by clamp(rating - i, 0, 1). Calls nothing.
    void SetRating(float rating);
    void OnClickStar(int index);

    float CurrentRating() const { return currentRating; }
    // Rounded half to even.
    int CurrentRatingInt() const;
    bool Modified() const { return modified; }

protected:
    bool WantsUpdates() const override { return false; }

private:
    std::function<void(int)> onStarClicked;
    float currentRating = 0;
    bool modified = false;
};

// AnimatedIconSortingOrder: tweens the two bars' vertical positions.
#include "menus/widgets/AnimatedIconSortingOrder.h"

#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

// Captures the two bars' heights in Awake, then tweens the bars between them: descending sends
// each bar to its own captured height, ascending swaps the two. Awake has to run before SetState,
// because until then both heights are 0.
void AnimatedIconSortingOrder::Awake() {
    if (imageLong) longHeight = imageLong->GetRectTransform()->AnchoredPosition().y;
    if (imageShort) shortHeight = imageShort->GetRectTransform()->AnchoredPosition().y;
}

void AnimatedIconSortingOrder::SetState(bool ascending) {
    auto move = [](engine::ui::Image* image, float y) {
        if (!image) return;
        engine::ui::RectTransform* rect = image->GetRectTransform();
        engine::UiTweens::AnchorPos(rect, {rect->AnchoredPosition().x, y}, AnimationTime);
    };
    move(imageLong.Get(), ascending ? shortHeight : longHeight);
    move(imageShort.Get(), ascending ? longHeight : shortHeight);
}

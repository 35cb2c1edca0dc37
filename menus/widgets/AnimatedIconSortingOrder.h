// AnimatedIconSortingOrder: the ascending/descending sort icon (a long and a short bar swap).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class AnimatedIconSortingOrder : public engine::Component {
public:
    static constexpr float AnimationTime = 0.3f;

    engine::Ref<engine::ui::Image> imageLong;
    engine::Ref<engine::ui::Image> imageShort;

    void SetState(bool ascending);

protected:
    void Awake() override;
    bool WantsUpdates() const override { return false; }

private:
    float longHeight = 0.0f;  // captured vertical anchored positions
    float shortHeight = 0.0f;
};

// BlurEffect: a full-screen blur of the 3D image under the UI, with an amount 0..1 (0: sharp).
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

// While enabled on an active object with an amount above 0, the frame's 3D image is blurred
// after the camera passes and before the UI is drawn; the strongest such effect is used.
class BlurEffect : public Component {
public:
    BlurEffect();
    ~BlurEffect() override;

    float Amount() const { return amount; }
    void SetAmount(float a);  // clamped to 0..1

    // The amount the next frame uses: the largest of the active effects, 0 when none.
    static float FrameAmount();

protected:
    bool WantsUpdates() const override { return false; }

private:
    float amount = 1.0f;
};

}  // namespace engine

// Crosshair: draws the configurable crosshair (arms, outline, centre) and the hit marker.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Image;
}

class Crosshair : public engine::Component {
public:
    // Starts the hit marker's effect.
    void Hit() { hitTimer = hitEffectTime; }
    // Asks for the effect from outside a frame's update; applied in the next Update.
    void RequestHit() { hit = true; }
    float HitTimer() const { return hitTimer; }

    // Editor-set. Arms (4, each with a child image as its inner body), hit markers (4), the
    // centre (with a child body) and the sprite used for a round centre.
    std::vector<engine::Ref<engine::ui::Image>> crosshair;
    std::vector<engine::Ref<engine::ui::Image>> hitMarker;
    engine::Ref<engine::ui::Image> center;
    engine::ui::SpritePtr circleCenter;
    float hitEffectTime = 0.25f;  // seconds

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<engine::Ref<engine::ui::Image>> crosshairBody;
    engine::Ref<engine::ui::Image> centerBody;
    bool hit = false;
    float hitTimer = 0;
};

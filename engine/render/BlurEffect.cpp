// BlurEffect: the registry of blur effects the render step consults.
#include "engine/render/BlurEffect.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Each effect joins a shared list when constructed and leaves it when destroyed, and FrameAmount
// takes the largest amount among those that are enabled and not being destroyed.
std::vector<BlurEffect*>& Effects() {
    static std::vector<BlurEffect*> effects;
    return effects;
}
}  // namespace

BlurEffect::BlurEffect() {
    Effects().push_back(this);
}

BlurEffect::~BlurEffect() {
    std::erase(Effects(), this);
}

void BlurEffect::SetAmount(float a) {
    // NaN and infinities become 0, which means sharp.
    amount = std::isfinite(a) ? std::clamp(a, 0.0f, 1.0f) : 0.0f;
}

float BlurEffect::FrameAmount() {
    float best = 0;
    for (BlurEffect* e : Effects())
        if (e->IsActiveAndEnabled() && !e->IsDestroyRequested()) best = std::max(best, e->amount);
    return best;
}

}  // namespace engine

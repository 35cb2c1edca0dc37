// BlurPass: the OpenGL full-screen blur: the frame is copied, shrunk to a quarter, blurred
// there with a separable Gaussian and laid back over the frame with the blur's amount.
#pragma once

#include <memory>

namespace engine {

// Needs a current OpenGL 3.3 core context. Owns its programs and framebuffers.
class BlurPass {
public:
    BlurPass();
    ~BlurPass();
    BlurPass(const BlurPass&) = delete;
    BlurPass& operator=(const BlurPass&) = delete;

    // Blurs the colour of framebuffer `target` (w × h, multisampled or not) in place; `amount`
    // 0..1 mixes the sharp and the blurred image. Leaves `target` bound with a full viewport.
    void Apply(unsigned target, int width, int height, float amount);

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

}  // namespace engine

// BlurPass: the OpenGL full-screen blur: the frame is shrunk to a quarter in one pass, blurred
// there with a separable Gaussian and laid over the sharp frame with the blur's amount.
#pragma once

#include <memory>

namespace engine {

// The frame a blur reads: its framebuffer and, when multisampled, its colour as a multisample
// texture, which the blur reads directly (it resolves as it shrinks).
struct BlurSource {
    unsigned framebuffer = 0;
    unsigned multisampleTexture = 0;  // GL_TEXTURE_2D_MULTISAMPLE; 0: single-sample
    int samples = 0;                  // of multisampleTexture
};

// Needs a current OpenGL 3.3 core context. Owns its programs and framebuffers.
class BlurPass {
public:
    BlurPass();
    ~BlurPass();
    BlurPass(const BlurPass&) = delete;
    BlurPass& operator=(const BlurPass&) = delete;

    // Writes the frame of `source` (w × h) blurred into `destination`, a single-sample
    // framebuffer of the same size (the source's own framebuffer when that is single-sample);
    // `amount` 0..1 mixes the sharp and the blurred image. Every pixel of the destination is
    // written, opaque. False (nothing drawn) when the amount is 0 or the blur cannot run here.
    // Leaves `destination` bound with a full viewport.
    bool Apply(const BlurSource& source, unsigned destination, int width, int height, float amount);

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

}  // namespace engine

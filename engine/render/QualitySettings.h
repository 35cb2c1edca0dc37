// QualitySettings: shadows, anti-aliasing, pixel light count and vertical sync.
#pragma once

#include <functional>

namespace engine {

enum class ShadowQuality { Disable, HardOnly, All };

class QualitySettings {
public:
    static ShadowQuality Shadows();
    static void SetShadows(ShadowQuality q);
    // MSAA samples: 0, 2, 4 or 8; other values go to the nearest lower one (negatives to 0).
    static int AntiAliasing();
    static void SetAntiAliasing(int samples);
    // Directional lights drawn per object at most (0..8, clamped).
    static int PixelLightCount();
    static void SetPixelLightCount(int count);
    // 0: no vertical sync; 1: every vertical blank; 2..4: every n-th (clamped to 0..4).
    static int VSyncCount();
    static void SetVSyncCount(int count);

    // Called after any setting changes (the platform applies vsync, the backend MSAA).
    static int AddChangedListener(std::function<void()> listener);
    static void RemoveChangedListener(int id);
};

}  // namespace engine

// Quality settings and their change listeners.
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Frame.h"

namespace engine {
namespace {

// Keeps one process-wide set of quality values and tells listeners when a setter runs. Each setter
// stores its value, with numbers first brought into their range, and then calls Changed, even if
// the value is the same as before. Values and listeners share one heap object, made on the first
// call of Q, which also hooks into the engine reset.
struct QualityState {
    ShadowQuality shadows = ShadowQuality::HardOnly;
    int antiAliasing = 0;
    int pixelLightCount = 4;
    int vSyncCount = 0;
};

struct QualityModule {
    QualityState values;
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int nextId = 1;
};

QualityModule& Q() {
    static QualityModule* q = [] {
        auto* m = new QualityModule();
        Runtime::AddResetListener([] {
            // Only the values return to their defaults. Listeners and nextId stay, so an id handed
            // out before the reset still removes its listener.
            Q().values = QualityState();
            auto copy = Q().listeners;
            for (auto& [id, l] : copy) l();
        });
        return m;
    }();
    return *q;
}

void Changed() {
    // A listener may add or remove listeners, which would invalidate iterators into the live
    // vector, so the loop runs over a copy.
    auto copy = Q().listeners;
    for (auto& [id, l] : copy) l();
}

}  // namespace

ShadowQuality QualitySettings::Shadows() {
    return Q().values.shadows;
}
void QualitySettings::SetShadows(ShadowQuality q) {
    Q().values.shadows = q;
    Changed();
}

int QualitySettings::AntiAliasing() {
    return Q().values.antiAliasing;
}
void QualitySettings::SetAntiAliasing(int samples) {
    // 16 gives 8, 6 gives 4 and 1 gives 0.
    int v = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
    Q().values.antiAliasing = v;
    Changed();
}

int QualitySettings::PixelLightCount() {
    return Q().values.pixelLightCount;
}
void QualitySettings::SetPixelLightCount(int count) {
    Q().values.pixelLightCount = std::clamp(count, 0, 8);
    Changed();
}

int QualitySettings::VSyncCount() {
    return Q().values.vSyncCount;
}
void QualitySettings::SetVSyncCount(int count) {
    Q().values.vSyncCount = std::clamp(count, 0, 4);
    Changed();
}

int QualitySettings::AddChangedListener(std::function<void()> listener) {
    int id = Q().nextId++;
    Q().listeners.emplace_back(id, std::move(listener));
    return id;
}

void QualitySettings::RemoveChangedListener(int id) {
    std::erase_if(Q().listeners, [id](const auto& l) { return l.first == id; });
}

}  // namespace engine

// FrameCounter: counts frames between physics steps.
#include "game/startup/FrameCounter.h"

#include "engine/core/GameObject.h"
#include "engine/l10n/Format.h"
#include "engine/ui/Text.h"

// Update counts frames, and FixedUpdate queues that count, shows it beside the mean of the last
// ten and zeroes it for the next step. One instance survives scene changes; a later duplicate
// destroys its own object.
engine::Ref<FrameCounter> FrameCounter::instance;

void FrameCounter::Awake() {
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    engine::Object::DontDestroyOnLoad(GetGameObject());
    instance = this;
    frameQueue.clear();
}

void FrameCounter::Update() {
    ++frameCount;
}

void FrameCounter::FixedUpdate() {
    frameQueue.push_back(frameCount);
    while (frameQueue.size() > QueueLength) frameQueue.pop_front();
    double sum = 0;
    for (int n : frameQueue) sum += n;
    const double mean = sum / double(frameQueue.size());  // never empty here
    if (engine::ui::Text* t = text.Get())
        t->SetText(engine::Format("{0:0000} frames / {1:0000} frames average", frameCount, mean));
    frameCount = 0;
}

void FrameCounter::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the surviving instance.
    if (instance.Get() == this) instance.Reset();
}

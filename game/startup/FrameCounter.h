// FrameCounter: diagnostic display of frames per physics step and their running mean.
#pragma once

#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

class FrameCounter : public engine::Component {
public:
    static constexpr size_t QueueLength = 10;
    static engine::Ref<FrameCounter> instance;

    engine::Ref<engine::ui::Text> text;  // editor-set
    int frameCount = 0;
    std::deque<int> frameQueue;

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

// ReplayHpBar: the HP bar's part of a recorded frame: its value, 0..1.
#include "game/results/ReplayHpBar.h"

#include "engine/core/GameObject.h"
#include "game/targets/TargetHpBar.h"

// Carries the bar's value through sharedSerializer in both directions, looking the bar up on first
// need and keeping it in hpBar.
TargetHpBar* ReplayHpBar::Bar() {
    if (!hpBar) hpBar = GetGameObject()->GetComponent<TargetHpBar>();
    return hpBar.Get();
}

void ReplayHpBar::OnReplaySerialize(engine::ReplayWriter& writer) {
    TargetHpBar* bar = Bar();
    sharedSerializer.value = bar ? bar->HpValue() : 0.0f;
    sharedSerializer.OnReplaySerialize(writer);
}

void ReplayHpBar::OnReplayDeserialize(engine::ReplayReader& reader) {
    // Read before the bar is looked up, so the float is consumed even without a bar.
    sharedSerializer.OnReplayDeserialize(reader);
    if (TargetHpBar* bar = Bar()) {
        bar->SetReplayValue(sharedSerializer.value);
        bar->LookAtCamera();
    }
}

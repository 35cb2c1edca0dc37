// ReplayTargetMaterial: records which material a target part shows and plays it back.
#pragma once

#include "engine/core/Object.h"
#include "engine/replay/ReplayRecordableBehaviour.h"
#include "game/results/ReplayIntSerializer.h"

class TargetRenderer;

class ReplayTargetMaterial : public engine::ReplayRecordableBehaviour {
public:
    // Wired by the template; the renderer switch of the same object when left unset.
    engine::Ref<TargetRenderer> targetRenderer;
    ReplayIntSerializer sharedSerializer;

    void OnReplaySerialize(engine::ReplayWriter& writer) override;
    // A value that names no material type is corrupt data: the look stays as it was.
    void OnReplayDeserialize(engine::ReplayReader& reader) override;

protected:
    bool WantsUpdates() const override { return false; }

private:
    TargetRenderer* Renderer();
};

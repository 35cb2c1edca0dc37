// ReplayGameState: records the scene's RecordableGameState with every replay frame.
#pragma once

#include "engine/core/Object.h"
#include "engine/replay/ReplayRecordableBehaviour.h"
#include "game/results/ReplayIntSerializer.h"

class RecordableGameState;

class ReplayGameState : public engine::ReplayRecordableBehaviour {
public:
    // Wired by the scene; the state of the same object when left unset.
    engine::Ref<RecordableGameState> gameState;
    ReplayIntSerializer intSerializer;

    void OnReplaySerialize(engine::ReplayWriter& writer) override;
    void OnReplayDeserialize(engine::ReplayReader& reader) override;

protected:
    bool WantsUpdates() const override { return false; }

private:
    RecordableGameState* State();
};

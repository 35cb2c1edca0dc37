// ReplayGameState: the game state's part of a recorded frame.
#include "game/results/ReplayGameState.h"

#include "engine/core/GameObject.h"
#include "game/results/RecordableGameState.h"

// Passes the record and playback hooks on to a game state, found on the same object at first need
// and then kept in gameState. Without one, nothing is written or read here.
RecordableGameState* ReplayGameState::State() {
    if (!gameState) gameState = GetGameObject()->GetComponent<RecordableGameState>();
    return gameState.Get();
}

void ReplayGameState::OnReplaySerialize(engine::ReplayWriter& writer) {
    if (RecordableGameState* state = State()) state->SerializeFrame(intSerializer, writer);
}

void ReplayGameState::OnReplayDeserialize(engine::ReplayReader& reader) {
    if (RecordableGameState* state = State()) state->DeserializeFrame(intSerializer, reader);
}

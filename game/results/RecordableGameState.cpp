// RecordableGameState: input bits and score state of the current frame.
#include "game/results/RecordableGameState.h"

#include "engine/math/Mathf.h"
#include "game/results/TaskScoreManager.h"

engine::Ref<RecordableGameState> RecordableGameState::instance;

RecordableGameState::RecordableGameState() {
    instance = this;
}

void RecordableGameState::SetBoolOnInstance(int index, bool value) {
    if (RecordableGameState* state = instance.Get()) state->SetBool(index, value);
}

namespace {
uint32_t BitOf(int index) {
    return uint32_t(1) << (unsigned(index) % 32u);
}
}  // namespace

void RecordableGameState::SetBool(int index, bool value) {
    uint32_t bits = uint32_t(stateInput);
    bits = value ? (bits | BitOf(index)) : (bits & ~BitOf(index));
    stateInput = int(bits);
}

bool RecordableGameState::GetBool(int index) const {
    return (uint32_t(stateInput) & BitOf(index)) != 0;
}

void RecordableGameState::UpdateScoreState() {
    if (!scoreManager) return;
    using engine::Mathf;
    stateScore = scoreManager->Score();
    stateAcc = Mathf::SaturateToInt(
        Mathf::RoundHalfEven(double(scoreManager->AccuracyFormatted()) * 100.0));
    stateHitCount = scoreManager->HitCount();
    stateKillTime =
        Mathf::SaturateToInt(Mathf::RoundHalfEven(double(scoreManager->AverageKillTime()) * 100.0));
}

Result RecordableGameState::GetCurrentStateAsResult() const {
    Result r;
    r.score = float(stateScore);
    r.accuracy = float(stateAcc) / 100.0f;
    r.hitCount = float(stateHitCount);
    r.killTimeSecond = float(stateKillTime) / 100.0f;
    return r;
}

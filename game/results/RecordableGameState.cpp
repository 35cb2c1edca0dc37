// RecordableGameState: input bits and score state of the current frame.
#include "game/results/RecordableGameState.h"

#include "engine/math/Mathf.h"
#include "game/play/AudioManager.h"
#include "game/play/GameUI.h"
#include "game/play/Player.h"
#include "game/results/ReplayIntSerializer.h"
#include "game/results/TaskScoreManager.h"

// Gathers what happened in a frame into five ints for a replay and turns them back into effects on
// playback. While recording, SetBool raises event bits and UpdateScoreState copies the counters
// before SerializeFrame writes both. On playback, DeserializeFrame restores the fields and then
// drives the weapon, sounds and HUD from them. The static instance refers to the recorder
// constructed last, which is the one SetBoolOnInstance reaches.
engine::Ref<RecordableGameState> RecordableGameState::instance;

RecordableGameState::RecordableGameState() {
    instance = this;
}

void RecordableGameState::SetBoolOnInstance(int index, bool value) {
    if (RecordableGameState* state = instance.Get()) state->SetBool(index, value);
}

namespace {
uint32_t BitOf(int index) {
    // The unsigned modulo keeps the shift below 32, where a larger or negative count would be
    // undefined: 33 maps to bit 1 and -1 to bit 31.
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
    // Before Initialize supplies a manager, the counters keep their last values.
    if (!scoreManager) return;
    using engine::Mathf;
    stateScore = scoreManager->Score();
    stateAcc = Mathf::SaturateToInt(
        Mathf::RoundHalfEven(double(scoreManager->AccuracyFormatted()) * 100.0));
    stateHitCount = scoreManager->HitCount();
    // An average of 1.125 s becomes 112.5 and is stored as 112, the even neighbour.
    stateKillTime =
        Mathf::SaturateToInt(Mathf::RoundHalfEven(double(scoreManager->AverageKillTime()) * 100.0));
}

void RecordableGameState::SerializeFrame(ReplayIntSerializer& serializer,
                                         engine::ReplayWriter& writer) {
    // This order is the frame's layout and must match the indices in DeserializeFrame, as the ints
    // carry no tags.
    for (int value : {stateInput, stateAcc, stateScore, stateHitCount, stateKillTime}) {
        serializer.value = value;
        serializer.OnReplaySerialize(writer);
    }
    // Only the event bits are cleared; the counters are running totals that the next
    // UpdateScoreState overwrites.
    stateInput = 0;
}

void RecordableGameState::DeserializeFrame(ReplayIntSerializer& serializer,
                                           engine::ReplayReader& reader) {
    // All five are read before any is stored: a short frame changes nothing.
    int values[5];
    for (int& value : values) {
        serializer.OnReplayDeserialize(reader);
        value = serializer.value;
    }
    stateInput = values[0];
    stateAcc = values[1];
    stateScore = values[2];
    stateHitCount = values[3];
    stateKillTime = values[4];
    // Both calls read the members, so they must follow the assignments above.
    ReplayInputState();
    ReplayScore();
}

void RecordableGameState::ReplayInputState() {
    // Read first: the effects below raise their own bits again.
    bool shot = GetBool(SHOOTING), hit = GetBool(HIT);
    bool soundHit = GetBool(SOUND_HIT), soundTrack = GetBool(SOUND_TRACK);
    if (shot)
        if (Player* player = Player::instance.Get()) player->AnimateWeaponShoot();
    if (hit)
        if (GameUI* ui = GameUI::instance.Get()) ui->HitEffect();
    if (soundHit) AudioManager::PlayTargetSound();
    if (soundTrack) AudioManager::PlayFullAutoTargetSound();
}

void RecordableGameState::ReplayScore() {
    // A stored 8750 is shown as 87.5 percent.
    if (GameUI* ui = GameUI::instance.Get()) ui->UpdateScores(stateScore, float(stateAcc) / 100.0f);
}

Result RecordableGameState::GetCurrentStateAsResult() const {
    Result r;
    r.score = float(stateScore);
    r.accuracy = float(stateAcc) / 100.0f;
    r.hitCount = float(stateHitCount);
    r.killTimeSecond = float(stateKillTime) / 100.0f;
    return r;
}

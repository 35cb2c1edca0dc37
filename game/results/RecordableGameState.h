// RecordableGameState: the per-frame game state recorded beside a replay's objects.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "game/results/Result.h"

class ReplayIntSerializer;
class TaskScoreManager;
namespace engine {
class ReplayReader;
class ReplayWriter;
}  // namespace engine

class RecordableGameState : public engine::Component {
public:
    static constexpr int SHOOTING = 0;
    static constexpr int HIT = 1;
    static constexpr int SOUND_HIT = 2;
    static constexpr int SOUND_TRACK = 3;

    static engine::Ref<RecordableGameState> instance;
    // Sets a bit on the scene's recorder; nothing when the scene has none.
    static void SetBoolOnInstance(int index, bool value);

    RecordableGameState();

    void Initialize(const TaskScoreManager* scoreManager) { this->scoreManager = scoreManager; }
    // Bit `index` (modulo 32) of the input bits raised since the last recorded frame.
    void SetBool(int index, bool value);
    bool GetBool(int index) const;
    // Copies the run's counters: accuracy and kill time as hundredths, halves to even.
    void UpdateScoreState();
    // One recorded frame: stateInput, stateAcc, stateScore, stateHitCount, stateKillTime as
    // 32-bit ints; then the input bits are cleared, so bits raised between two recorded frames
    // go out once, with the later one.
    void SerializeFrame(ReplayIntSerializer& serializer, engine::ReplayWriter& writer);
    // Reads the five values back in that order, then plays their effects.
    void DeserializeFrame(ReplayIntSerializer& serializer, engine::ReplayReader& reader);
    // Playback: the shot, hit-marker and hit-sound effects of the input bits read back.
    void ReplayInputState();
    // Playback: the HUD shows the score and accuracy read back.
    void ReplayScore();
    // The result of a watched replay, from the state last read back.
    Result GetCurrentStateAsResult() const;

    int stateInput = 0;
    int stateAcc = 0;  // percent × 100
    int stateScore = 0;
    int stateHitCount = 0;
    int stateKillTime = 0;  // seconds × 100

private:
    const TaskScoreManager* scoreManager = nullptr;
};

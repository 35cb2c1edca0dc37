// RecordableGameState: the per-frame game state recorded beside a replay's objects.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "game/results/Result.h"

class TaskScoreManager;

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

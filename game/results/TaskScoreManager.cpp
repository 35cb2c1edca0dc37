// TaskScoreManager: derived values of one run's counters.
#include "game/results/TaskScoreManager.h"

// Turns the run's counters into accuracy, mean kill time and a score snapshot; 3 hits in 4 shots
// give an accuracy of 75.
float TaskScoreManager::AccuracyFormatted() const {
    if (weaponFireCount == 0) return 0.0f;
    return float(hitCount) * 100.0f / float(weaponFireCount);
}

float TaskScoreManager::AverageKillTime() const {
    if (listKillTime.empty()) return NoKillTime;
    return float(killTimeSum / double(listKillTime.size()));
}

void TaskScoreManager::AddKillTime(float seconds) {
    // List and sum must grow together, because the mean divides the sum by the list's size.
    listKillTime.push_back(seconds);
    killTimeSum += seconds;
}

TaskScoreManager::ScoreData TaskScoreManager::GetScoreData() const {
    return ScoreData{AccuracyFormatted(), score, killCount};
}

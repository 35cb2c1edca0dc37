// TaskScoreManager: the counters of one run (score, hits, kills, shots, kill times).
#pragma once

#include <vector>

class TaskScoreManager {
public:
    struct ScoreData {
        float accuracy = 0;  // percent, as AccuracyFormatted
        int score = 0;
        int killCount = 0;
    };

    // Kill time reported when no target was destroyed or expired during the run, seconds.
    static constexpr float NoKillTime = 60.0f;

    int Score() const { return score; }
    void SetScore(int value) { score = value; }
    int KillCount() const { return killCount; }
    void SetKillCount(int value) { killCount = value; }
    int HitCount() const { return hitCount; }
    void SetHitCount(int value) { hitCount = value; }
    int WeaponFireCount() const { return weaponFireCount; }
    void SetWeaponFireCount(int value) { weaponFireCount = value; }

    // Hits × 100 / shots in percent, unrounded; 0 when no shot was fired.
    float AccuracyFormatted() const;
    // Mean of the kill times in seconds; NoKillTime when there is none.
    float AverageKillTime() const;
    // One target destroyed or expired, `seconds` after it spawned.
    void AddKillTime(float seconds);
    const std::vector<float>& ListKillTime() const { return listKillTime; }

    ScoreData GetScoreData() const;

private:
    int score = 0;
    int killCount = 0;
    int hitCount = 0;
    int weaponFireCount = 0;
    std::vector<float> listKillTime;
    double killTimeSum = 0;  // kept beside the list so the mean costs nothing per frame
};

// Result: one finished run as stored in a task's result file.
#pragma once

#include "engine/io/JsonSerializer.h"

struct Result {
    float score = 0;
    float accuracy = 0;        // percent
    float killTimeSecond = 0;  // average time to kill, seconds
    float hitCount = 0;

    // `score` rounded to the nearest integer, halves to even (saturating).
    int ScoreInt() const;

    AIM_FIELDS(Result, score, accuracy, killTimeSecond, hitCount)
};

// Target kinds and score rules shared by the tracking and bot tasks.
#pragma once

#include <memory>

#include "game/targets/TargetBotObject.h"
#include "game/targets/behaviours/BehaviourScoreLinearReduction.h"
#include "game/targets/behaviours/BehaviourScoreTimeConstant.h"

struct MovingTargetKinds {
    // 2500 a second of contact: every hit is worth 200 times the hitbox multiplier (the
    // killing hit `scoreOnDestroy` when `overrideScoreOnDestroy`).
    static std::unique_ptr<BehaviourScoreTimeConstant::Settings> TimeConstantScore(
        bool overrideScoreOnDestroy, int scoreOnDestroy);
    // 200 when the target appears, falling to 140 at 3 seconds of its life.
    static std::unique_ptr<BehaviourScoreLinearReduction::Settings> SwitchingScore();

    // Body 1, head 4, no crouch.
    static std::unique_ptr<TargetBotObject::Settings> FlickBotSettings();
    // 500 when the bot appears, falling to 300 at 16 seconds.
    static std::unique_ptr<BehaviourScoreLinearReduction::Settings> FlickBotScore();

    // The lowest value of a tracking-bot hit for head multiplier m, so that a head hit is
    // worth m times it: round-half-even((50 - 15 / m) × 4), 140 for m = 1 up to 194 for
    // m = 10. A multiplier of 0 or less (head hits then score nothing) takes the value of
    // m = 1 rather than the formula's infinity.
    static int TrackingBotMinimumScore(int headMultiplier);
    // 200 when the bot appears, falling to TrackingBotMinimumScore(m) at 3 seconds.
    static std::unique_ptr<BehaviourScoreLinearReduction::Settings> TrackingBotScore(
        int headMultiplier);
};

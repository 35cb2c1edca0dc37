// Result: rounding of a stored run's score.
#include "game/results/Result.h"

#include "engine/math/Mathf.h"

int Result::ScoreInt() const {
    return engine::Mathf::SaturateToInt(engine::Mathf::RoundHalfEven(score));
}

// GameParameters: the descriptor of a legacy mode's stored values.
#include "legacy/GameParameters.h"

#include <utility>

// Takes the arrays by value and moves them into the fields, so a caller that gives up its vectors
// pays for no element copies. The counts are stored as passed, without a comparison with the array
// lengths, so the caller must keep them equal.
GameParameters::GameParameters(int floatNum, std::vector<engine::Vector2> floatRange,
                               std::vector<std::string> floatDesc, int vectorNum,
                               std::vector<engine::Vector2> vectorRange,
                               std::vector<std::string> vectorDesc, std::vector<float> floatDefault,
                               std::vector<engine::Vector2> vectorDefault)
    : FloatNum(floatNum),
      VectorNum(vectorNum),
      FloatRange(std::move(floatRange)),
      VectorRange(std::move(vectorRange)),
      FloatDesc(std::move(floatDesc)),
      VectorDesc(std::move(vectorDesc)),
      FloatDefault(std::move(floatDefault)),
      VectorDefault(std::move(vectorDefault)) {}

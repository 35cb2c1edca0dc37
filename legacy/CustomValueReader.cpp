// CustomValueReader: old custom-task values into mode fields, in descriptor order.
#include "legacy/CustomValueReader.h"

#include <cmath>

#include "engine/math/Mathf.h"

// Walks the stored floats and vectors with two separate cursors, so reading a vector never shifts
// the position among the floats. Each converter writes its field only when a finite value was
// read.
bool CustomValueReader::NextFloat(float& out) {
    if (floatIndex >= values.varFloat.size()) return false;
    // The cursor advances before the finite check, so a bad value uses up its slot and later
    // fields stay aligned. Callers pass a local because out is overwritten even on failure.
    out = values.varFloat[floatIndex++];
    return std::isfinite(out);
}

bool CustomValueReader::NextVector(engine::Vector2& out) {
    if (vectorIndex >= values.varVector.size()) return false;
    out = values.varVector[vectorIndex++];
    return std::isfinite(out.x) && std::isfinite(out.y);
}

void CustomValueReader::Int(int& field) {
    float v;
    if (NextFloat(v)) field = engine::Mathf::SaturateToInt(std::trunc(v));
}

void CustomValueReader::Whole(float& field, float factor) {
    float v;
    // The factor applies before truncation: 1.25 with factor 10 gives 12.
    if (NextFloat(v)) field = std::trunc(v * factor);
}

void CustomValueReader::Copy(float& field) {
    float v;
    if (NextFloat(v)) field = v;
}

void CustomValueReader::Divide(float& field, float divisor) {
    float v;
    if (NextFloat(v)) field = v / divisor;
}

void CustomValueReader::IntFirstDivide(float& field, float divisor) {
    float v;
    // Truncation comes first here: 7.5 with divisor 10 gives 0.7, where Divide gives 0.75.
    if (NextFloat(v)) field = float(engine::Mathf::SaturateToInt(std::trunc(v))) / divisor;
}

void CustomValueReader::Vector(engine::Vector2& field, float divisor) {
    engine::Vector2 v;
    if (NextVector(v)) field = {v.x / divisor, v.y / divisor};
}

void CustomValueReader::VectorWhole(engine::Vector2& field) {
    engine::Vector2 v;
    if (NextVector(v)) field = {std::trunc(v.x), std::trunc(v.y)};
}

// CustomValueReader: walks an old custom task's stored values in descriptor order and
// converts each into a mode field. A record that stores fewer values than the mode has
// fields leaves the rest at their editor-set values; a non-finite value leaves its field too.
#pragma once

#include <cstddef>

#include "engine/math/Vector.h"
#include "game/play/CustomTaskValues.h"

class CustomValueReader {
public:
    explicit CustomValueReader(const CustomTaskValues& values) : values(values) {}

    // Floats, in order.
    void Int(int& field);                              // truncated to a whole number
    void Whole(float& field, float factor = 1.0f);     // trunc(value x factor)
    void Copy(float& field);                           // unchanged
    void Divide(float& field, float divisor);          // value / divisor
    void IntFirstDivide(float& field, float divisor);  // trunc(value) / divisor
    // Vectors, in order.
    void Vector(engine::Vector2& field, float divisor = 1.0f);  // both components / divisor
    void VectorWhole(engine::Vector2& field);                   // both truncated

private:
    bool NextFloat(float& out);
    bool NextVector(engine::Vector2& out);

    const CustomTaskValues& values;
    size_t floatIndex = 0;
    size_t vectorIndex = 0;
};

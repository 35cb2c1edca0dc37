// Counts the bytes that operator new holds in this test program, with a resettable peak.
#pragma once

#include <cstddef>

namespace testing_memory {

// Bytes held now, and the most held since the last ResetPeak.
size_t Current();
size_t Peak();
void ResetPeak();

}  // namespace testing_memory

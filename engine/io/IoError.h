// Error types thrown by the engine's file and codec layer.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A file-system operation failed; the message names the operation, the path and the reason.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bytes or text that do not decode: corrupt or truncated compressed data, bad Base64, output past
// a size cap.
class CorruptDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine

// The errors the framework's collections raise, and their fixed message texts (SR).
#pragma once

#include <stdexcept>
#include <string>

namespace com::brisel::rivenmarks {

// The fixed texts. They hold no placeholders: the offending key, value or type never shows in
// a message, only the argument's name where one is given.
struct SR {
    static constexpr const char* Arg_ArrayPlusOffTooSmall = "Arg_ArrayPlusOffTooSmall";
    static constexpr const char* Arg_HTCapacityOverflow = "Arg_HTCapacityOverflow";
    static constexpr const char* Arg_NonZeroLowerBound = "Arg_NonZeroLowerBound";
    static constexpr const char* Arg_RankMultiDimNotSupported = "Arg_RankMultiDimNotSupported";
    static constexpr const char* Arg_WrongType = "Arg_WrongType";
    static constexpr const char* Argument_AddingDuplicate = "Argument_AddingDuplicate";
    static constexpr const char* Argument_InvalidArrayType = "Argument_InvalidArrayType";
    static constexpr const char* ArgumentOutOfRange_Index = "ArgumentOutOfRange_Index";
    static constexpr const char* InvalidOperation_EnumFailedVersion =
        "InvalidOperation_EnumFailedVersion";
    static constexpr const char* InvalidOperation_EnumOpCantHappen =
        "InvalidOperation_EnumOpCantHappen";
    static constexpr const char* NotSupported_KeyCollectionSet = "NotSupported_KeyCollectionSet";
    static constexpr const char* NotSupported_ValueCollectionSet =
        "NotSupported_ValueCollectionSet";
};

// Invalid argument. Text() is the fixed text; ParamName() the argument named, or empty.
class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(std::string text, std::string paramName = {})
        : std::invalid_argument(paramName.empty() ? text
                                                  : text + " (Parameter '" + paramName + "')"),
          text(std::move(text)),
          paramName(std::move(paramName)) {}
    const std::string& Text() const { return text; }
    const std::string& ParamName() const { return paramName; }

private:
    std::string text;
    std::string paramName;
};

// A required argument was missing (null). Carries no text of its own, only the name.
class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException({}, std::move(paramName)) {}
    const char* what() const noexcept override { return "Value cannot be null."; }
};

// An index outside its range; carries the offending value.
class ArgumentOutOfRangeException : public ArgumentException {
public:
    ArgumentOutOfRangeException(std::string paramName, long long actualValue, std::string text)
        : ArgumentException(std::move(text), std::move(paramName)), actualValue(actualValue) {}
    long long ActualValue() const { return actualValue; }

private:
    long long actualValue;
};

// An indexer read of a key that is not present.
class KeyNotFoundException : public std::runtime_error {
public:
    KeyNotFoundException() : std::runtime_error("KeyNotFound") {}
};

// A call that is not valid in the object's current state (an enumerator after a change).
class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(const std::string& text) : std::logic_error(text) {}
    std::string Text() const { return what(); }
};

// An operation the object does not offer (changing a read-only view). The text may be empty.
class NotSupportedException : public std::logic_error {
public:
    explicit NotSupportedException(const std::string& text = {}) : std::logic_error(text) {}
    std::string Text() const { return what(); }
};

}  // namespace com::brisel::rivenmarks

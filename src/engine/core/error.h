#pragma once

/// Mistakes of programming or configuration throw one of these, with a message that names the offending thing. Trouble
/// with run-time data is logged instead, and the game carries on with a default.

#include <stdexcept>

#include "engine/core/format.h"

namespace qlor {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}

    template <class First, class... Rest>
    Error(std::string_view format, const First& first, const Rest&... rest) : Error(Format(format, first, rest...)) {}
};

struct ArgumentError : Error {
    using Error::Error;
};

struct OutOfRangeError : ArgumentError {
    using ArgumentError::ArgumentError;
};

struct InvalidOperationError : Error {
    using Error::Error;
};

/// A value of one type was read as another.
struct InvalidCastError : Error {
    using Error::Error;
};

/// Something absent or destroyed was used.
struct NullReferenceError : Error {
    using Error::Error;
};

/// A file cannot be read or written, or does not hold what it should.
struct FileError : Error {
    using Error::Error;
};

}  // namespace qlor

#pragma once

#include <gmock/gmock.h>

#include "engine/core/format.h"

namespace qlor {

/// `EXPECT_TRUE(Near(position, {0, 0, 100}, 0.01))`, for vectors of any size and precision.
template <class Vector>
testing::AssertionResult Near(const Vector& actual, const Vector& expected, double tolerance = 1e-4) {
    if (distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Format("{0} is not within {1} of {2}", actual, tolerance, expected);
}

/// The message of the `Exception` that `action` throws.
template <class Exception>
std::string MessageOf(const auto& action) {
    try {
        action();
    } catch (const Exception& error) {
        return error.what();
    }
    return "nothing was thrown";
}

}  // namespace qlor

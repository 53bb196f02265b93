#pragma once

#include <cmath>
#include <string>

#include "engine/core/error.h"

namespace qlor::drive {

/// The words of one line of a script, taken from the left. A missing or malformed one throws ArgumentError.
class Arguments {
public:
    explicit Arguments(std::string_view line) : mRest(Trim(line)) {}

    bool AtEnd() const { return mRest.empty(); }

    /// `what` names the word in a message.
    std::string Word(std::string_view what) {
        if (AtEnd()) throw ArgumentError("{0} is missing", what);
        const std::string_view word = mRest.substr(0, mRest.find_first_of(" \t"));
        mRest = Trim(mRest.substr(word.size()));
        return std::string(word);
    }

    float Number(std::string_view what) {
        const std::string word = Word(what);
        const auto number = ParseNumber<float>(word);
        return number && std::isfinite(*number) ? *number : throw ArgumentError("{0} can't be \"{1}\"", what, word);
    }

    template <Enumeration E>
    E Member() {
        const std::string word = Word(kTypeName<E>);
        const auto member = ParseEnum<E>(word);
        return member ? *member : throw ArgumentError("{0} has no member {1}", kTypeName<E>, word);
    }

    /// All that is left of the line, which may be nothing.
    std::string Rest() { return std::string(std::exchange(mRest, {})); }

private:
    std::string_view mRest;
};

}  // namespace qlor::drive

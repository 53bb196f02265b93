/*
 * Turns types and enumeration numbers into names at run time, and looks enumeration members up by
 * exact spelling.
 */
#include "engine/core/names.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace qlor {

std::string TypeName(const std::type_info& type) {
    // __cxa_demangle allocates with malloc, so free releases the result; on failure it returns
    // null and the mangled name is used.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return std::string(detail::Unqualified(name ? name.get() : type.name()));
}

std::string EnumType::NameOf(int number) const {
    return number >= 0 && number < std::ssize(members) ? std::string(members[number]) : std::to_string(number);
}

// A member's position is its number, since members count up from 0.
std::optional<int> EnumType::Find(std::string_view member) const {
    const auto found = std::ranges::find(members, member);
    return found == members.end() ? std::nullopt : std::optional<int>(found - members.begin());
}

std::string ToUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    }
    return upper;
}

}  // namespace qlor

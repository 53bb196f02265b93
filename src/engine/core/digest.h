#pragma once

#include <string>
#include <string_view>

namespace qlor {

/// The 16 bytes of the digest. It detects edits; it is no protection against an attacker.
std::string Md5(std::string_view bytes);

std::string Base64(std::string_view bytes);

}  // namespace qlor

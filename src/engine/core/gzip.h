#pragma once

#include <string>
#include <string_view>

namespace qlor {

enum class CompressionLevel { Optimal, Fastest, NoCompression };

/// The bytes as a gzip stream (RFC 1952).
std::string Gzip(std::string_view bytes, CompressionLevel level);

/// Throws an Error when the stream is damaged, cut short, or holds more than `maxBytes`.
std::string Gunzip(std::string_view stream, std::size_t maxBytes);

}  // namespace qlor

/*
 * Compresses and expands gzip data in memory with zlib. Gzip and Gunzip each set up a stream, put
 * its cleanup in a StreamEnd and let Pump run deflate or inflate over the whole input, one block
 * of output at a time.
 */
#include "engine/core/gzip.h"

#include <memory>

#define ZLIB_CONST
#include <zlib.h>

#include "engine/core/error.h"

namespace qlor {
namespace {

// Adding 16 to the window bits makes zlib use the gzip header and trailer instead of its own.
constexpr int kGzipWindowBits = MAX_WBITS + 16;

/// Feeds `input` through `step` until the stream ends.
std::string Pump(z_stream& stream, int (*step)(z_streamp, int), std::string_view input, std::size_t maxBytes) {
    // zlib counts the available input in 32 bits, and a longer size would be cut by the cast
    // below.
    if (input.size() > UINT32_MAX) throw ArgumentError("Too much data for gzip");
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());

    std::string output;
    std::array<char, 1 << 16> block;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = reinterpret_cast<Bytef*>(block.data());
        stream.avail_out = block.size();
        status = step(&stream, Z_FINISH);
        // A full block only means that another round is needed. Stopping with room left and no end
        // of stream means that the input ran out or is damaged.
        const bool needsRoom = (status == Z_OK || status == Z_BUF_ERROR) && stream.avail_out == 0;
        if (status != Z_STREAM_END && !needsRoom) {
            throw Error("The gzip data is damaged: {0}", stream.msg ? stream.msg : "it ends too soon");
        }
        output.append(block.data(), block.size() - stream.avail_out);
        // Checked after each block, so a small stream that expands enormously is stopped at most
        // 64 KiB past the limit.
        if (output.size() > maxBytes) throw Error("The gzip data holds more than {0} bytes", maxBytes);
    }
    return output;
}

using StreamEnd = std::unique_ptr<z_stream, int (*)(z_streamp)>;

}  // namespace

std::string Gzip(std::string_view bytes, CompressionLevel level) {
    const int effort = level == CompressionLevel::Optimal   ? Z_DEFAULT_COMPRESSION
                       : level == CompressionLevel::Fastest ? Z_BEST_SPEED
                                                            : Z_NO_COMPRESSION;
    z_stream stream{};
    if (deflateInit2(&stream, effort, Z_DEFLATED, kGzipWindowBits, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::bad_alloc();
    }
    // Made only once the setup has succeeded; it frees zlib's buffers even when Pump throws.
    const StreamEnd end(&stream, deflateEnd);
    return Pump(stream, deflate, bytes, SIZE_MAX);
}

std::string Gunzip(std::string_view stream, std::size_t maxBytes) {
    z_stream state{};
    if (inflateInit2(&state, kGzipWindowBits) != Z_OK) throw std::bad_alloc();
    const StreamEnd end(&state, inflateEnd);
    return Pump(state, inflate, stream, maxBytes);
}

}  // namespace qlor

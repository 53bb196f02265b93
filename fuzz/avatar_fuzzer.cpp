// The player's avatar, a picture from the online service saved to a file. One that can't be decoded is a FileError
// that names it; one that can becomes a texture of its size.

#include "engine/core/error.h"
#include "engine/core/per_engine.h"
#include "engine/render/image.h"
#include "engine/render/resources/texture.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qlor;
    constexpr std::string_view kName = "avatar-1.png";
    const Registry registry;
    try {
        const Image image = DecodeImage(fuzz::Text(data, size), kName);
        if (image.width <= 0 || image.height <= 0 ||
            image.pixels.size() != size_t(image.width) * size_t(image.height)) {
            fuzz::Fail("the picture's size does not match its pixels");
        }
        const Texture texture(image);
        if (texture.Width() != image.width || texture.Height() != image.height)
            fuzz::Fail("the texture's size is wrong");
    } catch (const FileError& error) {
        fuzz::ExpectNamed(error, kName);
    }
    return 0;
}

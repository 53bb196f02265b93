// The crop is in the source's pixels, from its top left corner. The picture is only ever made smaller, by averaging
// each target pixel's share of the source in linear light, so that thin lines and text stay even.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/files.h"
#include "engine/render/image.h"
#include "manual/manual_tools.h"

namespace qlor {
namespace {

// Turns one command line into one picture file. Parse fills a Request, and MakePicture passes the
// loaded source through Crop, then Shrink, then the optional tint, and saves by the target's
// extension. The crop comes first, so the requested width is measured against the cropped picture.
// Failed checks throw ArgumentError, and nothing is written until all of the steps have passed.
struct Request {
    Path source, target;
    int cropX = 0, cropY = 0, cropWidth = 0, cropHeight = 0;  ///< pixels from the top left; 0 wide keeps it all
    int width = 0;                                            ///< 0 keeps the width
    // Used only for a JPEG target; a PNG ignores it.
    int quality = 85;
    std::optional<Color32> tint;  ///< multiplies every pixel, to colour a white glyph
};

// The end check refuses trailing text, so "12px" fails instead of reading as 12. A minus sign is
// accepted here; Crop and Shrink refuse negative sizes later.
int Number(std::string_view option, std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw ArgumentError("{0} wants a whole number, not \"{1}\"", option, text);
    return value;
}

/// RRGGBB in hexadecimal.
Color32 Colour(std::string_view option, std::string_view text) {
    // The length check keeps short forms such as "F80" out, and the end check refuses a "0x"
    // prefix. FF8000 gives 255, 128, 0, as each cast keeps the low eight bits.
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.size() != 6 || error != std::errc() || end != text.data() + text.size())
        throw ArgumentError("{0} wants a colour as RRGGBB, not \"{1}\"", option, text);
    return {std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
}

// Options and file names may come in any order, and a repeated option overwrites its earlier
// value.
Request Parse(std::span<char*> arguments) {
    Request request;
    std::vector<std::string_view> files;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Moves the loop's own index, so a consumed value is not read again as an option or a
        // file. `argument` still holds the option, which the error names.
        const auto next = [&]() -> std::string_view {
            if (++i >= arguments.size()) throw ArgumentError("{0} wants a value", argument);
            return arguments[i];
        };
        if (argument == "--crop") {
            for (int* value : {&request.cropX, &request.cropY, &request.cropWidth, &request.cropHeight})
                *value = Number(argument, next());
        } else if (argument == "--width") {
            request.width = Number(argument, next());
        } else if (argument == "--quality") {
            request.quality = Number(argument, next());
        } else if (argument == "--tint") {
            request.tint = Colour(argument, next());
        } else if (argument.starts_with("--")) {
            throw ArgumentError("Unknown option {0}", argument);
        } else {
            files.push_back(argument);
        }
    }
    if (files.size() != 2) throw ArgumentError("Give a source and a target picture, not {0} files", files.size());
    request.source = files[0];
    request.target = files[1];
    return request;
}

// A width of 0 returns the whole picture, whatever the other three numbers are.
Image Crop(const Image& image, const Request& request) {
    if (request.cropWidth == 0) return image;
    const int x = request.cropX, top = request.cropY, width = request.cropWidth, height = request.cropHeight;
    if (x < 0 || top < 0 || width <= 0 || height <= 0 || x + width > image.width || top + height > image.height)
        throw ArgumentError("The crop {0}x{1} at ({2}, {3}) leaves the picture of {4}x{5}", width, height, x, top,
                            image.width, image.height);
    Image cropped(width, height);
    // In a picture 100 high, a crop 30 high at top 10 starts at row 60 and copies rows 60 to 89.
    const int bottom = image.height - top - height;  // rows count from the bottom
    for (int row = 0; row < height; ++row) std::copy_n(&image.At(x, bottom + row), width, &cropped.At(0, row));
    return cropped;
}

/// How much of each source pixel along one axis falls into target pixel `index`, as (first, weights).
std::pair<int, std::vector<float>> Share(int index, int sourceSize, int targetSize) {
    // Shrinking 5 pixels to 2 gives a scale of 2.5: index 0 gets weights 0.4, 0.4, 0.2 from pixel
    // 0, and index 1 gets 0.2, 0.4, 0.4 from pixel 2. The shared middle pixel is split, and each
    // set adds up to 1, which keeps the brightness.
    const double scale = double(sourceSize) / targetSize;
    const double start = index * scale, end = start + scale;
    std::vector<float> weights;
    const int first = int(start);
    // The bound by sourceSize stops a rounding error in `end` from reaching past the last pixel.
    for (int i = first; i < std::min(sourceSize, int(std::ceil(end))); ++i)
        weights.push_back(float((std::min<double>(end, i + 1) - std::max<double>(start, i)) / scale));
    return {first, weights};
}

Image Shrink(const Image& image, int width) {
    if (width == 0 || width == image.width) return image;
    if (width < 0 || width > image.width)
        throw ArgumentError("--width {0} would not make a picture {1} wide smaller", width, image.width);
    // Keeps the proportions: 1600x900 at width 400 becomes 225 high. A very flat picture still
    // gets one row.
    const int height = std::max(1, int(std::lround(double(image.height) * width / image.width)));
    // Converted once up front, since a source pixel on a border counts towards several target
    // pixels.
    std::vector<Color> linear(image.pixels.size());
    std::transform(image.pixels.begin(), image.pixels.end(), linear.begin(), ToLinear);

    Image shrunk(width, height);
    for (int y = 0; y < height; ++y) {
        const auto [firstRow, rowWeights] = Share(y, image.height, height);
        for (int x = 0; x < width; ++x) {
            const auto [firstColumn, columnWeights] = Share(x, image.width, width);
            Color sum{0, 0, 0, 0};
            for (size_t j = 0; j < rowWeights.size(); ++j)
                for (size_t i = 0; i < columnWeights.size(); ++i) {
                    // Row weight times column weight is the share of the target pixel's area that
                    // this source pixel covers.
                    const Color& c = linear[size_t(firstRow + int(j)) * size_t(image.width) + size_t(firstColumn) + i];
                    sum = sum + c * (rowWeights[j] * columnWeights[i]);
                }
            shrunk.At(x, y) = ToSrgb(sum);
        }
    }
    return shrunk;
}

}  // namespace

void MakePicture(std::span<char*> arguments) {
    const Request request = Parse(arguments);
    Image picture = Shrink(Crop(LoadImage(request.source), request), request.width);
    if (request.tint) {
        // Adding 127 rounds to the nearest value: 200 times 200 gives 157, where plain division
        // would give 156. A factor of 255 changes nothing, so white becomes exactly the tint.
        const auto times = [](std::uint8_t a, std::uint8_t b) { return std::uint8_t((a * b + 127) / 255); };
        for (Color32& pixel : picture.pixels)
            pixel = {times(pixel.r, request.tint->r), times(pixel.g, request.tint->g), times(pixel.b, request.tint->b),
                     pixel.a};
    }
    // The comparison is case-sensitive, so ".JPG" is refused.
    const Path extension = request.target.extension();
    if (extension == ".jpg" || extension == ".jpeg")
        SaveFile(request.target, EncodeJpeg(picture, request.quality));
    else if (extension == ".png")
        SavePng(picture, request.target);
    else
        throw ArgumentError("Can't write {0}: name a .jpg or a .png", request.target);
}

}  // namespace qlor

// The star catalogue, a CSV file of another package's. A line it can't use is a FileError that names the file; every
// star it gives is a direction of unit length with a colour inside the displayable range.

#include <cmath>

#include "engine/core/error.h"
#include "fuzz_support.h"
#include "sky/star_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qlor;
    constexpr std::string_view kName = "stars.csv";
    try {
        for (const StarLight& star : ParseStarCatalogue(fuzz::Text(data, size), kName)) {
            if (!(std::abs(length(star.direction) - 1) < 1e-4f)) fuzz::Fail("a star's direction is not a unit vector");
            for (int i = 0; i < 3; ++i) {
                if (!(star.color[i] >= 0 && star.color[i] <= 1)) fuzz::Fail("a star's colour is out of range");
            }
        }
    } catch (const FileError& error) {
        fuzz::ExpectNamed(error, kName);
    }
    return 0;
}

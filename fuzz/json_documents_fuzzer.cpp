// The JSON documents that the flight model reads at start, the airframe and the atmosphere's tables, and the small
// lenient reader of foundation/text. Each input goes through every reader. The first two may throw any exception of
// the standard library's, which their loaders turn into a FileError that names the file; the lenient reader throws
// only the errors it documents.

#include <nlohmann/json.hpp>

#include "flight/air/nrlmsise/parameters.h"
#include "flight/airframe.h"
#include "foundation/text/json_parser.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qlor;
    const std::string_view text = fuzz::Text(data, size);
    try {
        Airframe::Parse(text);
    } catch (const std::exception&) {
    }
    try {
        AtmosphereNRLMSISE::Parameters::Parse(text);
    } catch (const std::exception&) {
    }
    try {
        JSONParser(text).ParseObject();
    } catch (const Error&) {
    }
    return 0;
}

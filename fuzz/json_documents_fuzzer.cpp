// The JSON documents that the flight model reads at start, the airframe and the atmosphere's tables, and the small
// lenient reader of foundation/text. Each input goes through every reader. The first two may throw any exception of
// the standard library's, which their loaders turn into a FileError that names the file; the lenient reader throws
// only the errors it documents.

#include <nlohmann/json.hpp>

#include "flight/air/nrlmsise/parameters.h"
#include "flight/airframe.h"
#include "foundation/text/json_parser.h"
#include "fuzz_support.h"

namespace {

/// Whether `read` runs through. An exception of type `Refusal` is the reader's answer to a damaged text; any other
/// exception goes on to the fuzzer.
template <class Refusal>
bool Reads(const auto& read) {
    try {
        read();
        return true;
    } catch (const Refusal&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qlor;
    const std::string_view text = fuzz::Text(data, size);
    Reads<std::exception>([&] { Airframe::Parse(text); });
    Reads<std::exception>([&] { AtmosphereNRLMSISE::Parameters::Parse(text); });
    Reads<Error>([&] { JSONParser(text).ParseObject(); });
    return 0;
}

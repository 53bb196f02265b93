// The translation table: CSV text as a translator's spreadsheet may save it. Every entry that it yields maps a key to
// a text that is not empty.

#include "foundation/text/translation.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const auto& [key, text] : qlor::Translation::ReadTable(qlor::fuzz::Text(data, size))) {
        if (key.empty() || text.empty()) qlor::fuzz::Fail("an entry of the table is empty");
    }
    return 0;
}

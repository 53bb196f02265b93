#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qlor::CsvParser {

using Row = std::vector<std::string>;

/// Splits UTF-8 text into rows of fields. The first `;` or `,` outside quotes is the delimiter from then on. Quotes
/// group text and are dropped; inside them a backslash takes the next character as it is. Empty fields are dropped, and
/// so is a line with no delimiter after its first field.
std::vector<Row> Parse(std::string_view csv);

}  // namespace qlor::CsvParser

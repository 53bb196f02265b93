/*
 * Splits text in one pass, feeding each character to a small state machine that collects a field,
 * then a row, then all rows.
 */
#include "foundation/text/csv_parser.h"

#include <optional>
#include <utility>

namespace qlor::CsvParser {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class State { NORMAL, QUOTE, ESCAPE };

class Reader {
public:
    void Read(char c) {
        if (mState == State::ESCAPE) {
            // Taken literally, even a quote or a backslash.
            mField += c;
            mState = State::QUOTE;
        } else if (c == '"') {
            // A quote only switches the mode and may stand mid-field: a"b;c"d is the single field
            // ab;cd.
            mState = mState == State::QUOTE ? State::NORMAL : State::QUOTE;
        } else if (mState == State::NORMAL) {
            ReadUnquoted(c);
        } else if (c == '\\') {
            mState = State::ESCAPE;
        } else {
            mField += c;
        }
    }

    std::vector<Row> Finish() {
        // The last line may lack a line break.
        EndRow();
        return std::move(mRows);
    }

private:
    void ReadUnquoted(char c) {
        // Settled once for the whole text; afterwards the other character is ordinary text.
        if (!mDelimiter && (c == ';' || c == ',')) mDelimiter = c;
        if (c == mDelimiter) {
            EndField();
        } else if (c == '\r' || c == '\n') {
            EndRow();
        } else {
            mField += c;
        }
    }

    void EndField() {
        if (!mField.empty()) mRow.push_back(std::exchange(mField, {}));
    }

    void EndRow() {
        // No field has been ended yet, so the pending text is dropped with the line. This also
        // absorbs the second half of "\r\n".
        if (mRow.empty()) return mField.clear();
        // The last field has no delimiter after it and must be added before the row is stored.
        EndField();
        mRows.push_back(std::exchange(mRow, {}));
    }

    State mState = State::NORMAL;
    std::optional<char> mDelimiter;
    std::string mField;
    Row mRow;
    std::vector<Row> mRows;
};

}  // namespace

std::vector<Row> Parse(std::string_view csv) {
    if (csv.starts_with(kByteOrderMark)) csv.remove_prefix(kByteOrderMark.size());
    Reader reader;
    for (const char c : csv) reader.Read(c);
    return reader.Finish();
}

}  // namespace qlor::CsvParser

/*
 * Covers the path from CSV text to a translated word: the parser splits rows, rows of two fields
 * become a key table, and lookups answer from it. A failed lookup returns the key behind an
 * exclamation mark instead of throwing. The last test reads the real English table.
 */
#include "foundation/text/csv_parser.h"
#include "foundation/text/translation.h"
#include "support/settings_test.h"

namespace qlor {
namespace {

TEST(CsvParser, FollowsItsQuotingAndDelimiterRules) {
    // The cases pin these rules: a byte order mark is dropped, blank lines and rows without a
    // delimiter vanish, empty fields are left out, a comma is plain text in a row split by
    // semicolons, and an unclosed quote runs to the end.
    const struct {
        const char* text;
        std::vector<CsvParser::Row> rows;
    } cases[] = {{"\xEF\xBB\xBFKEY;Text one\r\n\r\nKEY2;Text, two", {{"KEY", "Text one"}, {"KEY2", "Text, two"}}},
                 {"k,\"a,\\\"b\\\"\n\"c", {{"k", "a,\"b\"\nc"}}},
                 {"alone\na;;b\nkey;\n", {{"a", "b"}, {"key"}}},
                 {"a;\"open\nb;c", {{"a", "open\nb;c"}}}};
    for (const auto& [text, rows] : cases) EXPECT_EQ(CsvParser::Parse(text), rows) << text;
}

TEST(Translation, KeepsTheLaterTextOfAKeyAndOnlyTwoFieldRows) {
    const auto table = Translation::ReadTable("KEY;first\nKEY2;two\nKEY;second\nalone\nthree;fields;here\n");
    EXPECT_EQ(table, (std::unordered_map<std::string, std::string>{{"KEY", "second"}, {"KEY2", "two"}}));
}

using TranslationTest = SettingsTest;

TEST_F(TranslationTest, AnswersFromTheTableTheUserNameOrNotAtAll) {
    EXPECT_EQ(Translation::Get(QlorSettings::NewFlight::LandingSite::WSSH), "White Sands");
    EXPECT_EQ(Translation::Get(QlorSettings::WindSpeed{9}), "!ENUM_WINDSPEED_9");
    EXPECT_EQ(log.Infos("[TRANSLATION] No translation for key \"ENUM_WINDSPEED_9\""), 1);
    EXPECT_EQ(Translation::MissingCount(), 1);

    // Until the platform names the player, the selector's first choice keeps the table's word, not an empty label.
    EXPECT_EQ(Translation::Get(QlorSettings::Player::USER), "Pilot");
    // A known user name wins over the table, even over a text set afterwards.
    Settings().achievementStorage.userName = "Ada";
    Translation::Set(QlorSettings::Player::USER, "Somebody else");
    EXPECT_EQ(Translation::Get("ENUM_PLAYER_USER"), "Ada");
}

TEST_F(TranslationTest, AMissingTableIsReportedAndEmpty) {
    SceneObject::Create("table").Add<Translation>("xx_xx");
    EXPECT_EQ(Translation::Get("ENUM_PLAYER_GUEST"), "!ENUM_PLAYER_GUEST");
    EXPECT_EQ(log.Errors("xx_xx"), 1);
    log.Clear();
}

TEST(TranslationTable, HasOneTextForEachKey) {
    std::set<std::string> keys;
    // Parses the rows directly because ReadTable would hide both problems: it overwrites repeated
    // keys and skips rows without exactly two fields.
    for (const auto& row : CsvParser::Parse(ReadFile(AssetPath("Translations/en_us.csv")))) {
        EXPECT_EQ(row.size(), 2) << row[0];
        EXPECT_TRUE(keys.insert(row[0]).second) << row[0];
    }
}

}  // namespace
}  // namespace qlor

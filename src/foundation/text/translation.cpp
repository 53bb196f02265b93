/*
 * Looks up texts for the player by key, in a table filled from a CSV file when the component is
 * created. The static calls reach that table through the singleton, while the user name source and
 * the count of failed look-ups are kept per engine, outside it.
 */
#include "foundation/text/translation.h"

#include "engine/core/files.h"
#include "foundation/text/csv_parser.h"

namespace qlor {
namespace {

struct Statics {
    Listener<std::string&> userNameSource;
    int missingCount = 0;
};

}  // namespace

std::string Translation::Get(const std::string& key) {
    const auto& userNameSource = PerEngine<Statics>().userNameSource;
    // While a source is set, a text stored under this key with Set shows only when the source
    // leaves the name empty.
    if (key != "ENUM_PLAYER_USER" || !userNameSource) return Singleton<Translation>::INSTANCE()->Translate(key);
    std::string userName;
    userNameSource(userName);
    // Until the platform has named the player, the table's word stands in.
    return userName.empty() ? Singleton<Translation>::INSTANCE()->Translate(key) : userName;
}

void Translation::Set(const std::string& key, std::string value) {
    Singleton<Translation>::INSTANCE()->mDict[key] = std::move(value);
}

bool Translation::ContainsKey(const std::string& key) {
    return Singleton<Translation>::INSTANCE()->mDict.contains(key);
}

std::string Translation::KeyOf(const EnumType& type, int number) {
    return ToUpper(Format("ENUM_{0}_{1}", type.name, type.NameOf(number)));
}

void Translation::SetUserNameSource(Listener<std::string&> source) {
    PerEngine<Statics>().userNameSource = std::move(source);
}

int Translation::MissingCount() { return PerEngine<Statics>().missingCount; }

std::string Translation::Translate(const std::string& key) const {
    if (const auto found = mDict.find(key); found != mDict.end()) return found->second;
    // The counter lives outside the object, so this const method can raise it.
    ++PerEngine<Statics>().missingCount;
    LogInfo("[TRANSLATION] No translation for key \"{0}\"", key);
    return "!" + key;
}

std::unordered_map<std::string, std::string> Translation::ReadTable(std::string_view csv) {
    std::unordered_map<std::string, std::string> table;
    for (auto& row : CsvParser::Parse(csv)) {
        // Assigning through the index lets a later row replace an earlier one; inserting would
        // keep the first.
        if (row.size() == 2) table[row[0]] = std::move(row[1]);
    }
    return table;
}

void Translation::OnCreate() {
    try {
        mDict = ReadTable(ReadFile(AssetPath(path) / (countryCode + ".csv")));
    } catch (const FileError& error) {
        // A file error leaves the table empty, so look-ups give marked keys until Set adds texts.
        LogError("[TRANSLATION] {0}", error);
    }
}

}  // namespace qlor

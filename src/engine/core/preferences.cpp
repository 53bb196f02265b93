/*
 * Keeps settings in memory as typed entries between the reading of a JSON file and later writes of
 * it. Open() parses the file into mEntries or, if that fails, tries to move it aside. The getters
 * convert entries on demand and give the caller's default where they can't, while the setters go
 * through Set(), which notes whether anything differs. Open() must come before Save(), as it sets
 * the path.
 */
#include "engine/core/preferences.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/core/per_engine.h"

namespace qlor {
namespace {

namespace fs = std::filesystem;

/// JSON has no numbers that aren't finite, so these are stored as texts.
struct NonFinite {
    std::string_view text;
    float value;
};
constexpr NonFinite kNonFinite[] = {{"NaN", std::numeric_limits<float>::quiet_NaN()},
                                    {"Infinity", std::numeric_limits<float>::infinity()},
                                    {"-Infinity", -std::numeric_limits<float>::infinity()}};

// NaN compares unequal to itself, so == alone would not find its row in kNonFinite.
bool IsSame(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

template <class T>
T Damaged(const std::string& key, const char* expected, T fallback) {
    LogWarning("[PREFS] {0} is not {1}; using its default", key, expected);
    return fallback;
}

}  // namespace

Preferences& Preferences::Get() { return PerEngine<Preferences>(); }

void Preferences::Open(Path file) {
    mFile = std::move(file);
    RemoveAbandonedDrafts(mFile);
    std::error_code ignored;
    if (fs::status(mFile, ignored).type() == fs::file_type::not_found) return;
    try {
        Parse(ReadFile(mFile));
    } catch (const std::exception& error) {
        SetAside(error);
    }
}

void Preferences::Parse(const std::string& text) {
    const nlohmann::json stored = nlohmann::json::parse(text);
    if (!stored.is_object()) throw FileError("it holds no keys");
    for (const auto& [key, value] : stored.items()) {
        // The entry is made before its type is known, so a bool, null, array or object stays
        // std::monostate: the getters report it and Save() leaves it out.
        Entry& entry = mEntries[key];
        if (value.is_number_integer()) entry = value.get<std::int64_t>();
        if (value.is_number_float()) entry = value.get<double>();
        if (value.is_string()) entry = value.get<std::string>();
    }
}

void Preferences::SetAside(const std::exception& reason) {
    std::error_code error;
    Path aside;
    // Takes the first free number, so files set aside earlier are kept: with .unreadable-1 there,
    // .unreadable-2 is used.
    for (int n = 1; aside.empty() || fs::exists(aside, error); ++n) aside = Format("{0}.unreadable-{1}", mFile, n);
    fs::rename(mFile, aside, error);
    // If the rename failed, the unreadable file still has its name, and Save() refuses to write
    // over it.
    mMustNotOverwrite = static_cast<bool>(error);
    LogWarning("[PREFS] {0} can't be read ({1}). It is kept as {2}", mFile, reason, error ? mFile : aside);
}

const Preferences::Entry* Preferences::Find(const std::string& key) const {
    const auto found = mEntries.find(key);
    return found == mEntries.end() ? nullptr : &found->second;
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    const Entry* entry = Find(key);
    if (!entry) return fallback;
    const auto* number = std::get_if<std::int64_t>(entry);
    // A stored 3000000000 is beyond int and 2.0 is a double, so both give the fallback.
    return number && std::in_range<int>(*number) ? static_cast<int>(*number) : Damaged(key, "an integer", fallback);
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
    const Entry* entry = Find(key);
    if (!entry) return fallback;
    if (const auto* whole = std::get_if<std::int64_t>(entry)) return static_cast<float>(*whole);
    if (const auto* text = std::get_if<std::string>(entry)) {
        const auto named = std::ranges::find(kNonFinite, *text, &NonFinite::text);
        return named != std::end(kNonFinite) ? named->value : Damaged(key, "a number", fallback);
    }
    const auto* number = std::get_if<double>(entry);
    // 1e300 fits a double but not a float, so it counts as damaged.
    const bool fits = number && std::abs(*number) <= std::numeric_limits<float>::max();
    return fits ? static_cast<float>(*number) : Damaged(key, "a number", fallback);
}

std::string Preferences::GetText(const std::string& key, const std::string& fallback) const {
    const Entry* entry = Find(key);
    if (!entry) return fallback;
    const auto* text = std::get_if<std::string>(entry);
    return text ? *text : Damaged(key, "a text", fallback);
}

void Preferences::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        // The search finds a row for each such value: a float that isn't finite is NaN or one of
        // the two infinities.
        const auto named = std::ranges::find_if(kNonFinite, [&](const NonFinite& n) { return IsSame(n.value, value); });
        return Set(key, std::string(named->text));
    }
    // Through its shortest text, so that the file says 0.4 rather than 0.4000000059604645.
    Set(key, ParseNumber<double>(Format("{0}", value)).value_or(value));
}

void Preferences::Set(const std::string& key, Entry entry) {
    Entry& stored = mEntries[key];
    // Compared before the move below empties the new entry. A new key starts as std::monostate and
    // so counts as a change; |= keeps earlier changes that are not yet saved.
    mChanged |= stored != entry;
    stored = std::move(entry);
}

bool Preferences::Save() {
    if (!mChanged) return true;
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& [key, entry] : mEntries) {
        const auto write = [&, &key = key]<class T>(const T& value) {
            if constexpr (!std::is_same_v<T, std::monostate>) stored[key] = value;
        };
        std::visit(write, entry);
    }
    try {
        if (mMustNotOverwrite) throw FileError("Can't save {0}: the unreadable file is still there", mFile);
        // With replace, invalid UTF-8 becomes a replacement character; the default handler would
        // throw a type_error, which the catch below doesn't take.
        SaveFile(mFile, stored.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
    } catch (const FileError& error) {
        LogError("[PREFS] {0}", error);
        return false;
    }
    // Reached only after SaveFile() returns without throwing, so a failed save is tried again at
    // the next call.
    mChanged = false;
    return true;
}

}  // namespace qlor

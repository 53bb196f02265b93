#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/core/files.h"

namespace qlor {

/// The key-value store behind the settings: integers, floats and texts in one JSON file.
class Preferences {
public:
    static Preferences& Get();

    /// Reads the file, if there is one. One that can't be read is renamed and reported, never overwritten. The drafts
    /// that killed saves left beside it are removed.
    void Open(Path file);

    /// An entry of another type is reported by its key and gives `fallback`, as a missing one does silently. A float
    /// that isn't finite is stored as the text "NaN", "Infinity" or "-Infinity", and read back as itself.
    int GetInt(const std::string& key, int fallback) const;
    float GetFloat(const std::string& key, float fallback) const;
    std::string GetText(const std::string& key, const std::string& fallback) const;

    void SetInt(const std::string& key, int value) { Set(key, std::int64_t{value}); }
    void SetFloat(const std::string& key, float value);
    void SetText(const std::string& key, std::string value) { Set(key, std::move(value)); }

    int Count() const { return static_cast<int>(mEntries.size()); }

    /// Writes the file if it differs from the entries. A failure is logged as an error and leaves the old file.
    bool Save();

private:
    /// The first alternative stands for a stored value that is neither a number nor a text.
    using Entry = std::variant<std::monostate, std::int64_t, double, std::string>;

    void Parse(const std::string& text);
    void SetAside(const std::exception& reason);
    void Set(const std::string& key, Entry entry);
    const Entry* Find(const std::string& key) const;

    Path mFile;
    std::map<std::string, Entry> mEntries;
    bool mChanged = false;
    bool mMustNotOverwrite = false;
};

}  // namespace qlor

#pragma once

// What the fuzz targets share: the input as text, a quiet log, a scratch folder, and a way to report a broken promise.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/core/asset_bundle.h"
#include "engine/core/error.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace qlor::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Stops the run as a crash, which libFuzzer reports with the input that caused it.
[[noreturn]] inline void Fail(std::string_view what) {
    std::fprintf(stderr, "FUZZ FAILURE: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

/// A reader's error must say what it was reading.
inline void ExpectNamed(const std::exception& error, std::string_view thing) {
    if (std::string_view(error.what()).find(thing) == std::string_view::npos) {
        Fail(Format("the error \"{0}\" does not name {1}", error.what(), thing));
    }
}

/// Readers report every damaged input, and a fuzzer makes millions: from the first call on, the log goes nowhere. A
/// target calls it with each input, since the log may not be set up yet while the program's statics are.
inline void SilenceLog() {
    static const LogSink previous = SetLogSink([](LogLevel, std::string_view) {});
}

/// A folder for the files that one input becomes, emptied before each input.
class Scratch {
public:
    const Path& Get() const { return mFolder.Get(); }
    Path operator/(const Path& relative) const { return mFolder / relative; }

    void Clear() const {
        for (const auto& entry : std::filesystem::directory_iterator(mFolder.Get())) {
            std::filesystem::remove_all(entry.path());
        }
    }

private:
    TemporaryFolder mFolder;
};

/// How a target that writes files starts each input: the log silenced, and the program's scratch folder emptied.
inline const Scratch& FreshScratch() {
    SilenceLog();
    static const Scratch scratch;
    scratch.Clear();
    return scratch;
}

/// Writes the zip archive that an input stands for to `file`. An input that starts with '#' lists entries, each a byte
/// of name length, the name, two bytes (little-endian) of data length and the data, which the bundle writer packs, so
/// that the fuzzer reaches what a reader does with names and contents without forging zip's checksums; any other input
/// is the archive's bytes as they stand. False when the writer refuses the entries (a name given twice, say).
inline bool WriteArchive(std::string_view input, const Path& file) {
    if (!input.starts_with('#')) {
        SaveFile(file, input);
        return true;
    }
    std::vector<AssetBundle::Asset> entries;
    for (std::string_view rest = input.substr(1); !rest.empty();) {
        const std::size_t nameSize = static_cast<unsigned char>(rest[0]);
        if (rest.size() < 3 + nameSize) break;
        const std::string_view name = rest.substr(1, nameSize);
        const std::size_t dataSize = static_cast<unsigned char>(rest[1 + nameSize]) |
                                     static_cast<std::size_t>(static_cast<unsigned char>(rest[2 + nameSize])) << 8;
        rest.remove_prefix(3 + nameSize);
        const std::string_view bytes = rest.substr(0, dataSize);
        rest.remove_prefix(bytes.size());
        entries.emplace_back(std::string(name), std::string(bytes));
    }
    try {
        AssetBundle::Save(file, entries);
    } catch (const FileError&) {
        return false;
    }
    return true;
}

}  // namespace qlor::fuzz

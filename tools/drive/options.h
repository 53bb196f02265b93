#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/files.h"

namespace qlor::drive {

/// The command line.
struct Options {
    /// Throws ArgumentError, naming what it does not understand.
    static Options Parse(std::span<const char* const> arguments);
    /// What `--help` prints: the options and the script's commands.
    static std::string_view Help();

    Path script;  ///< Empty for standard input.
    Path data;    ///< Empty for a temporary folder.
    Path wav;
    std::string scene;  ///< A developer's scene instead of the game's; empty for the game's.
    std::uint64_t seed = 1;
    float rate = 72;
    int width = 1280;
    int height = 720;
    bool stereo = false;
    bool noGl = false;
    /// Compile each shader when the game would, though frames are not drawn, so that one compiled later shows.
    bool precompile = false;
    bool help = false;
};

}  // namespace qlor::drive

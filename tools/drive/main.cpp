/*
 * Plays a script from the file named in the options, or from standard input when none is named.
 * Help and a finished script exit with 0; an exception is logged and exits with 1.
 */
#include <fstream>
#include <iostream>

#include "drive/player.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
    using namespace qlor;
    try {
        const auto options = drive::Options::Parse({argv + 1, argv + argc});
        if (options.help) {
            std::cout << drive::Options::Help();
            return 0;
        }
        std::ifstream file(options.script);
        if (!options.script.empty() && !file) throw FileError("Can't read {0}", options.script);
        drive::Player(options).Play(options.script.empty() ? std::cin : file);
        return 0;
    } catch (const std::exception& error) {
        LogError("{0}", error);
        return 1;
    }
}

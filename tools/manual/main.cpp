// Makes what the player's manual shows: `qlor-manual picture ...` and `qlor-manual diagrams FOLDER`.

#include <cstdio>
#include <exception>
#include <string_view>

#include "manual/manual_tools.h"

// Hands the arguments after the command word to one of two jobs and turns the outcome into an exit
// code: 0 when the job returns, 1 when it throws, with the message on stderr, and 2 with the usage
// text when the command is absent or unknown.
int main(int argc, char** argv) {
    const std::span<char*> arguments(argv + 1, size_t(argc - 1));
    const std::string_view command = arguments.empty() ? "" : arguments[0];
    try {
        if (command == "picture") {
            qlor::MakePicture(arguments.subspan(1));
        } else if (command == "diagrams") {
            qlor::MakeDiagrams(arguments.subspan(1));
        } else {
            std::fprintf(
                stderr,
                "Usage: qlor-manual picture SOURCE TARGET [--crop X Y W H] [--width W] [--quality Q] [--tint RRGGBB]\n"
                "       qlor-manual diagrams FOLDER\n");
            return 2;
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "qlor-manual: %s\n", error.what());
        return 1;
    }
}

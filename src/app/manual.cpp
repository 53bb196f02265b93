/*
 * Finds the player's manual among the assets, checks that it is there, turns its path into an
 * escaped file address and hands that to the browser.
 */
#include "app/manual.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/net/browser.h"

namespace qlor {
namespace {

bool IsUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

}  // namespace

Path ManualPath() { return AssetPath("manual/index.html"); }

std::string FileAddress(const Path& path) {
    std::string address = "file://";
    for (const char c : path.lexically_normal().string()) {
        if (IsUnreserved(c))
            address += c;
        else
            address += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return address;
}

bool OpenManual(const Path& manual) {
    std::error_code error;
    // With the error code passed in, a failed lookup reads as a missing file instead of throwing.
    if (!std::filesystem::is_regular_file(manual, error)) {
        LogWarning("Can't open the player's manual: {0} is missing", manual);
        return false;
    }
    return OpenInBrowser(FileAddress(manual));
}

}  // namespace qlor

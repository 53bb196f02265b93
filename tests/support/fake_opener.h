#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/files.h"
#include "support/environment.h"

namespace qlor {

/// The desktop's opener for as long as this exists: the only program on PATH, it writes down the address it is given.
class FakeOpener {
public:
    explicit FakeOpener(const Path& folder) : mLog(folder / "xdg-open.log"), mPath("PATH", folder.string()) {
        SaveFile(folder / "xdg-open", "#!/bin/sh\necho \"$1\" > \"$0.log\"\n");
        std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    }

    /// The address that it was given, once it has written it down, or an empty text after ten seconds.
    std::string Opened() const {
        using namespace std::chrono_literals;
        for (int wait = 0; wait < 1000 && !Written(); ++wait) std::this_thread::sleep_for(10ms);
        return Written() ? ReadFile(mLog) : std::string();
    }

private:
    bool Written() const {
        std::error_code error;
        return std::filesystem::file_size(mLog, error) > 0 && !error;
    }

    Path mLog;
    ScopedVariable mPath;
};

}  // namespace qlor

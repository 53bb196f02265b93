/*
 * Installs a log sink that stores each line with its level, and gives the earlier sink back on
 * destruction, so nested captures must end in reverse order. The sink holds this object's address,
 * so the object must stay where it was made. The counts share one search, in which an empty text
 * matches the whole level.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace qlor {

/// Collects the log for as long as it exists.
class LogCapture {
public:
    LogCapture()
        : mPrevious(SetLogSink([this](LogLevel level, std::string_view text) {
              mLines.push_back({level, std::string(text)});
          })) {}
    ~LogCapture() { SetLogSink(std::move(mPrevious)); }

    /// The lines of that level that contain `text`.
    std::vector<std::string> Lines(LogLevel level, std::string_view text = "") const {
        std::vector<std::string> found;
        for (const Line& line : mLines) {
            if (line.level == level && line.text.find(text) != std::string::npos) found.push_back(line.text);
        }
        return found;
    }

    int Infos(std::string_view text = "") const { return std::ssize(Lines(LogLevel::INFO, text)); }
    int Warnings(std::string_view text = "") const { return std::ssize(Lines(LogLevel::WARNING, text)); }
    int Errors(std::string_view text = "") const { return std::ssize(Lines(LogLevel::ERROR, text)); }
    void Clear() { mLines.clear(); }

private:
    struct Line {
        LogLevel level;
        std::string text;
    };

    // Stands before mPrevious, whose initialiser installs the sink, so the vector exists before a
    // line can arrive.
    std::vector<Line> mLines;
    LogSink mPrevious;
};

}  // namespace qlor

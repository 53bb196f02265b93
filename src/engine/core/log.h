#pragma once

#include <exception>
#include <functional>

#include "engine/core/format.h"

namespace qlor {

enum class LogLevel { INFO, WARNING, ERROR };

/// Writes a line to the current sink, by default standard error. Any thread may log.
void WriteLog(LogLevel level, std::string_view message);
void WriteLog(LogLevel level, std::string_view format, std::span<const FormatArgument> arguments);

/// With arguments, `text` is a composite format (format.h); alone, it is written as it stands.
template <class... Arguments>
void Log(LogLevel level, std::string_view text, const Arguments&... arguments) {
    if constexpr (sizeof...(Arguments) == 0) {
        WriteLog(level, text);
    } else {
        WriteLog(level, text, std::array{FormatArgument(arguments)...});
    }
}

void LogInfo(std::string_view text, const auto&... arguments) { Log(LogLevel::INFO, text, arguments...); }
void LogWarning(std::string_view text, const auto&... arguments) { Log(LogLevel::WARNING, text, arguments...); }
void LogError(std::string_view text, const auto&... arguments) { Log(LogLevel::ERROR, text, arguments...); }

/// Logs an exception that nobody handles as an error, saying `where` it ended.
void LogException(const std::exception_ptr& exception, std::string_view where);

/// The errors and exceptions logged since the program started.
int LoggedErrorCount();

using LogSink = std::function<void(LogLevel, std::string_view)>;

/// Sends the log to `sink` (empty: standard error) and returns the previous one. A sink must not log.
LogSink SetLogSink(LogSink sink);
/// What the log does without a sink, for a sink that passes lines on.
void WriteToStandardError(LogLevel level, std::string_view message);

}  // namespace qlor

/*
 * Formats log lines and passes them to the installed sink, or to standard error when there is
 * none. The formatting WriteLog builds the line and calls the plain one, which counts errors and
 * delivers under gMutex.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace qlor {
namespace {

constexpr std::size_t kUsualLineLength = 1024;

// Held while the sink runs, so lines arrive one at a time. A sink must not log or call SetLogSink
// itself, as this mutex can't be locked twice by one thread.
std::mutex gMutex;
LogSink gSink;
std::atomic<int> gErrorCount = 0;

}  // namespace

void WriteLog(LogLevel level, std::string_view message) {
    if (level == LogLevel::ERROR) ++gErrorCount;
    const std::scoped_lock lock(gMutex);
    if (gSink) return gSink(level, message);
    WriteToStandardError(level, message);
}

void WriteToStandardError(LogLevel level, std::string_view message) {
    const char* prefix = level == LogLevel::ERROR ? "error: " : level == LogLevel::WARNING ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

void WriteLog(LogLevel level, std::string_view format, std::span<const FormatArgument> arguments) {
    // Kept between calls, so that a line logged from the physics step does not allocate.
    thread_local std::string line(kUsualLineLength, ' ');
    // Clearing keeps the capacity.
    line.clear();
    AppendFormatted(line, format, arguments);
    WriteLog(level, line);
}

// Rethrowing is how the type and message are reached; the pointer must not be null.
void LogException(const std::exception_ptr& exception, std::string_view where) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        LogError("{0} in {1}: {2}", TypeName(typeid(error)), where, error);
    } catch (...) {
        LogError("Unknown exception in {0}", where);
    }
}

int LoggedErrorCount() { return gErrorCount; }

LogSink SetLogSink(LogSink sink) {
    const std::scoped_lock lock(gMutex);
    return std::exchange(gSink, std::move(sink));
}

}  // namespace qlor

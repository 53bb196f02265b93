// Stands in front of the C library's functions that open files, counts the opens for reading of each thread and
// passes every call on. The program exports these symbols (tools/CMakeLists.txt), so that the libraries' calls come
// here too.
#include "file_reads/file_reads.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>

namespace {

thread_local std::uint64_t gCount = 0;

/// The C library's own function of that name.
template <class Function>
Function* Next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

/// Counts an open of a file, not a folder, that may read it.
void Count(int flags) {
    if ((flags & O_ACCMODE) != O_WRONLY && !(flags & O_DIRECTORY)) ++gCount;
}

/// The mode argument, which follows the flags only when a file may be created.
mode_t ModeAfter(int flags, va_list arguments) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}

}  // namespace

std::uint64_t qlor::FileReadCount() { return gCount; }

qlor::UncountedReads::UncountedReads() : mBefore(gCount) {}

qlor::UncountedReads::~UncountedReads() { gCount = mBefore; }

#define QLOR_ARGUMENTS(...) __VA_ARGS__
/// One of the functions that open a file by name, with its parameters and the arguments that pass them on, less the
/// mode that may follow the flags.
#define QLOR_COUNTED_OPEN(name, parameters, arguments)         \
    int name parameters {                                      \
        static auto* const next = Next<decltype(name)>(#name); \
        va_list rest;                                          \
        va_start(rest, flags);                                 \
        const mode_t mode = ModeAfter(flags, rest);            \
        va_end(rest);                                          \
        Count(flags);                                          \
        return next(QLOR_ARGUMENTS arguments, mode);           \
    }

extern "C" {

QLOR_COUNTED_OPEN(open, (const char* path, int flags, ...), (path, flags))
QLOR_COUNTED_OPEN(open64, (const char* path, int flags, ...), (path, flags))
QLOR_COUNTED_OPEN(openat, (int folder, const char* path, int flags, ...), (folder, path, flags))
QLOR_COUNTED_OPEN(openat64, (int folder, const char* path, int flags, ...), (folder, path, flags))

FILE* fopen(const char* path, const char* mode) {
    static auto* const next = Next<decltype(fopen)>("fopen");
    if (mode && (mode[0] == 'r' || std::strchr(mode, '+'))) ++gCount;
    return next(path, mode);
}

FILE* fopen64(const char* path, const char* mode) { return fopen(path, mode); }

}  // extern "C"

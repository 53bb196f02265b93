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

template <class Function>
Function* Next(Function*& cached, const char* name) {
    if (!cached) cached = reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
    return cached;
}

bool Reads(const char* mode) { return mode && (mode[0] == 'r' || std::strchr(mode, '+')); }

/// Counts an open of a file, not a folder, with these flags, and gives the mode argument to pass on, which is there
/// only when a file may be created.
mode_t Count(int flags, va_list arguments) {
    if ((flags & O_ACCMODE) != O_WRONLY && !(flags & O_DIRECTORY)) ++gCount;
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}

using OpenFunction = int(const char*, int, ...);
using OpenAtFunction = int(int, const char*, int, ...);
using FopenFunction = FILE*(const char*, const char*);

OpenFunction *gOpen, *gOpen64;
OpenAtFunction *gOpenAt, *gOpenAt64;
FopenFunction *gFopen, *gFopen64;

}  // namespace

std::uint64_t qlor::FileReadCount() { return gCount; }

extern "C" {

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = Count(flags, arguments);
    va_end(arguments);
    return Next(gOpen, "open")(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = Count(flags, arguments);
    va_end(arguments);
    return Next(gOpen64, "open64")(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = Count(flags, arguments);
    va_end(arguments);
    return Next(gOpenAt, "openat")(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = Count(flags, arguments);
    va_end(arguments);
    return Next(gOpenAt64, "openat64")(folder, path, flags, mode);
}

FILE* fopen(const char* path, const char* mode) {
    if (Reads(mode)) ++gCount;
    return Next(gFopen, "fopen")(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    if (Reads(mode)) ++gCount;
    return Next(gFopen64, "fopen64")(path, mode);
}

}  // extern "C"

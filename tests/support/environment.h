#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace qlor {

/// Sets an environment variable, or with no value removes it, for as long as this exists.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : mName(name) {
        if (const char* old = std::getenv(name)) mOld = old;
        Set(value);
    }
    ~ScopedVariable() { Set(mOld); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value) { value ? setenv(mName, value->c_str(), 1) : unsetenv(mName); }

    const char* mName;
    std::optional<std::string> mOld;
};

}  // namespace qlor

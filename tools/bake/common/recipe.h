#pragma once

#include <filesystem>
#include <functional>

namespace qlor::bake {

/// Where a recipe reads and writes. `output` exists and is empty.
struct Folders {
    std::filesystem::path assets;
    std::filesystem::path output;
};

/// The body of a recipe's `main`: checks the arguments, runs it and reports a failure. Returns the exit status.
int RunRecipe(int argc, char** argv, const std::function<void(const Folders&)>& recipe);

/// Calls `work` for 0 to `count` - 1 on all cores, showing progress under `label`. Rethrows the first failure.
void ForEachInParallel(const char* label, int count, const std::function<void(int)>& work);

}  // namespace qlor::bake

/*
 * Gives each recipe its command-line entry and a way to spread numbered work over threads.
 */
#include "bake/common/recipe.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include <fmt/core.h>

namespace qlor::bake {

int RunRecipe(int argc, char** argv, const std::function<void(const Folders&)>& recipe) {
    if (argc != 3) {
        fmt::print(stderr, "Usage: {} ASSETS OUTPUT\n", argv[0]);
        return 2;
    }
    try {
        recipe({.assets = argv[1], .output = argv[2]});
        return 0;
    } catch (const std::exception& error) {
        // Status 1 means that the recipe threw, 2 that the arguments were wrong.
        fmt::print(stderr, "{}: {}\n", argv[0], error.what());
        return 1;
    }
}

void ForEachInParallel(const char* label, int count, const std::function<void(int)>& work) {
    std::atomic<int> next = 0;
    std::atomic<int> finished = 0;
    const auto worker = [&] {
        // The shared counter hands each index to one worker, so uneven items balance themselves. A
        // throw ends only its own worker; the others carry on.
        for (int index = next++; index < count; index = next++) {
            work(index);
            const int done = ++finished;
            const bool reachedNextTenth = done * 10 / count != (done - 1) * 10 / count;
            if (reachedNextTenth) fmt::print(stderr, "  {}: {} of {}\n", label, done, count);
        }
    };
    // hardware_concurrency may return 0. Declared last, these futures are destroyed first, waiting
    // for their threads while the counters still exist.
    std::vector<std::future<void>> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (auto& future : workers) future = std::async(std::launch::async, worker);
    for (auto& future : workers) future.get();
}

}  // namespace qlor::bake

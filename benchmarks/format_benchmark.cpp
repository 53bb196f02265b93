/*
 * Times one Format call on a grouped, two-decimal number, with the result kept from being
 * optimised away.
 */
#include <benchmark/benchmark.h>

#include "engine/core/format.h"

namespace qlor {
namespace {

void CompositeNumber(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(Format("{0:#,##0.00}", 12345.678f));
}
BENCHMARK(CompositeNumber);

}  // namespace
}  // namespace qlor

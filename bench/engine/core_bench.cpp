#include <benchmark/benchmark.h>

#include "engine/core/World.h"

BENCHMARK_MAIN();

#pragma once
// How many heap allocations the benchmark process has made so far: the
// benchmarks replace the global operator new to count them, so a benchmark
// can show that a warm path allocates nothing.

#include <cstddef>

namespace bench {

std::size_t allocationCount();

}  // namespace bench

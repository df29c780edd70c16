#pragma once
// The start every benchmark on the test database shares.
#include "bench/support/ratio_reporter.h"
#include "tests/support/test_database.h"

#include <cstdio>

namespace desk::bench {

// Interleaved repetitions, and the test server: without it the benchmark says how to run it
// and fails, as the tests do.
inline bool start_database_benchmark(int argc, char** argv, const char* name)
{
    initialize_interleaved(argc, argv);
    if (test::test_server_available())
        return true;
    std::fprintf(stderr, "%s: %s\n", name, test::how_to_run_database_tests);
    return false;
}

}  // namespace desk::bench

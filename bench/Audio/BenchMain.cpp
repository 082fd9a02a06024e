/*
 * Attaches the main thread to the memory manager before running the registered benchmarks, and
 * exits with 1 on unrecognized arguments.
 */
#include "Runtime/Core/Memory/MemoryManager.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    AttachCurrentThreadToMemoryManager();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

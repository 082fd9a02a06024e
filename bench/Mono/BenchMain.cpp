#include "Runtime/Mono/ScriptingRuntime.h"

#include <benchmark/benchmark.h>

// The runtime starts once for every benchmark of the process.
int main(int argc, char** argv)
{
    if (!StartScriptingRuntime({VORNA_MANAGED_FOLDER}, VORNA_MANAGED_FOLDER))
        return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#pragma once
// The game benchmarks' managed side, in GameBench.Scripts.dll.
#include <cstdint>

typedef struct _MonoMethod MonoMethod;

// A static method of a class in the GameBench namespace, or null.
MonoMethod* GameBenchMethod(const char* className, const char* name, int arguments);
// Calls a static method of up to two int arguments (the unused ones ignored); its long result,
// 0 for none, -1 (with the exception on stderr) when it threw.
int64_t InvokeGameBench(MonoMethod* method, int32_t first = 0, int32_t second = 0);
// Managed bytes allocated in the process so far (never decreases; the runtime's collector counts
// them as it hands out memory, a few kilobytes at a time).
int64_t ManagedBytesAllocated();

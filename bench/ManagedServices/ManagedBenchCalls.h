#pragma once
// Static methods of the benchmarks' C# entry points (VornaServices.Bench.dll), called through the
// runtime the benchmark process started.
#include <cstdint>
#include <string>

// Calls VornaServices.Bench.<className>::<method> with the given int, bool or string arguments
// (at most two). Aborts the benchmark process when the method is missing or throws.
double CallBenchDouble(const char* className, const char* method, int argument);
double CallBenchDouble(const char* className, const char* method, int argument, bool flag);
double CallBenchDouble(const char* className, const char* method);
int64_t CallBenchInt64(const char* className, const char* method);
int CallBenchInt(const char* className, const char* method, int argument);
int CallBenchInt(const char* className, const char* method);
void CallBenchVoid(const char* className, const char* method, const std::string& argument);

// Reading script fields from a serialized stream. Per behaviour: 10,000 behaviours of twenty
// fields each read through the class's command table, against the same read with the command
// list rebuilt for every behaviour (the metadata work the table saves). Per array: a 100,000
// element float or Vector3 array read into its field, against memcpy of the same bytes.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptFieldCommandBuilder.h"
#include "Runtime/Mono/ScriptFieldTransfer.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Objects/GlobalObjectMutex.h"
#include "Runtime/Serialize/BinaryReadSerializer.h"
#include "Runtime/Serialize/BinaryWriteSerializer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <mono/metadata/appdomain.h>
#include <vector>

namespace
{
// Keep this a multiple of ten: the rebuilt pass reads a tenth of the behaviours (1,000) and
// multiplies its time by ten, which matches the full count only when the division leaves no
// remainder.
constexpr int kBenchBehaviourCount = 10000;
// Counts elements, not bytes: 400,000 bytes of payload for floats, 1,200,000 for three-float
// vectors.
constexpr size_t kBenchArrayLength = 100000;

MonoClass* BenchClass(const char* name)
{
    return mono_class_from_name(GetMonoManager().GetAssemblyImage(2), "BenchScripts", name);
}

// The caller owns the result and hands it to DeleteBenchBehaviour. The script class is set last,
// after Reset, and the transfers below take the instance, class and cache from the behaviour it
// leaves.
MonoBehaviour* NewBenchBehaviour(MonoClass* klass)
{
    MonoBehaviour* behaviour = CreateObjectFromCode<MonoBehaviour>();
    behaviour->Reset();
    behaviour->SetScriptByClass(klass);
    return behaviour;
}

void DeleteBenchBehaviour(MonoBehaviour* behaviour)
{
    // The delete call leaves the locking to its caller, so the object-creation lock is held around
    // it.
    LockObjectCreation();
    DeleteObjectNoLock(behaviour);
    UnlockObjectCreation();
}

// Writes the behaviour's current field values through the same TransferScriptingFields call that
// ReadBenchFields uses, so the stream has the field order and layout the reads expect. The script
// cache is passed here too; only the reads vary it.
dynamic_array<uint8_t> WriteBenchFields(MonoBehaviour& behaviour)
{
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    MemoryCacheWriter writer(bytes);
    BinaryWriteSerializer serializer(0);
    serializer.GetStream().Init(writer);
    TransferScriptingFields(serializer, behaviour.GetInstance(), behaviour.GetScriptClass(),
                            behaviour.GetScriptCache());
    serializer.GetStream().CompleteWriting();
    return bytes;
}

// One read of the fields; `rebuild` reads with a command list built for this one call.
void ReadBenchFields(MonoBehaviour& behaviour, const dynamic_array<uint8_t>& bytes, bool rebuild)
{
    MemoryCacheReader reader(bytes);
    BinaryReadSerializer serializer(0);
    serializer.GetStream().InitRead(reader, 0, bytes.size());
    TransferScriptingFields(serializer, behaviour.GetInstance(), behaviour.GetScriptClass(),
                            rebuild ? nullptr : behaviour.GetScriptCache());
    serializer.GetStream().End();
}

double BenchSeconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration times two passes by hand, but only the table pass goes to SetIterationTime, so
// the benchmark's reported time leaves out the rebuilt one. Creating and deleting the behaviours
// falls outside both.
void BM_ReadTwentyFieldBehaviours(benchmark::State& state)
{
    MonoClass* klass = BenchClass("TwentyFields");
    std::vector<MonoBehaviour*> behaviours;
    for (int i = 0; i < kBenchBehaviourCount; ++i)
        behaviours.push_back(NewBenchBehaviour(klass));
    // One stream serves them all: the behaviours share a class, so the bytes written from the
    // first fit the fields of the others.
    const dynamic_array<uint8_t> bytes = WriteBenchFields(*behaviours.front());
    double table = 0;
    double rebuilt = 0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        for (MonoBehaviour* behaviour : behaviours)
            ReadBenchFields(*behaviour, bytes, false);
        const double seconds = BenchSeconds(start);
        table += seconds;
        state.SetIterationTime(seconds);
        // The same with the metadata walk per behaviour, on a tenth of them.
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBenchBehaviourCount / 10; ++i)
            ReadBenchFields(*behaviours[static_cast<size_t>(i)], bytes, true);
        // 1,000 reads were timed; times ten stands for the 10,000 of the table pass, so both sums
        // cover the same number of behaviours.
        rebuilt += BenchSeconds(start) * 10;
    }
    const double runs = static_cast<double>(state.iterations());
    // Total seconds to microseconds per read: 0.05 s over 5 iterations is 0.01 s each, over 10,000
    // behaviours 1 us.
    state.counters["us_per_behaviour"] = table / runs / kBenchBehaviourCount * 1e6;
    state.counters["rebuilt_us_per_behaviour"] = rebuilt / runs / kBenchBehaviourCount * 1e6;
    // Both sums run over the same iterations, so the count cancels out. Above 1 the table is the
    // faster way.
    state.counters["table_speedup"] = rebuilt / table;
    state.SetItemsProcessed(state.iterations() * kBenchBehaviourCount);
    for (MonoBehaviour* behaviour : behaviours)
        DeleteBenchBehaviour(behaviour);
}
BENCHMARK(BM_ReadTwentyFieldBehaviours)->UseManualTime()->Unit(benchmark::kMillisecond);

// Count, then the elements as they lie in memory.
template <class Element> dynamic_array<uint8_t> BenchArrayBytes()
{
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    // The four bytes in front hold the element count: 400,004 bytes in all for floats, 1,200,004
    // for BenchVector3.
    bytes.resize(4 + kBenchArrayLength * sizeof(Element), 0);
    const int32_t count = static_cast<int32_t>(kBenchArrayLength);
    memcpy(bytes.data(), &count, 4);
    // The payload is filled as plain floats whatever Element is, so Element must consist of floats
    // alone. BenchVector3 gives 300,000 values, all small enough for a float to hold exactly.
    float* values = reinterpret_cast<float*>(bytes.data() + 4);
    for (size_t i = 0; i < kBenchArrayLength * sizeof(Element) / sizeof(float); ++i)
        values[i] = static_cast<float>(i);
    return bytes;
}

// The stream is made by hand and holds one count and one block of elements, so className must name
// a script whose serialized data is a single array with elements of Element's size.
template <class Element> void ReadBenchArray(benchmark::State& state, const char* className)
{
    MonoBehaviour* behaviour = NewBenchBehaviour(BenchClass(className));
    const dynamic_array<uint8_t> bytes = BenchArrayBytes<Element>();
    // The first read makes the array; the timed ones find it of the right length.
    ReadBenchFields(*behaviour, bytes, false);
    dynamic_array<uint8_t> target(MemoryLabel::TempAlloc);
    // Sized and zeroed before the loop, so the timed memcpy neither allocates nor writes to
    // untouched memory. The count is left out: only the elements are compared.
    target.resize(bytes.size() - 4, 0);
    double reads = 0;
    double copies = 0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        ReadBenchFields(*behaviour, bytes, false);
        const double seconds = BenchSeconds(start);
        reads += seconds;
        state.SetIterationTime(seconds);
        start = std::chrono::steady_clock::now();
        memcpy(target.data(), bytes.data() + 4, target.size());
        // Nothing reads target afterwards; these two calls keep the compiler from dropping the
        // copy or moving it out of the timed span.
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
        copies += BenchSeconds(start);
    }
    const double bytesPerRun = static_cast<double>(target.size());
    // Decimal gigabytes: 400,000 bytes read in 100 us is 4 GB/s.
    state.counters["read_GBps"] = bytesPerRun * static_cast<double>(state.iterations()) / reads * 1e-9;
    state.counters["memcpy_GBps"] = bytesPerRun * static_cast<double>(state.iterations()) / copies * 1e-9;
    // The copy's time over the read's, so 1 means as fast as memcpy and 0.5 means the read takes
    // twice as long.
    state.counters["ratio_to_memcpy"] = copies / reads;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(target.size()));
    DeleteBenchBehaviour(behaviour);
}

void BM_ReadFloatArrayField(benchmark::State& state)
{
    ReadBenchArray<float>(state, "FloatBlock");
}
BENCHMARK(BM_ReadFloatArrayField)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Three floats without padding, 12 bytes, so consecutive elements form one unbroken run of floats
// in the stream. Another member would change the payload size and no longer match the script's
// vectors.
struct BenchVector3
{
    float x, y, z;
};

void BM_ReadVector3ArrayField(benchmark::State& state)
{
    ReadBenchArray<BenchVector3>(state, "PointBlock");
}
BENCHMARK(BM_ReadVector3ArrayField)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace

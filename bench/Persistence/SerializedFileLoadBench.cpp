// Loading a 64 MB serialized file from memory: one file of large float arrays (loaded afresh,
// and read again into the loaded objects) and one of many small objects, and loads after a
// load of another file, each against memcpy of the same number of bytes measured in the same run
// ("vs_memcpy": the fraction of memcpy bandwidth the load reaches; "time_vs_memcpy" the inverse,
// "ns_per_object" the time per object, held to an "aim" of 140 for small objects). A fresh load also pays for
// the page faults of memory the process has not used before.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Runtime/Persistence/SerializedFileFormat.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Tools/BundleBuilder/Builder/EngineObjectWriter.h"
#include "Tools/BundleBuilder/Builder/ToolEngine.h"
#include "bench/AimCounters.h"

#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

class BenchArrayAsset : public EditorExtension
{
    VORNA_DECLARE_OBJECT_CLASS(BenchArrayAsset, EditorExtension, 231)
  public:
    BenchArrayAsset(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    VORNA_DECLARE_SERIALIZE(BenchArrayAsset)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Count, "m_Count");
        transfer.Transfer(m_Values, "m_Values");
    }
    std::string m_Name;
    int32_t m_Count = 0;
    dynamic_array<float> m_Values{MemoryLabel::BaseObject};

  protected:
    ~BenchArrayAsset() override = default;
};
VORNA_IMPLEMENT_OBJECT_CLASS(BenchArrayAsset, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(BenchArrayAsset)

namespace
{
constexpr size_t kFileBytes = 64u << 20;
constexpr size_t kLargeArray = 1u << 20; // 4 MB per object
constexpr size_t kSmallArray = 16;       // 88 bytes per object

ToolEngine& Engine()
{
    static ToolEngine* s_Engine = new ToolEngine();
    return *s_Engine;
}

size_t ObjectCount(size_t fileBytes, size_t arrayLength)
{
    return fileBytes / (arrayLength * sizeof(float) + 24);
}

// A file of objects of arrayLength floats each, about fileBytes in all (the same bytes repeated).
std::vector<uint8_t> MakeFile(const std::string& path, size_t arrayLength, size_t fileBytes)
{
    PersistentManager& pm = Engine().GetPersistentManager();
    const size_t count = ObjectCount(fileBytes, arrayLength);
    BenchArrayAsset* asset = CreateObjectFromCode<BenchArrayAsset>();
    asset->m_Name = "asset";
    asset->m_Values.resize(arrayLength);
    for (size_t i = 0; i < arrayLength; ++i)
        asset->m_Values[i] = static_cast<float>(i);
    SerializedFileContents one;
    std::string error;
    SerializeObjectsForFile(pm, path, {{1, asset}}, one, error);
    UnloadObject(asset);
    SerializedFileContents contents;
    contents.objects.reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        contents.objects.push_back(one.objects.front());
        contents.objects.back().pathID = static_cast<int32_t>(i + 1);
    }
    std::vector<uint8_t> bytes;
    WriteSerializedFile(contents, bytes, error);
    return bytes;
}

// Best of a few runs: memcpy bandwidth of this machine for this size, in bytes per second.
double MemcpyBandwidth(size_t size)
{
    std::vector<uint8_t> source(size, 1);
    std::vector<uint8_t> destination(size, 0);
    double best = 0;
    for (int run = 0; run < 5; ++run)
    {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(destination.data(), source.data(), size);
        benchmark::DoNotOptimize(destination.data());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = std::max(best, static_cast<double>(size) / seconds);
    }
    return best;
}

// A file held in memory, loaded as a level loads it and unloaded again.
class BenchFile
{
  public:
    BenchFile(std::string path, size_t arrayLength, size_t fileBytes)
        : m_Path(std::move(path)), m_Bytes(MakeFile(m_Path, arrayLength, fileBytes)),
          m_Objects(ObjectCount(fileBytes, arrayLength))
    {
        for (size_t offset = 0; offset < m_Bytes.size(); offset += kMemoryFileBlockSize)
            m_Blocks.push_back(m_Bytes.data() + offset);
    }

    // Open, read every object with preallocated IDs, then register and finish them all.
    void Load()
    {
        PersistentManager& pm = Engine().GetPersistentManager();
        pm.LoadFileFromMemory(m_Path, m_Blocks.data(), 0, m_Bytes.size());
        pm.LoadFileCompletelyThreaded(m_Path, nullptr, nullptr, -1, true, nullptr);
        pm.IntegrateAllThreadedObjects();
    }

    void Unload()
    {
        std::vector<Object*> loaded;
        Object::FindAllDerivedObjectPointers(BenchArrayAsset::kClassID, &loaded, false);
        for (Object* object : loaded)
            UnloadObject(object);
        Engine().GetPersistentManager().UnloadFile(m_Path);
    }

    size_t GetByteCount() const { return m_Bytes.size(); }
    size_t GetObjectCount() const { return m_Objects; }

  private:
    std::string m_Path;
    std::vector<uint8_t> m_Bytes;
    std::vector<uint8_t*> m_Blocks;
    size_t m_Objects;
};

// The ratios of a load of file against memcpy of its bytes, measured in the same run.
void SetLoadCounters(benchmark::State& state, const BenchFile& file, bool smallObjects)
{
    const double bytes = static_cast<double>(file.GetByteCount());
    const double memcpyBandwidth = MemcpyBandwidth(file.GetByteCount());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.GetByteCount()));
    const double objects = static_cast<double>(file.GetObjectCount());
    state.counters["objects"] = benchmark::Counter(objects);
    // Seconds memcpy needs per iteration over seconds taken: the fraction of its bandwidth.
    const double memcpySeconds = bytes / memcpyBandwidth;
    state.counters["vs_memcpy"] =
        benchmark::Counter(memcpySeconds, benchmark::Counter::kIsIterationInvariantRate);
    // The same as a time ratio (above 1: slower than memcpy), and the time per object.
    state.counters["time_vs_memcpy"] = benchmark::Counter(
        memcpySeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["ns_per_object"] = benchmark::Counter(
        objects * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (smallObjects)
        ReportAim(state, 140.0);
}

void LoadFile(benchmark::State& state, const std::string& path, size_t arrayLength)
{
    BenchFile file(path, arrayLength, kFileBytes);
    for (auto _ : state)
    {
        file.Load();
        state.PauseTiming();
        file.Unload();
        state.ResumeTiming();
    }
    SetLoadCounters(state, file, arrayLength == kSmallArray);
}

// A load after another file was loaded and unloaded in the same process: what the first load
// left behind (tables, queues, records, chunks) should serve the second without faulting fresh
// memory in. Only the second load is timed.
void LoadAfterLoad(benchmark::State& state, size_t firstArray, size_t firstBytes, size_t secondArray,
                   size_t secondBytes)
{
    BenchFile first("first.assets", firstArray, firstBytes);
    BenchFile second("second.assets", secondArray, secondBytes);
    for (auto _ : state)
    {
        state.PauseTiming();
        first.Load();
        first.Unload();
        state.ResumeTiming();
        second.Load();
        state.PauseTiming();
        second.Unload();
        state.ResumeTiming();
    }
    SetLoadCounters(state, second, secondArray == kSmallArray);
}

// The same file read again into the objects already loaded: the serializers' own throughput,
// without the allocator and the page faults of fresh memory.
void BM_ReloadLargeArrays(benchmark::State& state)
{
    const std::string path = "reload.assets";
    std::vector<uint8_t> bytes = MakeFile(path, kLargeArray, kFileBytes);
    std::vector<uint8_t*> blocks;
    for (size_t offset = 0; offset < bytes.size(); offset += kMemoryFileBlockSize)
        blocks.push_back(bytes.data() + offset);
    const double memcpyBandwidth = MemcpyBandwidth(bytes.size());
    PersistentManager& pm = Engine().GetPersistentManager();
    pm.LoadFileFromMemory(path, blocks.data(), 0, bytes.size());
    std::vector<Object*> objects;
    for (int32_t local = 1; pm.GetSerializedFile(path)->IsAvailable(local); ++local)
        objects.push_back(pm.LoadObjectFromFile(pm.PathAndLocalIDToInstanceID(path, local)));
    for (auto _ : state)
        for (Object* object : objects)
            pm.ReloadFromDisk(*object);
    for (Object* object : objects)
        UnloadObject(object);
    pm.UnloadFile(path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["vs_memcpy"] = benchmark::Counter(static_cast<double>(bytes.size()) / memcpyBandwidth,
                                                     benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LoadLargeArrays(benchmark::State& state)
{
    LoadFile(state, "large.assets", kLargeArray);
}

void BM_LoadSmallObjects(benchmark::State& state)
{
    LoadFile(state, "small.assets", kSmallArray);
}

// 64 MB of large arrays after 16 MB of them, and 256 MB after 64 MB.
void BM_LoadLargeAfterLargeLoad(benchmark::State& state)
{
    const size_t secondBytes = static_cast<size_t>(state.range(0)) << 20;
    LoadAfterLoad(state, kLargeArray, secondBytes / 4, kLargeArray, secondBytes);
}

// 64 MB of small objects after a load of 64 MB (or 256 MB) of large arrays.
void BM_LoadSmallAfterLargeLoad(benchmark::State& state)
{
    LoadAfterLoad(state, kLargeArray, static_cast<size_t>(state.range(0)) << 20, kSmallArray, kFileBytes);
}

// 64 MB (or 256 MB) of large arrays after a quarter as many bytes of small objects.
void BM_LoadLargeAfterSmallLoad(benchmark::State& state)
{
    const size_t secondBytes = static_cast<size_t>(state.range(0)) << 20;
    LoadAfterLoad(state, kSmallArray, secondBytes / 4, kLargeArray, secondBytes);
}

// 64 MB of small objects after 16 MB of them.
void BM_LoadSmallAfterSmallLoad(benchmark::State& state)
{
    LoadAfterLoad(state, kSmallArray, kFileBytes / 4, kSmallArray, kFileBytes);
}

void BM_Memcpy64MB(benchmark::State& state)
{
    std::vector<uint8_t> source(kFileBytes, 1);
    std::vector<uint8_t> destination(kFileBytes, 0);
    for (auto _ : state)
    {
        std::memcpy(destination.data(), source.data(), kFileBytes);
        benchmark::DoNotOptimize(destination.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}
// memcpy into pages the process never touched (mapped afresh each time): the floor for a load
// whose objects need more memory than any earlier load left behind, as the first timed
// iteration of the after-a-load benchmarks does.
void BM_MemcpyFresh64MB(benchmark::State& state)
{
    std::vector<uint8_t> source(kFileBytes, 1);
    for (auto _ : state)
    {
        void* destination =
            mmap(nullptr, kFileBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (destination == MAP_FAILED)
        {
            state.SkipWithError("mmap failed");
            break;
        }
        std::memcpy(destination, source.data(), kFileBytes);
        benchmark::DoNotOptimize(destination);
        state.PauseTiming();
        munmap(destination, kFileBytes);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}
} // namespace

BENCHMARK(BM_LoadLargeArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReloadLargeArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSmallObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLargeAfterLargeLoad)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSmallAfterLargeLoad)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLargeAfterSmallLoad)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSmallAfterSmallLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy64MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyFresh64MB)->Unit(benchmark::kMillisecond);

// OnGUI frames of managed scripts through the engine's GUI manager on the null device:
//   - one script with n labels and buttons at fixed rectangles: a frame (its Layout pass and the
//     repaint) and each extra input event (a Layout pass and the input pass), with the managed
//     bytes allocated per frame;
//   - ten such scripts of 50 controls under 0, 5 and 20 input events a frame: CPU time and native
//     heap allocations per frame after warm-up;
//   - a scroll view of 500 word-wrapped labels on a static screen: text layouts built per frame
//     once the first frames have run, and those of them the frame's purge did not delete again
//     (measure-only layouts are not stamped when built, so they age out and come back).
#include "Runtime/Core/Memory/EngineMemoryManager.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Objects/GlobalObjectMutex.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextLayoutCache.h"
#include "Runtime/Text/TextServices.h"
#include "bench/Mono/GUIBenchResources.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/object.h>

#include <vector>

namespace
{
MonoClass* GUIBenchClass(const char* name)
{
    return mono_class_from_name(GetMonoManager().GetAssemblyImage(2), "BenchScripts", name);
}

// Script components of one bench class, joined to a GUI manager made for them.
class GUIBenchScene
{
  public:
    GUIBenchScene()
    {
        SetGfxDevice(new GfxDeviceNull());
        InstallGUIBenchResources();
        dispatcher = CreateGUIEventDispatcher();
    }
    ~GUIBenchScene()
    {
        DestroyGUIEventDispatcher();
        TextLayoutCache::Clear();
        LockObjectCreation();
        for (MonoBehaviour* script : m_Scripts)
            DeleteObjectNoLock(script);
        UnlockObjectCreation();
        SetGfxDevice(nullptr);
    }
    GUIBenchScene(const GUIBenchScene&) = delete;
    GUIBenchScene& operator=(const GUIBenchScene&) = delete;

    MonoBehaviour& Add(const char* className)
    {
        MonoBehaviour* script = CreateObjectFromCode<MonoBehaviour>();
        script->Reset();
        script->SetScriptByClass(GUIBenchClass(className));
        dispatcher->AddOnGUIScript(script->GetGUINode());
        m_Scripts.push_back(script);
        return *script;
    }
    static void SetField(MonoBehaviour& script, const char* name, void* value)
    {
        MonoClassField* field = mono_class_get_field_from_name(script.GetScriptClass(), name);
        mono_field_set_value(script.GetInstance(), field, value);
    }

    void Repaint()
    {
        InputEvent repaint;
        repaint.type = kInputEventRepaint;
        dispatcher->DispatchEvent(repaint, false);
    }
    // A click far from every control: used by nobody, so every script sees it.
    void Input(int index)
    {
        InputEvent event;
        event.type = index % 2 == 0 ? kInputEventMouseDown : kInputEventMouseUp;
        event.mousePosition = Vector2f(-100.0f, -100.0f);
        dispatcher->DispatchEvent(event, true);
    }

    GUIEventDispatcher* dispatcher;

  private:
    std::vector<MonoBehaviour*> m_Scripts;
};

// Managed bytes a call allocates, read from the runtime's used heap; calls during which the
// collector ran do not count.
struct ManagedBytesMeter
{
    template <class Call> void Measure(Call call)
    {
        const int collections = mono_gc_collection_count(0);
        const int64_t before = mono_gc_get_used_size();
        call();
        const int64_t after = mono_gc_get_used_size();
        if (mono_gc_collection_count(0) == collections && after >= before)
        {
            bytes += after - before;
            ++calls;
        }
    }
    double PerCall() const { return calls > 0 ? (double)bytes / (double)calls : 0.0; }
    int64_t bytes = 0;
    int64_t calls = 0;
};

void BM_GUIFixedRectsFrame(benchmark::State& state)
{
    GUIBenchScene scene;
    int controls = (int)state.range(0);
    GUIBenchScene::SetField(scene.Add("BenchGUIFixedPanel"), "controls", &controls);
    for (int i = 0; i < 3; ++i)
        scene.Repaint();
    ManagedBytesMeter meter;
    for (auto _ : state)
        meter.Measure([&] { scene.Repaint(); });
    state.counters["managed_bytes_per_frame"] = meter.PerCall();
    state.SetItemsProcessed(state.iterations() * controls);
}
BENCHMARK(BM_GUIFixedRectsFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_GUIFixedRectsInputEvent(benchmark::State& state)
{
    GUIBenchScene scene;
    int controls = (int)state.range(0);
    GUIBenchScene::SetField(scene.Add("BenchGUIFixedPanel"), "controls", &controls);
    for (int i = 0; i < 3; ++i)
        scene.Repaint();
    ManagedBytesMeter meter;
    int index = 0;
    for (auto _ : state)
        meter.Measure([&] { scene.Input(index++); });
    state.counters["managed_bytes_per_event"] = meter.PerCall();
    state.SetItemsProcessed(state.iterations() * controls);
}
BENCHMARK(BM_GUIFixedRectsInputEvent)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// Ten scripts of 50 controls; each frame its input events, then the repaint.
void BM_GUITenScriptsFrame(benchmark::State& state)
{
    GUIBenchScene scene;
    for (int column = 0; column < 10; ++column)
        GUIBenchScene::SetField(scene.Add("BenchGUIFixedPanel"), "column", &column);
    const int events = (int)state.range(0);
    for (int i = 0; i < 3; ++i)
    {
        for (int e = 0; e < events; ++e)
            scene.Input(e);
        scene.Repaint();
    }
    EngineMemoryManager& memory = GetMemoryManager();
    uint64_t allocations = 0;
    for (auto _ : state)
    {
        const uint64_t before = memory.GetHeapAllocationCount();
        for (int e = 0; e < events; ++e)
            scene.Input(e);
        scene.Repaint();
        allocations += memory.GetHeapAllocationCount() - before;
    }
    state.counters["native_allocs_per_frame"] = (double)allocations / (double)state.iterations();
}
BENCHMARK(BM_GUITenScriptsFrame)
    ->Arg(0)
    ->Arg(5)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

int s_BenchTextFrame = 0;
int BenchTextFrame()
{
    return s_BenchTextFrame;
}

// Frames of a static screen: the player's purge after each, on the cache's own frame count.
void BM_GUIWrappedLabelsTextBuilds(benchmark::State& state)
{
    Font* font = GetGUIBenchFont();
    if (font == nullptr)
    {
        state.SkipWithError("no Liberation Sans on this machine");
        return;
    }
    SetTextFrameSources(nullptr, &BenchTextFrame);
    {
        GUIBenchScene scene;
        MonoBehaviour& script = scene.Add("BenchGUIWrappedLabels");
        GUIBenchScene::SetField(script, "font", GetOrCreateScriptingObject(font));
        // Layouts the purge deleted, counted per frame: the measure-only ones age out.
        uint64_t agedOut = 0;
        auto frame = [&]
        {
            scene.Repaint();
            ++s_BenchTextFrame;
            const int before = TextLayoutCache::GetCount();
            TextLayoutCache::Purge();
            agedOut += (uint64_t)(before - TextLayoutCache::GetCount());
        };
        const uint64_t start = TextLayoutCache::GetBuildCount();
        frame();
        const uint64_t first = TextLayoutCache::GetBuildCount() - start;
        for (int i = 0; i < 10; ++i)
            frame();
        const uint64_t warm = TextLayoutCache::GetBuildCount();
        agedOut = 0;
        for (auto _ : state)
            frame();
        const double builds = (double)(TextLayoutCache::GetBuildCount() - warm) / (double)state.iterations();
        const double aged = (double)agedOut / (double)state.iterations();
        state.counters["builds_first_frame"] = (double)first;
        state.counters["builds_per_frame"] = builds;
        // Built and kept, so drawn: the aim is 0.
        state.counters["kept_builds_per_frame"] = builds - aged;
        state.counters["cached_layouts"] = (double)TextLayoutCache::GetCount();
    }
    SetTextFrameSources(nullptr, nullptr);
}
BENCHMARK(BM_GUIWrappedLabelsTextBuilds)->Unit(benchmark::kMillisecond);
} // namespace

// One OnGUI frame (the Layout pass and the repaint) of a script whose window holds 200 labels and
// buttons placed by the automatic layout, against the same window with the controls at fixed
// rectangles, through the engine's GUI manager on the null device. Counters: managed bytes
// allocated per frame (read from the runtime's used heap between collections); the fixed window
// runs first, and the automatic one's "ratio" is its frame time over the fixed one's (aim 1.5).
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Objects/GlobalObjectMutex.h"
#include "Runtime/Text/TextLayoutCache.h"
#include "bench/AimCounters.h"
#include "bench/Mono/GUIBenchResources.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/object.h>

#include <chrono>

namespace
{
MonoClass* PanelClass()
{
    return mono_class_from_name(GetMonoManager().GetAssemblyImage(2), "BenchScripts", "BenchGUIPanel");
}

void SetPanelField(MonoBehaviour& panel, const char* name, void* value)
{
    MonoClassField* field = mono_class_get_field_from_name(PanelClass(), name);
    mono_field_set_value(panel.GetInstance(), field, value);
}

void BM_GUIWindowFrame(benchmark::State& state, bool automatic)
{
    SetGfxDevice(new GfxDeviceNull());
    InstallGUIBenchResources();
    GUIEventDispatcher* dispatcher = CreateGUIEventDispatcher();
    MonoBehaviour* panel = CreateObjectFromCode<MonoBehaviour>();
    panel->Reset();
    panel->SetScriptByClass(PanelClass());
    MonoBoolean flag = automatic ? 1 : 0;
    SetPanelField(*panel, "automatic", &flag);
    dispatcher->AddOnGUIScript(panel->GetGUINode());
    InputEvent repaint;
    repaint.type = kInputEventRepaint;
    // Warm-up: the layout caches, the window and the control-ID lists exist.
    for (int i = 0; i < 3; ++i)
        dispatcher->DispatchEvent(repaint, false);
    int64_t allocated = 0, frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        const int collections = mono_gc_collection_count(0);
        const int64_t before = mono_gc_get_used_size();
        dispatcher->DispatchEvent(repaint, false);
        const int64_t after = mono_gc_get_used_size();
        if (mono_gc_collection_count(0) == collections && after >= before)
        {
            allocated += after - before;
            ++frames;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                           double(state.iterations() > 0 ? state.iterations() : 1);
    state.counters["managed_bytes_per_frame"] = frames > 0 ? (double)allocated / (double)frames : 0.0;
    // The fixed window's frame, the automatic one's peer.
    static double s_FixedSeconds = 0.0;
    if (!automatic)
        s_FixedSeconds = seconds;
    else if (s_FixedSeconds > 0.0)
        ReportRatioAndAim(state, seconds / s_FixedSeconds, 1.5);
    DestroyGUIEventDispatcher();
    TextLayoutCache::Clear();
    LockObjectCreation();
    DeleteObjectNoLock(panel);
    UnlockObjectCreation();
}

BENCHMARK_CAPTURE(BM_GUIWindowFrame, fixed_rects_200, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GUIWindowFrame, automatic_layout_200, true)->Unit(benchmark::kMillisecond);
} // namespace

// A GUI layer of 1,000 elements rendered by two cameras: the per-render resolve of the registered
// IDs and the depth sort, against std::stable_sort of the same (depth, element) keys.
#include "Runtime/GUI/GUIElementRegistry.h"
#include "Runtime/GUI/GUILayer.h"
#include "Runtime/GUI/GUITexture.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace
{
constexpr int kGUIBenchElements = 1000;
constexpr int kGUIBenchCameras = 2;

// Keeps the elements alive for the length of one benchmark. Construction and destruction both end
// by applying the registry's pending changes, so that the timed loop starts with the elements
// registered and the next benchmark doesn't meet leftovers from this one.
class GUILayerBenchScene
{
  public:
    GUILayerBenchScene()
    {
        // The fixed seed gives both benchmarks the same depths, so they sort the same keys.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> depth(-100.0f, 100.0f);
        for (int i = 0; i < kGUIBenchElements; ++i)
        {
            GameObject* gameObject =
                CreateGameObjectWithComponents("Element", {"Transform", "GUITexture", nullptr});
            // The random depth goes in as the local z; x and y are the same for all elements.
            gameObject->QueryTransform()->SetLocalPosition(Vector3f(0.5f, 0.5f, depth(random)));
            m_Objects.push_back(gameObject);
        }
        GetGUIElementRegistry().ApplyPendingChanges();
    }
    ~GUILayerBenchScene()
    {
        for (GameObject* gameObject : m_Objects)
            DestroyObjectImmediate(gameObject);
        GetGUIElementRegistry().ApplyPendingChanges();
    }

  private:
    std::vector<GameObject*> m_Objects;
};

void BM_GUILayerResolveAndSort(benchmark::State& state)
{
    GUILayerBenchScene scene;
    dynamic_array<GUIElement*> elements(MemoryLabel::TempAlloc);
    for (auto _ : state)
        for (int camera = 0; camera < kGUIBenchCameras; ++camera)
        {
            // The constructor has already applied the creations, so this measures the call with no
            // new elements to take in, once per camera.
            GetGUIElementRegistry().ApplyPendingChanges();
            GUILayer::CollectElementsByDepth(elements);
            benchmark::DoNotOptimize(elements.data());
        }
    // Each iteration counts 2 cameras times 1000 elements, or 2000 items.
    state.SetItemsProcessed(state.iterations() * kGUIBenchCameras * kGUIBenchElements);
}
BENCHMARK(BM_GUILayerResolveAndSort)->Unit(benchmark::kMicrosecond);

// The peer: the same keys, already resolved, copied and stably sorted.
void BM_GUILayerStableSortPeer(benchmark::State& state)
{
    GUILayerBenchScene scene;
    dynamic_array<GUIElement*> elements(MemoryLabel::TempAlloc);
    // Collected once outside the loop, so the peer's time has no resolve in it.
    GUILayer::CollectElementsByDepth(elements);
    std::vector<std::pair<float, GUIElement*>> keys;
    for (GUIElement* element : elements)
        keys.emplace_back(element->GetDepth(), element);
    // The elements arrive sorted by depth, and sorted input would make the peer's work unlike a
    // real sort. The fixed seed repeats the same order on each run.
    std::shuffle(keys.begin(), keys.end(), std::mt19937(3));
    std::vector<std::pair<float, GUIElement*>> work;
    for (auto _ : state)
        for (int camera = 0; camera < kGUIBenchCameras; ++camera)
        {
            // The last sort left the work array in order, so the shuffled keys are copied back
            // before each sort. The copy is part of the measured time.
            work = keys;
            // Compares depth alone, so equal depths keep their shuffled order and the pointers
            // never decide.
            std::stable_sort(work.begin(), work.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            benchmark::DoNotOptimize(work.data());
        }
    state.SetItemsProcessed(state.iterations() * kGUIBenchCameras * kGUIBenchElements);
}
BENCHMARK(BM_GUILayerStableSortPeer)->Unit(benchmark::kMicrosecond);
} // namespace

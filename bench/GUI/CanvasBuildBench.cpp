// Canvas builds of 100, 500 and 2,000 quad records (every one placed apart, so that the overlap
// pass runs in full), against a memcpy of the batches' vertex bytes; and an unchanged canvas,
// whose frames must make no build and no mesh after the first.
#include "Runtime/GUI/Canvas/BatchedMesh.h"
#include "Runtime/GUI/Canvas/Canvas.h"
#include "Runtime/GUI/Canvas/CanvasVertex.h"
#include "Runtime/GUI/Canvas/UIRenderer.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
// Owns the quads and the records that point into them. Both vectors get their full size before any
// address is taken, because growing the vertices later would leave the records dangling. A copy's
// records would still point into the source's vertices.
struct CanvasBenchRecords
{
    explicit CanvasBenchRecords(int count)
    {
        vertices.resize((size_t)count * 4);
        records.resize((size_t)count);
        for (int i = 0; i < count; ++i)
        {
            // Quads are 10 wide on a pitch of 12, 50 to a row, which leaves gaps of 2. Quad 73 is
            // in column 23 of row 1, at (276, 12).
            const float x = (float)(i % 50) * 12.0f, y = (float)(i / 50) * 12.0f;
            const Vector2f corners[4] = {Vector2f(0, 0), Vector2f(0, 10), Vector2f(10, 10), Vector2f(10, 0)};
            for (int c = 0; c < 4; ++c)
                vertices[(size_t)i * 4 + c] = CanvasVertex{Vector3f(x + corners[c].x, y + corners[c].y, 0),
                                                           ColorRGBA32(255, 255, 255, 255), corners[c]};
            CanvasRenderRecord& record = records[(size_t)i];
            // Materials cycle through 1, 2 and 3, so neighbours in a row never share one: record 3
            // gets 1 and record 4 gets 2.
            record.material = 1 + i % 3;
            record.vertices = &vertices[(size_t)i * 4];
            record.vertexCount = 4;
            record.canvasRect = Rectf(x, y, 10, 10);
        }
    }
    std::vector<CanvasVertex> vertices;
    std::vector<CanvasRenderRecord> records;
};

void BM_CanvasBuild(benchmark::State& state)
{
    CanvasBenchRecords bench((int)state.range(0));
    BatchedMesh batches;
    for (auto _ : state)
    {
        // The same object is built again in each iteration, so its construction isn't timed.
        batches.Build(bench.records.data(), (int)bench.records.size(), 1.0f, false, false);
        benchmark::DoNotOptimize(batches.GetMesh());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CanvasBuild)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Copies the vertices that BM_CanvasBuild takes as input, 4 per quad. Items are quads in both
// benchmarks, so their rates compare directly.
void BM_CanvasBuildMemcpyPeer(benchmark::State& state)
{
    CanvasBenchRecords bench((int)state.range(0));
    std::vector<CanvasVertex> target(bench.vertices.size());
    for (auto _ : state)
    {
        std::memcpy(target.data(), bench.vertices.data(), bench.vertices.size() * sizeof(CanvasVertex));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CanvasBuildMemcpyPeer)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// 500 elements under an overlay canvas, drawn frame after frame without a change.
void BM_CanvasUnchangedFrame(benchmark::State& state)
{
    // Components are named by string here but looked up by class ID below, and the result is
    // dereferenced at once, so the list must go on naming the canvas.
    GameObject* root =
        CreateGameObjectWithComponents("Canvas", {"Transform", "RectTransform", "Canvas", nullptr});
    auto& canvas = *static_cast<UI::Canvas*>(root->FindComponentOfExactClass(UI::Canvas::kClassID));
    canvas.SetRenderMode(UI::Canvas::kScreenSpaceOverlay);
    // Supplies only vertices here. It lives until the function returns, after the root is
    // destroyed, so the pointers handed to the elements stay valid throughout.
    CanvasBenchRecords bench(500);
    for (int i = 0; i < 500; ++i)
    {
        GameObject* gameObject =
            CreateGameObjectWithComponents("Element", {"Transform", "RectTransform", "UIRenderer", nullptr});
        // Parenting is the only link made here between an element and the canvas.
        gameObject->QueryTransform()->SetParent(root->QueryTransform(), 0);
        auto& element =
            *static_cast<UI::UIRenderer*>(gameObject->FindComponentOfExactClass(UI::UIRenderer::kClassID));
        element.SetVertices(&bench.vertices[(size_t)i * 4], 4);
    }
    // Warm-up: the first layout sizes the canvas to the screen, the first update builds.
    UI::Canvas::UpdateRootLayouts();
    canvas.UpdateBatches();
    // The counts belong to the class, not to this canvas, and already include the warm-up. Taking
    // them here and subtracting after the loop leaves just what the timed frames made, which is 0
    // when nothing is rebuilt.
    const int builds = BatchedMesh::GetBuildCount(), meshes = BatchedMesh::GetMeshesMade();
    for (auto _ : state)
    {
        // One frame is a layout pass followed by a batch update, in the same order as the warm-up.
        UI::Canvas::UpdateRootLayouts();
        benchmark::DoNotOptimize(canvas.UpdateBatches());
    }
    state.counters["builds"] = BatchedMesh::GetBuildCount() - builds;
    state.counters["meshes"] = BatchedMesh::GetMeshesMade() - meshes;
    DestroyObjectImmediate(root);
}
BENCHMARK(BM_CanvasUnchangedFrame)->Unit(benchmark::kMicrosecond);
} // namespace

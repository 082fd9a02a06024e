/*
 * Exercises mesh renderers on a recording device: how they join and leave the scene, which mesh
 * they draw, and how runs of them are batched. The fixture builds a unit quad and hands it to each
 * object made by MakeMeshObject, going through the mesh filter as a real object would. Joining the
 * scene waits for CompletePendingRenderUpdates, while disabling or deactivating takes effect at
 * once. Drawing is judged by the text trace of the device, which tests clear just before the call
 * they measure.
 */
#include "Runtime/Camera/MeshFilter.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Keeps track of the objects a test makes and destroys them afterwards. Tests that need another
// mesh replace m_Mesh before calling MakeMeshObject; the quad from SetUp is still destroyed, since
// it was handed to Keep.
class MeshRendererTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Device = new RecordingGfxDevice();
        SetGfxDevice(m_Device);
        // A unit quad from (0, 0, 0) to (1, 1, 0).
        m_Mesh = CreateObjectFromCode<Mesh>();
        Keep(m_Mesh);
        const Vector3f points[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        m_Mesh->SetVertices(points, 4);
        // Two triangles sharing the diagonal from 0 to 2. The six indices are what
        // DrawsItsSubMeshThroughTheDevice looks for in the trace.
        const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
        m_Mesh->SetIndices(0, indices, 6, kMeshTopologyTriangles);
        m_Mesh->RecalculateBounds();
    }

    void TearDown() override
    {
        // Runs backwards, so game objects go before the mesh that SetUp kept first. The ID is
        // looked up before the pointer is used, because a test may already have destroyed the
        // object. Testing i before the decrement ends the loop at 0 without wrapping the unsigned
        // index.
        for (size_t i = m_Objects.size(); i-- > 0;)
            if (Object::IDToPointer(m_ObjectIDs[i]) != nullptr)
                DestroyObjectImmediate(m_Objects[i]);
        // Pending updates are flushed and the scene emptied while the device is still set; the
        // device goes last.
        CompletePendingRenderUpdates();
        GetRendererScene().Clear();
        SetGfxDevice(nullptr);
    }

    // Hands an object to the fixture for destruction in TearDown. Pointer and ID are pushed
    // together, so the same index in both vectors means the same object.
    void Keep(Object* object)
    {
        m_Objects.push_back(object);
        m_ObjectIDs.push_back(object->GetInstanceID());
    }

    // Builds an active object whose filter passes the current m_Mesh to the renderer. The renderer
    // is not in the scene yet when this returns: the caller has to run the pending updates first.
    // The object is kept, so the reference is good until the test ends or destroys it.
    MeshRenderer& MakeMeshObject(const Vector3f& position)
    {
        GameObject* gameObject =
            CreateGameObjectWithComponents("quad", {"Transform", "MeshFilter", "MeshRenderer", nullptr});
        Keep(gameObject);
        gameObject->QueryTransform()->SetPosition(position);
        static_cast<MeshFilter*>(gameObject->FindComponentOfExactClass(MeshFilter::kClassID))
            ->SetSharedMesh(m_Mesh);
        return *static_cast<MeshRenderer*>(gameObject->FindComponentOfExactClass(MeshRenderer::kClassID));
    }

    RecordingGfxDevice* m_Device = nullptr;
    Mesh* m_Mesh = nullptr;
    std::vector<Object*> m_Objects;
    // Parallel to m_Objects, entry by entry.
    std::vector<int32_t> m_ObjectIDs;
};
} // namespace

TEST_F(MeshRendererTest, JoinsTheSceneWithTheMeshBoundsAndLeavesWhenDisabled)
{
    MeshRenderer& renderer = MakeMeshObject(Vector3f(10, 0, 0));
    // The mesh reaches the renderer as soon as the filter gets it; only the scene membership waits
    // for the update pass.
    EXPECT_EQ(m_Mesh, renderer.GetCachedMesh());
    EXPECT_FALSE(renderer.IsInScene());
    CompletePendingRenderUpdates();
    ASSERT_TRUE(renderer.IsInScene());
    RendererScene& scene = GetRendererScene();
    // The quad's own box has centre (0.5, 0.5, 0) and extent (0.5, 0.5, 0). Moving the object by
    // 10 along x shifts the centre to 10.5 and leaves the extent.
    EXPECT_EQ(AABB(Vector3f(10.5f, 0.5f, 0), Vector3f(0.5f, 0.5f, 0)),
              scene.GetBounds(renderer.GetSceneHandle()));
    EXPECT_EQ(1, renderer.GetMaterialCount());

    // A moved transform reaches the scene before the next culling.
    renderer.GetGameObject()->QueryTransform()->SetPosition(Vector3f(0, 5, 0));
    // Only the dirty bounds are refreshed here, with no update pass, so a move alone is enough to
    // bring the box along: the centre is now at y = 5.5.
    scene.UpdateDirtyBounds();
    EXPECT_EQ(AABB(Vector3f(0.5f, 5.5f, 0), Vector3f(0.5f, 0.5f, 0)),
              scene.GetBounds(renderer.GetSceneHandle()));

    renderer.SetEnabled(false);
    // Checked without an update pass in between: leaving the scene is immediate, unlike joining
    // it.
    EXPECT_FALSE(renderer.IsInScene());
    EXPECT_EQ(0, scene.GetNodeCount());
    renderer.SetEnabled(true);
    CompletePendingRenderUpdates();
    EXPECT_TRUE(renderer.IsInScene());
    renderer.GetGameObject()->SetActive(false);
    EXPECT_FALSE(renderer.IsInScene());
    EXPECT_FALSE(renderer.IsInUpdateList());
}

TEST_F(MeshRendererTest, AnInactiveRendererWaitsAndADisabledVisibleOneTellsItsListeners)
{
    MeshRenderer& renderer = MakeMeshObject(Vector3f(0, 0, 0));
    GameObject& gameObject = *renderer.GetGameObject();
    gameObject.SetActive(false);
    // Loading an inactive object must not queue its renderer. The update pass below would
    // otherwise put it into the scene while the object is still off.
    renderer.FinishLoading(0);
    EXPECT_FALSE(renderer.IsInUpdateList());
    CompletePendingRenderUpdates();
    EXPECT_FALSE(renderer.IsInScene());
    gameObject.SetActive(true);
    CompletePendingRenderUpdates();
    ASSERT_TRUE(renderer.IsInScene());

    std::vector<int> events;
    // Callbacks are plain function pointers, so the lambda captures nothing and gets the event
    // list through the user pointer.
    const ObjectEventCallback record = [](void* user, Object*, int kind)
    { static_cast<std::vector<int>*>(user)->push_back(kind); };
    renderer.AddEventListener(record, &events);
    // Called by hand because no culling runs here. It makes the renderer visible, so that
    // disabling it has something to report.
    renderer.RendererBecameVisible();
    renderer.SetEnabled(false);
    EXPECT_FALSE(renderer.IsInScene());
    EXPECT_FALSE(renderer.IsVisibleInScene());
    // Became visible; became invisible from leaving the scene, and again for being disabled.
    EXPECT_EQ(events, (std::vector<int>{0, 1, 1}));
    // The listener points at a local vector, while the renderer lives on until TearDown. Left in
    // place, a later event would write into a vector that no longer exists.
    renderer.RemoveEventListener(record, &events);
}

// Refused while the scene calls out to scripts: the renderer stays queued and joins at the next
// update pass.
TEST_F(MeshRendererTest, RefusedAdditionIsRetried)
{
    MeshRenderer& renderer = MakeMeshObject(Vector3f(0, 0, 0));
    GetRendererScene().SetInsideRender(true);
    CompletePendingRenderUpdates();
    // The flag has to be dropped before the second update pass, or that pass would be refused as
    // well.
    GetRendererScene().SetInsideRender(false);
    EXPECT_FALSE(renderer.IsInScene());
    EXPECT_TRUE(renderer.IsInUpdateList());
    CompletePendingRenderUpdates();
    EXPECT_TRUE(renderer.IsInScene());
}

TEST_F(MeshRendererTest, FilterHandsItsMeshToARendererAddedLater)
{
    GameObject* gameObject = CreateGameObjectWithComponents("late", {"Transform", "MeshFilter", nullptr});
    Keep(gameObject);
    auto* filter = static_cast<MeshFilter*>(gameObject->FindComponentOfExactClass(MeshFilter::kClassID));
    // The mesh is set while the object has no renderer to receive it, so the renderer added below
    // can only get it from the filter.
    filter->SetSharedMesh(m_Mesh);
    std::string error;
    auto* renderer =
        static_cast<MeshRenderer*>(AddComponent(*gameObject, MeshRenderer::kClassID, nullptr, error));
    ASSERT_NE(nullptr, renderer) << error;
    EXPECT_EQ(m_Mesh, renderer->GetCachedMesh());
    // Clearing the filter's mesh reaches the renderer as well, so it keeps no mesh that the filter
    // has let go.
    filter->SetSharedMesh(PPtr<Mesh>());
    EXPECT_EQ(nullptr, renderer->GetCachedMesh());
}

TEST_F(MeshRendererTest, DrawsItsSubMeshThroughTheDevice)
{
    MeshRenderer& renderer = MakeMeshObject(Vector3f(0, 0, 0));
    VertexChannelBindings channels;
    // Drops what creating the object left in the trace, so that only the two Render calls are
    // counted.
    m_Device->ClearTrace();
    renderer.Render(0, channels);
    renderer.Render(5, channels); // past the last sub-mesh: the last one
    int draws = 0;
    for (const std::string& line : m_Device->GetTrace())
        if (line.find("indices=6") != std::string::npos)
            ++draws;
    EXPECT_EQ(2, draws);

    // Without sub-meshes there is nothing to draw.
    m_Mesh->SetSubMeshCount(0);
    m_Device->ClearTrace();
    renderer.Render(0, channels);
    for (const std::string& line : m_Device->GetTrace())
        EXPECT_EQ(std::string::npos, line.find("indices=")) << line;
}

TEST_F(MeshRendererTest, LightmapIndex)
{
    MeshRenderer& renderer = MakeMeshObject(Vector3f(0, 0, 0));
    struct Case
    {
        const char* name;
        int value;
        int stored;
        bool lightmapped;
        bool error;
    };
    // The cases run on one renderer, so each starts from the index the last one stored. That makes
    // 300 after 254 telling: a refused index replaces the old one with -1 instead of keeping it.
    // -1 itself means no lightmap and logs nothing, unlike -5. 253 counts as lightmapped, while
    // 254 is stored but does not.
    const Case cases[] = {
        {"none", -1, -1, false, false},      {"first", 0, 0, true, false},
        {"253", 253, 253, true, false},      {"254 is not lightmapped", 254, 254, false, false},
        {"too large", 300, -1, false, true}, {"negative", -5, -1, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        renderer.SetLightmapIndex(c.value);
        EXPECT_EQ(c.stored, renderer.GetLightmapIndexInt());
        EXPECT_EQ(c.lightmapped, renderer.IsLightmapped());
        EXPECT_EQ(c.error, log.Contains("Lightmap index must be less than 256"));
    }
}

// Under a non-uniform scale the world matrix holds rotation and translation only, so the renderer
// draws a hidden copy with the scale in its vertices; it is rebuilt only when the scale or the
// mesh changes, and freed when the scale turns uniform or the renderer is deactivated.
TEST_F(MeshRendererTest, NonUniformScaleDrawsAScaledCopy)
{
    MeshRenderer& renderer = MakeMeshObject(Vector3f(2, 0, 0));
    Transform& transform = *renderer.GetGameObject()->QueryTransform();
    // The scale is still uniform here, so no copy is made and the mesh itself comes back.
    EXPECT_EQ(m_Mesh, renderer.GetScaledMesh());

    // Three different factors, so a mixed-up axis would show: corner (1, 1, 0) becomes (12, 0.5,
    // 0) in the copy.
    transform.SetLocalScale(Vector3f(12, 0.5f, 4));
    Mesh* copy = renderer.GetScaledMesh();
    ASSERT_NE(nullptr, copy);
    ASSERT_NE(m_Mesh, copy);
    // Kept so that the copy can be looked up after it is freed, when its pointer must not be used.
    const int copyID = copy->GetInstanceID();
    EXPECT_EQ(kHideAndDontSave, copy->GetHideFlags());
    ASSERT_EQ(4u, copy->GetVertexCount());
    std::vector<Vector3f> points(4);
    copy->GetVertices(points.data());
    EXPECT_EQ(Vector3f(0, 0, 0), points[0]);
    EXPECT_EQ(Vector3f(12, 0, 0), points[1]);
    EXPECT_EQ(Vector3f(12, 0.5f, 0), points[2]);
    // The drawing matrix keeps only the translation; the bounds carry the scale.
    renderer.UpdateTransformInfo();
    const TransformInfo& info = renderer.GetTransformInfo();
    EXPECT_EQ(Vector3f(2, 0, 0), info.worldMatrix.GetPosition());
    EXPECT_FLOAT_EQ(1.0f, info.worldMatrix.Get(0, 0));
    // The local box is scaled too: centre and extent (0.5, 0.5, 0) times (12, 0.5, 4) give (6,
    // 0.25, 0).
    EXPECT_EQ(AABB(Vector3f(6, 0.25f, 0), Vector3f(6, 0.25f, 0)), info.localAABB);

    // The copy is what reaches the device.
    VertexChannelBindings channels;
    m_Device->ClearTrace();
    renderer.Render(0, channels);
    EXPECT_FALSE(m_Device->GetTrace().empty());

    // A move keeps the copy; a new scale or a changed mesh rebuilds it in place.
    transform.SetPosition(Vector3f(0, 3, 0));
    EXPECT_EQ(copy, renderer.GetScaledMesh());
    // The rebuild happens inside GetScaledMesh, so the new vertices are read only after that call.
    // The pointer stays the same while the contents change: (1, 1, 0) becomes (2, 3, 0).
    transform.SetLocalScale(Vector3f(2, 3, 4));
    EXPECT_EQ(copy, renderer.GetScaledMesh());
    copy->GetVertices(points.data());
    EXPECT_EQ(Vector3f(2, 3, 0), points[2]);
    const Vector3f moved[4] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}};
    // The scale stays at (2, 3, 4) and only the source mesh changes: its corner (1, 2, 0) becomes
    // (2, 6, 0) in the copy.
    m_Mesh->SetVertices(moved, 4);
    EXPECT_EQ(copy, renderer.GetScaledMesh());
    copy->GetVertices(points.data());
    EXPECT_EQ(Vector3f(2, 6, 0), points[2]);

    // Deactivation frees the copy; it comes back when drawn again.
    renderer.GetGameObject()->SetActive(false);
    EXPECT_EQ(nullptr, Object::IDToPointer(copyID));
    renderer.GetGameObject()->SetActive(true);
    Mesh* again = renderer.GetScaledMesh();
    ASSERT_NE(m_Mesh, again);

    // A copy destroyed by someone else (an unload of every object) is made again.
    DestroyObjectImmediate(again);
    again = renderer.GetScaledMesh();
    ASSERT_NE(nullptr, again);
    ASSERT_NE(m_Mesh, again);
    const int againID = again->GetInstanceID();

    // A uniform scale draws the mesh itself with the scale in the matrix.
    transform.SetLocalScale(Vector3f(3, 3, 3));
    EXPECT_EQ(m_Mesh, renderer.GetScaledMesh());
    EXPECT_EQ(nullptr, Object::IDToPointer(againID));

    // A statically batched renderer draws its combined mesh as it is.
    transform.SetLocalScale(Vector3f(1, 2, 1));
    renderer.SetSubsetIndex(0, 0);
    EXPECT_EQ(m_Mesh, renderer.GetScaledMesh());
}

namespace
{
// A strip of quads with positions, normals and one UV set: vertexCount / 2 - 1 quads.
Mesh* MakeStripMesh(uint32_t vertexCount)
{
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    std::vector<Vector3f> points(vertexCount), normals(vertexCount, Vector3f(0, 0, 1));
    std::vector<Vector2f> uvs(vertexCount);
    for (uint32_t i = 0; i < vertexCount; ++i)
    {
        // Vertices come in pairs, one column per pair: i = 5 lands at x = 2, y = 1. The texture
        // coordinates repeat the position.
        points[i] = Vector3f((float)(i / 2), (float)(i % 2), 0);
        uvs[i] = Vector2f((float)(i / 2), (float)(i % 2));
    }
    mesh->SetVertices(points.data(), vertexCount);
    mesh->SetNormals(normals.data(), vertexCount);
    mesh->SetUv(0, uvs.data(), vertexCount);
    std::vector<uint32_t> indices;
    // Each step of two vertices adds a quad that shares a column with the one before. Four
    // vertices give one quad with 6 indices, and fewer than four give none. The count should be
    // even, since an odd last vertex belongs to no quad.
    for (uint32_t q = 0; q + 3 < vertexCount; q += 2)
        indices.insert(indices.end(), {q, q + 2, q + 1, q + 1, q + 2, q + 3});
    mesh->SetIndices(0, indices.data(), (uint32_t)indices.size(), kMeshTopologyTriangles);
    mesh->RecalculateBounds();
    // The caller owns the mesh and passes it to Keep.
    return mesh;
}

struct TraceCounts
{
    int staticBatches = 0;
    int dynamicBatches = 0;
    int draws = 0;
};

// Counts trace lines by how they begin; rfind with position 0 matches at the start of the line
// only. A dynamic batch counts only when its line also says begun=1, so one the device turned down
// is left out. Each comparison adds 0 or 1.
TraceCounts CountTrace(const std::vector<std::string>& trace)
{
    TraceCounts counts;
    for (const std::string& line : trace)
    {
        counts.staticBatches += line.rfind("BeginStaticBatching", 0) == 0;
        counts.dynamicBatches +=
            line.rfind("BeginDynamicBatching", 0) == 0 && line.find("begun=1") != std::string::npos;
        counts.draws += line.rfind("DrawVBO", 0) == 0 || line.rfind("DrawCustomIndexed", 0) == 0 ||
                        line.rfind("DrawChunk", 0) == 0;
    }
    return counts;
}

// Three channels, on which the value count in RunsOfSmallMeshesDrawAsOneDynamicBatch depends: 200
// vertices times 3 is 600.
VertexChannelBindings PositionNormalUVBindings()
{
    VertexChannelBindings channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelNormal, kVertexCompNormal);
    channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    return channels;
}

Matrix4x4f Translation(const Vector3f& position)
{
    Matrix4x4f matrix;
    matrix.SetTranslate(position);
    return matrix;
}
} // namespace

TEST_F(MeshRendererTest, RunsOfSmallMeshesDrawAsOneDynamicBatch)
{
    // One batched run gives one batch and one draw; in the other cases no batch begins and the two
    // renderers draw separately.
    struct RunCase
    {
        const char* name;
        uint32_t vertices;
        bool dynamicBatching;
        int transformTypeOfSecond;
        int dynamicBatches;
        int draws;
    };
    // 200 vertices of three channels is 600 values, within the limit; 301 is over the vertex cap.
    const RunCase cases[] = {
        {"two small meshes", 200, true, 0, 1, 1},
        {"meshes over 300 vertices", 302, true, 0, 0, 2},
        {"dynamic batching off in the build", 200, false, 0, 0, 2},
        {"a change of transform type splits the run", 200, true, 1, 0, 2},
    };
    const VertexChannelBindings channels = PositionNormalUVBindings();
    for (const RunCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        Mesh* mesh = MakeStripMesh(row.vertices);
        Keep(mesh);
        // MakeMeshObject reads m_Mesh, so it has to be replaced before the two objects are made.
        m_Mesh = mesh;
        MeshRenderer& a = MakeMeshObject(Vector3f(0, 0, 0));
        MeshRenderer& b = MakeMeshObject(Vector3f(0, 5, 0));
        GetRenderLoopSettings().enableDynamicBatching = row.dynamicBatching;
        // Each item gives matrix, renderer, sub-mesh and transform type. The matrices repeat the
        // objects' positions, and only the type of the second item varies between the cases.
        const BatchInstance items[2] = {{Translation(Vector3f(0, 0, 0)), &a, 0, 0},
                                        {Translation(Vector3f(0, 5, 0)), &b, 0, row.transformTypeOfSecond}};
        m_Device->ClearTrace();
        a.RenderBatch(items, 2, channels);
        // The setting is global, so it is turned on again before anything can leave the loop body;
        // otherwise the row that turns it off would affect later tests.
        GetRenderLoopSettings().enableDynamicBatching = true;
        const TraceCounts counts = CountTrace(m_Device->GetTrace());
        EXPECT_EQ(row.dynamicBatches, counts.dynamicBatches) << m_Device->GetTraceText();
        EXPECT_EQ(row.draws, counts.draws) << m_Device->GetTraceText();
        EXPECT_EQ(0, counts.staticBatches);
    }
}

TEST_F(MeshRendererTest, RenderersOfOneCombinedMeshDrawAsOneStaticBatch)
{
    // A combined mesh of two quads, one sub-mesh each, as a static combine leaves it.
    Mesh* combined = CreateObjectFromCode<Mesh>();
    Keep(combined);
    const Vector3f points[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                {2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {2, 1, 0}};
    combined->SetVertices(points, 8);
    combined->SetSubMeshCount(2);
    const uint32_t first[6] = {0, 1, 2, 0, 2, 3};
    // Both sub-meshes index the one shared vertex array, so the second quad uses vertices 4 to 7.
    const uint32_t second[6] = {4, 5, 6, 4, 6, 7};
    combined->SetIndices(0, first, 6, kMeshTopologyTriangles);
    combined->SetIndices(1, second, 6, kMeshTopologyTriangles);
    combined->RecalculateBounds();
    m_Mesh = combined;
    MeshRenderer& a = MakeMeshObject(Vector3f(0, 0, 0));
    MeshRenderer& b = MakeMeshObject(Vector3f(0, 0, 0));
    // The two renderers take sub-meshes 0 and 1 of the same mesh. This gives both the mesh's
    // instance ID as static batch index, which is how they are recognised as one batch; 0 stands
    // for a renderer outside any static batch.
    a.SetSubsetIndex(0, 0);
    b.SetSubsetIndex(0, 1);
    ASSERT_EQ(combined->GetInstanceID(), a.GetStaticBatchIndex());
    ASSERT_EQ(a.GetStaticBatchIndex(), b.GetStaticBatchIndex());
    // A renderer of the same mesh that is not statically batched ends the run.
    MeshRenderer& loose = MakeMeshObject(Vector3f(0, 3, 0));
    EXPECT_EQ(0, loose.GetStaticBatchIndex());

    VertexChannelBindings channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    const Matrix4x4f identity = Translation(Vector3f(0, 0, 0));
    // Mesh, matrix and transform type agree across the three items, so the static batch index is
    // what sets the last one apart.
    const BatchInstance items[3] = {{identity, &a, 0, 0}, {identity, &b, 1, 0}, {identity, &loose, 0, 0}};
    m_Device->ClearTrace();
    a.RenderBatch(items, 3, channels);
    const TraceCounts counts = CountTrace(m_Device->GetTrace());
    EXPECT_EQ(1, counts.staticBatches) << m_Device->GetTraceText();
    EXPECT_TRUE(combined->HoldsBatchHandle());
    EXPECT_EQ(m_Device->GetBatchHandle(), combined->GetBatchHandle());
    // The static batch is one draw of both sub-meshes' 12 indices; the loose renderer its own.
    EXPECT_EQ(2, counts.draws) << m_Device->GetTraceText();
    EXPECT_NE(std::string::npos,
              m_Device->GetTraceText().find("DrawCustomIndexed vbo#1 topology=0 indices=12"))
        << m_Device->GetTraceText();

    // A new mesh takes the renderer out of the static batch.
    b.SetSharedMesh(m_Mesh = MakeStripMesh(4));
    Keep(m_Mesh);
    EXPECT_EQ(0, b.GetStaticBatchIndex());
}

/*
 * Checks renderers that live for one frame: a mesh, a matrix and a material added to a list,
 * culled with the scene and drawn without a game object. A renderer added with a camera goes to
 * that camera's list, and one added with null goes to the scene's list, which is global and has to
 * be emptied between tests. The tests follow a renderer from its stored layer and sub-mesh,
 * through culling by frustum and layer mask, to the draw calls counted in the device's trace. They
 * also cover a mesh that shrinks or is deleted while a renderer still refers to it.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/IntermediateRenderers.h"
#include "Runtime/Camera/MeshIntermediateRenderer.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/Transform.h"
#include "tests/Camera/RendererTestFixture.h"

namespace
{
class IntermediateRendererTest : public RendererTestFixture
{
  protected:
    void SetUp() override
    {
        RendererTestFixture::SetUp();
        m_Mesh = Keep(CreateObjectFromCode<Mesh>());
        // A unit square in the z = 0 plane, cut into two triangles so that each sub-mesh draws
        // something. Its bounds have centre (0.5, 0.5, 0) and extent (0.5, 0.5, 0), which the box
        // checks below build on.
        const Vector3f points[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        m_Mesh->SetVertices(points, 4);
        const uint32_t first[3] = {0, 1, 2};
        const uint32_t second[3] = {0, 2, 3};
        m_Mesh->SetSubMeshCount(2);
        m_Mesh->SetIndices(0, first, 3, kMeshTopologyTriangles);
        m_Mesh->SetIndices(1, second, 3, kMeshTopologyTriangles);
        m_Mesh->RecalculateBounds();
    }

    void TearDown() override
    {
        // The list outlives the fixture, so it is emptied before the base class tears down the
        // mesh its renderers refer to.
        GetSceneIntermediateRenderers().Resize(0);
        RendererTestFixture::TearDown();
    }

    // A camera at z = -10 looking at the origin.
    Camera& MakeTestCamera(const char* name)
    {
        Camera& camera = MakeComponentObject<Camera>(name, "Camera");
        camera.GetGameObject()->QueryTransform()->SetPosition(Vector3f(0, 0, -10));
        return camera;
    }

    // How many one-frame renderers the camera's culling finds.
    int CulledIntermediates(Camera& camera)
    {
        CullingOutput output;
        camera.Cull(output);
        // Adds up two of the visible lists, so a renderer counts whether it came from the scene's
        // list or from the camera's own.
        return static_cast<int>(output.visible[2].size() + output.visible[3].size());
    }

    Mesh* m_Mesh = nullptr;
};
} // namespace

TEST_F(IntermediateRendererTest, InitialisationClampsLayerAndSubMesh)
{
    // The last two fields hold what the renderer should report after clamping. A sub-mesh index
    // can only be checked against a mesh, so the row without one keeps its 7.
    struct Row
    {
        const char* name;
        int layer;
        int subMesh;
        bool withMesh;
        int storedLayer;
        int storedSubMesh;
    };
    const Row rows[] = {
        {"in range", 5, 1, true, 5, 1},
        {"layer 40 becomes 0", 40, 1, true, 0, 1},
        {"a negative layer becomes 0", -2, 0, true, 0, 0},
        {"sub-mesh -1 becomes 0", 3, -1, true, 3, 0},
        {"sub-mesh equal to the count becomes 0", 3, 2, true, 3, 0},
        {"without a mesh the index is kept", 3, 7, false, 3, 7},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Matrix4x4f matrix;
        matrix.SetTranslate(Vector3f(2, 0, 0));
        MeshIntermediateRenderer* renderer =
            AddMeshIntermediateRenderer(matrix, row.withMesh ? m_Mesh : nullptr, PPtr<Material>(), row.layer,
                                        true, false, row.subMesh, nullptr);
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->GetLayer(), row.storedLayer);
        EXPECT_EQ(renderer->GetSubMeshIndex(), row.storedSubMesh);
        EXPECT_EQ(renderer->GetLayerMask(), 1u << row.storedLayer);
        EXPECT_EQ(renderer->GetRendererType(), kRendererIntermediate);
        EXPECT_TRUE(renderer->IsVisibleInScene());
        EXPECT_FALSE(renderer->GetReceiveShadows());
        // The translation by 2 moves the square's centre from 0.5 to 2.5 on x. Without a mesh the
        // box shrinks to a point at the matrix's position.
        const AABB expected = row.withMesh ? AABB(Vector3f(2.5f, 0.5f, 0), Vector3f(0.5f, 0.5f, 0))
                                           : AABB(Vector3f(2, 0, 0), Vector3f(0, 0, 0));
        EXPECT_EQ(renderer->GetWorldAABB(), expected);
    }
    // The renderers of the six rows were added with a null camera and pile up in the scene's list.
    EXPECT_EQ(GetSceneIntermediateRenderers().GetCount(), 6u);
    GetSceneIntermediateRenderers().Resize(0);
    EXPECT_EQ(GetSceneIntermediateRenderers().GetCount(), 0u);
}

TEST_F(IntermediateRendererTest, CameraListsAreDrawnByTheirCameraOnlyAndEmptiedAfterIt)
{
    Camera& first = MakeTestCamera("first");
    Camera& second = MakeTestCamera("second");
    // Only the first camera may see this one, while the next belongs to the scene and is seen by
    // both. Hence 2 for the first camera and 1 for the second.
    AddMeshIntermediateRenderer(Matrix4x4f::identity, m_Mesh, PPtr<Material>(), 0, true, true, 0, &first);
    AddMeshIntermediateRenderer(Matrix4x4f::identity, m_Mesh, PPtr<Material>(), 0, true, true, 0, nullptr);
    EXPECT_EQ(CulledIntermediates(first), 2);
    EXPECT_EQ(CulledIntermediates(second), 1);

    CullingOutput output;
    first.Cull(output);
    // Rendering empties the camera's own list, whereas culling alone leaves it as it was.
    first.Render(output, 0);
    EXPECT_EQ(first.GetIntermediateRenderers().GetCount(), 0u);
    // The scene's list lives until the frame ends.
    EXPECT_EQ(CulledIntermediates(second), 1);
    GetSceneIntermediateRenderers().Resize(0);
    EXPECT_EQ(CulledIntermediates(second), 0);
}

TEST_F(IntermediateRendererTest, OneOutsideTheFrustumOrMaskIsNotCulledIn)
{
    Camera& camera = MakeTestCamera("camera");
    Matrix4x4f far;
    // The camera stands at z = -10 and looks towards the origin, so z = -50 lies behind it.
    far.SetTranslate(Vector3f(0, 0, -50));
    AddMeshIntermediateRenderer(far, m_Mesh, PPtr<Material>(), 0, true, true, 0, nullptr);
    // Clears bit 4, so the renderer on layer 4 is dropped although it stands in view. Of the
    // three, only the one on layer 0 at the origin is left.
    camera.SetCullingMask(~(1u << 4));
    AddMeshIntermediateRenderer(Matrix4x4f::identity, m_Mesh, PPtr<Material>(), 4, true, true, 0, nullptr);
    AddMeshIntermediateRenderer(Matrix4x4f::identity, m_Mesh, PPtr<Material>(), 0, true, true, 0, nullptr);
    EXPECT_EQ(CulledIntermediates(camera), 1);
}

TEST_F(IntermediateRendererTest, DeletedMeshLeavesARendererThatDrawsNothing)
{
    VertexChannelBindings channels;
    channels.Bind(0, 0);
    // Uses sub-mesh 1, the last of the two, so that lowering the count below leaves the stored
    // index past the end.
    MeshIntermediateRenderer* renderer = AddMeshIntermediateRenderer(
        Matrix4x4f::identity, m_Mesh, PPtr<Material>(), 0, true, true, 1, nullptr);
    m_Device->ClearTrace();
    renderer->Render(0, channels);
    EXPECT_EQ(m_Device->CountTrace("DrawVBO"), 1);

    // Sub-meshes gone since: the last one is drawn, and none without any.
    m_Mesh->SetSubMeshCount(1);
    // The trace is cleared before each change is drawn, so a count covers one Render call and not
    // the earlier ones.
    m_Device->ClearTrace();
    renderer->Render(0, channels);
    EXPECT_EQ(m_Device->CountTrace("DrawVBO"), 1);
    m_Mesh->SetSubMeshCount(0);
    m_Device->ClearTrace();
    renderer->Render(0, channels);
    EXPECT_EQ(m_Device->CountTrace("DrawVBO"), 0);

    DestroyObjectImmediate(m_Mesh);
    EXPECT_EQ(renderer->GetMesh(), nullptr);
    // Deleting the mesh does not take the renderer out of the list. It stays valid to call and has
    // to cope with a null mesh.
    EXPECT_EQ(GetSceneIntermediateRenderers().GetCount(), 1u);
    renderer->Render(0, channels);
    EXPECT_EQ(m_Device->CountTrace("DrawVBO"), 0);
}

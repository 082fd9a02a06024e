#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshIDPool.h"
#include "Runtime/Meshes/MeshPhysics.h"
#include "tests/Meshes/MeshTestClasses.h"
#include "tests/Meshes/MeshTestSupport.h"
#include "tests/Meshes/MeshUploadTestDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A unit square split along its diagonal. The 4 vertices and 6 indices expected throughout the
// tests come from here.
const std::vector<Vector3f> kMeshTestQuad = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
const std::vector<uint32_t> kMeshTestQuadTriangles = {0, 1, 2, 0, 2, 3};
constexpr uint32_t kPositionBit = 1u << kShaderChannelVertex;
constexpr uint32_t kNormalBit = 1u << kShaderChannelNormal;
constexpr uint32_t kColorBit = 1u << kShaderChannelColor;

// Valid only while a MeshUploadTestDevice is installed and the mesh already has its buffer: the
// cast is unchecked and the pointer is dereferenced. Callers assert first that a buffer exists.
CountingMeshVBO& CountingBufferOf(Mesh& mesh)
{
    return *static_cast<CountingMeshVBO*>(mesh.GetVBO());
}

// Notes callbacks in the order they arrive. OnAssetChanged is noted as "bounds", because a change
// of bounds is what triggers it in the test below.
class RecordingAssetUser : public AssetUser
{
  public:
    void OnAssetDeleted() override { events.push_back("deleted"); }
    void OnAssetChanged() override { events.push_back("bounds"); }
    std::vector<std::string> events;
    ListNode<AssetUser> node{this};
};
} // namespace

TEST(Mesh, TheDeviceBufferIsMadeOnFirstDrawAndRefreshedOnlyWhenNeeded)
{
    ScopedMeshTestDevice<MeshUploadTestDevice> device;
    TestMesh mesh = MakeTestMesh();
    mesh->SetVertices(kMeshTestQuad.data(), 4);
    // Vertices but no indices: no buffer.
    EXPECT_EQ(mesh->GetVertexBufferForChannels(kPositionBit), nullptr);
    EXPECT_EQ(device.Get().created, 0);

    mesh->SetIndices(0, kMeshTestQuadTriangles.data(), 6, kMeshTopologyTriangles);
    ASSERT_NE(mesh->GetVertexBufferForChannels(kPositionBit), nullptr);
    // This reference is good until the buffer is deleted further down; after that only the
    // device's own counters are read.
    CountingMeshVBO& buffer = CountingBufferOf(*mesh);
    EXPECT_EQ(buffer.vertexUploads, 1);
    EXPECT_EQ(buffer.indexUploads, 1);

    // Neither the same channels nor an empty set asks for more than the buffer holds, so the
    // upload count stays at 1.
    mesh->GetVertexBufferForChannels(kPositionBit);
    mesh->GetVertexBufferForChannels(0); // fewer channels than uploaded
    EXPECT_EQ(buffer.vertexUploads, 1);

    const std::vector<Vector3f> normals(4, Vector3f(0, 0, 1));
    mesh->SetNormals(normals.data(), 4);
    // The new normals make the vertices out of date, so they go up a second time. Vertices and
    // indices are tracked apart, which is why the index count stays at 1.
    mesh->GetVertexBufferForChannels(kPositionBit | kNormalBit);
    EXPECT_EQ(buffer.vertexUploads, 2);
    EXPECT_EQ(buffer.indexUploads, 1); // the indices did not change
    EXPECT_EQ(mesh->GetUploadedChannels(), kPositionBit | kNormalBit);

    // No sub-mesh left: the buffer goes instead of drawing the old indices.
    mesh->SetSubMeshCount(0);
    EXPECT_EQ(mesh->GetVertexBufferForChannels(kPositionBit), nullptr);
    EXPECT_EQ(device.Get().deleted, 1);
    // Locals are destroyed in reverse order, so the mesh would go before the device anyway; the
    // reset makes that required order visible.
    mesh.reset();
}

TEST(Mesh, DrawingWithColourGivesTheMeshAWhiteColourChannel)
{
    ScopedMeshTestDevice<MeshUploadTestDevice> device;
    TestMesh mesh = MakeTriangleMesh(kMeshTestQuad, kMeshTestQuadTriangles);
    ASSERT_NE(mesh->GetVertexBufferForChannels(kPositionBit | kColorBit), nullptr);
    // The white channel is added to the mesh's own vertex data and not just to the buffer, so the
    // getter below can read it back.
    EXPECT_TRUE(mesh->GetVertexData().HasChannel(kShaderChannelColor));
    std::vector<ColorRGBA32> colors(4);
    mesh->GetColors32(colors.data());
    for (const ColorRGBA32& c : colors)
        EXPECT_EQ(c, ColorRGBA32(255, 255, 255, 255));
    mesh.reset();
}

TEST(Mesh, ShadersReadingUV1OfAMeshWithoutOneGetUV0)
{
    // No device is installed: describing the vertex data needs only the CPU copy.
    TestMesh mesh = MakeTriangleMesh(kMeshTestQuad, kMeshTestQuadTriangles);
    const std::vector<Vector2f> uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->SetUv(0, uvs.data(), 4);
    VertexBufferData data;
    mesh->GetVertexBufferData(data, mesh->GetAvailableChannels());
    const ChannelInfo& uv1 = data.channels[kShaderChannelTexCoord1];
    const ChannelInfo& uv0 = data.channels[kShaderChannelTexCoord0];
    // UV1 is an alias: it points at the same bytes as UV0, and no data is duplicated.
    EXPECT_EQ(uv1.offset, uv0.offset);
    EXPECT_EQ(uv1.dimension, 2);
    // The stream has to list UV1 among its channels as well, or its mask would contradict the
    // channel table.
    EXPECT_NE(data.streams[uv0.stream].channelMask & (1u << kShaderChannelTexCoord1), 0u);
    // The mesh itself still has no UV1.
    EXPECT_FALSE(mesh->GetVertexData().HasChannel(kShaderChannelTexCoord1));
}

TEST(Mesh, StreamCompressionNeedsHalfFloatVertices)
{
    TestMesh mesh = MakeTestMesh();
    mesh->SetStreamCompression(1);
    // The layouts are shared constants, so comparing addresses is enough to tell which one was
    // chosen.
    EXPECT_EQ(&mesh->GetChannelsLayout(), &kVertexChannelsDefault); // no device at all
    ScopedMeshTestDevice<> device;
    EXPECT_EQ(&mesh->GetChannelsLayout(), &kVertexChannelsDefault);
    // No setter is called between the two checks, so the layout has to be worked out from the
    // device's capabilities on every call and not remembered.
    device.Get().GetGraphicsCaps().hasHalfFloatVertices = true;
    EXPECT_EQ(&mesh->GetChannelsLayout(), &kVertexChannelsCompressed);
    mesh->SetStreamCompression(2);
    EXPECT_EQ(&mesh->GetChannelsLayout(), &kVertexChannelsCompressedAggressive);
    mesh->SetStreamCompression(0);
    EXPECT_EQ(&mesh->GetChannelsLayout(), &kVertexChannelsDefault);
}

TEST(Mesh, SkinAndBlendShapesChooseTheSkinnedStreams)
{
    TestMesh mesh = MakeTriangleMesh(kMeshTestQuad, kMeshTestQuadTriangles);
    EXPECT_EQ(&mesh->GetStreamsLayout(), &kVertexStreamsDefault);
    std::vector<BoneInfluence> skin(4, BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
    ASSERT_TRUE(mesh->SetBoneWeights(skin.data(), 4));
    EXPECT_EQ(&mesh->GetStreamsLayout(), &kVertexStreamsSkinned);
    // Choosing the layout is not enough; the vertices already stored have to be rearranged to
    // match it.
    EXPECT_TRUE(mesh->GetVertexData().ConformsToStreamsLayout(kVertexStreamsSkinned));
    // A null pointer with a count of zero removes the skin, and the mesh returns to the default
    // streams.
    ASSERT_TRUE(mesh->SetBoneWeights(nullptr, 0));
    EXPECT_EQ(&mesh->GetStreamsLayout(), &kVertexStreamsDefault);
}

TEST(Mesh, MeshIDsAreReusedLastFreedFirst)
{
    MeshIDPool pool;
    // IDs start at 1, which leaves 0 to mean that a mesh has none.
    EXPECT_EQ(pool.Allocate(), 1u);
    EXPECT_EQ(pool.Allocate(), 2u);
    EXPECT_EQ(pool.Allocate(), 3u);
    pool.Release(2);
    // The freed 2 is handed out before the pool goes on to the unused 4.
    EXPECT_EQ(pool.Allocate(), 2u);
    EXPECT_EQ(pool.Allocate(), 4u);

    // A mesh takes one when it finishes loading and gives it back when it goes.
    TestMesh first = MakeTestMesh();
    EXPECT_EQ(first->GetMeshID(), 0u);
    first->FinishLoading(kFinishLoadingFromCode);
    const uint32_t id = first->GetMeshID();
    EXPECT_NE(id, 0u);
    first.reset();
    TestMesh second = MakeTestMesh();
    second->FinishLoading(kFinishLoadingFromCode);
    // Holds because no other mesh takes an ID between the reset and the second FinishLoading.
    EXPECT_EQ(second->GetMeshID(), id);
}

TEST(Mesh, MeshesThatAreNotReadableDropTheirCPUCopiesAfterUpload)
{
    struct DropCase
    {
        const char* name;
        bool keepVertices;
        bool keepIndices;
        bool bufferUsesSource;
        bool verticesKept;
        bool indicesKept;
    };
    // A copy stays when its own keep flag is set or when the buffer reads from the source. In the
    // last row both flags are false, yet both copies stay for the buffer's sake.
    const DropCase cases[] = {
        {"both dropped", false, false, false, false, false},
        {"vertices kept", true, false, false, true, false},
        {"indices kept", false, true, false, false, true},
        {"the buffer needs them", false, false, true, true, true},
    };
    for (const DropCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        ScopedMeshTestDevice<MeshUploadTestDevice> device;
        device.Get().buffersUseSource = row.bufferUsesSource;
        TestMesh mesh = MakeTriangleMesh(kMeshTestQuad, kMeshTestQuadTriangles);
        mesh->SetKeepVertices(row.keepVertices);
        mesh->SetKeepIndices(row.keepIndices);
        // The argument gives up readability, and that is what allows the CPU copies to be dropped
        // after the upload.
        mesh->UploadMeshData(true);
        EXPECT_FALSE(mesh->IsReadable());
        ASSERT_NE(mesh->GetVBO(), nullptr);
        // Dropped vertices show as a null data pointer, because the vertex count is kept and could
        // not tell the cases apart.
        EXPECT_EQ(mesh->GetVertexData().GetDataPtr() != nullptr, row.verticesKept);
        EXPECT_EQ(!mesh->GetIndexBuffer().empty(), row.indicesKept);
        // The layout and count stay either way.
        EXPECT_EQ(mesh->GetVertexCount(), 4u);
        if (!row.keepVertices)
        {
            // Vertices that may be dropped cannot be given a colour channel later, so white is
            // uploaded in advance. The keep flag decides this: the last row expects it too,
            // although its vertices stay.
            EXPECT_NE(CountingBufferOf(*mesh).GetChannel(kShaderChannelColor).dimension, 0); // white went up
        }
        mesh.reset();
    }
}

TEST(Mesh, InstantiatingGivesTheOwnerItsOwnCopy)
{
    TestMesh shared = MakeTriangleMesh(kMeshTestQuad, kMeshTestQuadTriangles);
    shared->SetName("Rock");
    TestMesh owner = MakeTestMesh("Owner");
    TestMesh otherOwner = MakeTestMesh("Other");

    // InstantiateMesh returns a plain pointer, and the TestMesh around it takes over deleting the
    // copy.
    TestMesh copy(InstantiateMesh(shared.get(), *owner));
    ASSERT_NE(copy.get(), shared.get());
    EXPECT_STREQ(copy->GetName(), "Rock Instance");
    EXPECT_EQ(copy->GetOwnerInstanceID(), owner->GetInstanceID());
    EXPECT_EQ(copy->GetVertexCount(), 4u);
    EXPECT_EQ(copy->GetIndexCount(), 6u);
    // A mesh that already belongs to this owner is returned as it is. It is not wrapped in a
    // second TestMesh, which would delete it twice.
    EXPECT_EQ(InstantiateMesh(copy.get(), *owner), copy.get());

    // The copy belongs to someone else here, so it is copied in turn and its name gets a second
    // suffix.
    TestMesh again(InstantiateMesh(copy.get(), *otherOwner));
    EXPECT_STREQ(again->GetName(), "Rock Instance Instance");

    // Nothing to copy: a new empty mesh named after the owner.
    TestMesh empty(InstantiateMesh(nullptr, *owner));
    EXPECT_STREQ(empty->GetName(), "Owner");
    EXPECT_EQ(empty->GetVertexCount(), 0u);
    EXPECT_EQ(empty->GetOwnerInstanceID(), owner->GetInstanceID());
}

TEST(Mesh, UsersHearOfChangesBoundsAndDeletion)
{
    EnsureMeshTestDispatchTable();
    TestMesh mesh = MakeTriangleMesh(kMeshTestQuad, kMeshTestQuadTriangles);
    // Held by a plain pointer and deleted at the end of the test, so that it outlives the mesh and
    // its list can still be read.
    MeshUserTestThing* user = CreateObjectFromCode<MeshUserTestThing>();
    RecordingAssetUser intermediate;
    mesh->AddObjectUser(user->meshNode);
    mesh->AddIntermediateUser(intermediate.node);

    const std::vector<Vector3f> normals(4, Vector3f(0, 0, 1));
    mesh->SetNormals(normals.data(), 4);
    mesh->RecalculateBounds();
    // Deletion is itself one of the events under test, so the mesh goes before the lists are
    // checked.
    mesh.reset();
    EXPECT_THAT(user->received, ::testing::ElementsAre("OnDidModifyMesh 43", "OnDidModifyMeshBounds 43",
                                                       "OnDidModifyMeshDelete 43"));
    // The intermediate user hears nothing of the new normals: its first event comes from
    // RecalculateBounds.
    EXPECT_THAT(intermediate.events, ::testing::ElementsAre("bounds", "deleted"));
    // The mesh unlinked its users on the way out.
    EXPECT_FALSE(user->meshNode.IsInList());
    EXPECT_FALSE(intermediate.node.IsInList());
    DeleteObjectAndUnpersist(user);
}

namespace
{
// Logs every call and cooks nothing. Kind 0 is the triangle mesh and kind 1 the convex one. The
// returned pointers are addresses of its own array elements, so they are non-null, distinct and
// easy to compare, and there is nothing to free.
class RecordingMeshPhysics : public IMeshPhysics
{
  public:
    void* CookMeshToStream(const Mesh&, int kind) override
    {
        calls.push_back("cook " + std::to_string(kind));
        return &streams[kind];
    }
    void DeleteCookedStream(void*) override { calls.push_back("delete stream"); }
    void* CreateMeshFromCookedStream(int kind, void*) override
    {
        calls.push_back("create " + std::to_string(kind));
        return &shapes[kind];
    }
    void* CookAndCreateMesh(const Mesh&, int kind, const Matrix4x4f&, int) override
    {
        calls.push_back("cook and create " + std::to_string(kind));
        return &shapes[kind];
    }
    void ReleaseTriangleMesh(void*) override { calls.push_back("release triangles"); }
    void ReleaseConvexMesh(void*) override { calls.push_back("release convex"); }

    std::vector<std::string> calls;
    int streams[2] = {};
    int shapes[2] = {};
};
} // namespace

TEST(Mesh, CollisionShapesArePrecookedWhenAskedAndRemadeAfterEdits)
{
    RecordingMeshPhysics physics;
    // The previous physics is put back at the end. The checks in between are all EXPECT, which
    // carry on after a failure, so the restoring line is still reached.
    IMeshPhysics* previous = SetMeshPhysics(&physics);
    {
        TestMesh mesh = MakeTriangleMesh(kMeshTestQuad, kMeshTestQuadTriangles);
        mesh->SetMeshUsageFlags(4); // pre-cook the triangle mesh
        // These two calls replay the loading steps: the shape is cooked into a stream, created
        // from it, and the stream is deleted.
        mesh->ThreadAwake();
        mesh->GetCollisionMeshData().FinishLoading(kFinishLoadingFromLoadingThread);
        // The getter finds the shape ready, so the log has no "cook and create" entry.
        EXPECT_EQ(mesh->GetTriangleCollisionMesh(), &physics.shapes[0]);
        EXPECT_THAT(physics.calls, ::testing::ElementsAre("cook 0", "create 0", "delete stream"));

        physics.calls.clear();
        // The values are the same as before, but setting positions counts as a change and makes
        // the cooked shape stale.
        mesh->SetVertices(kMeshTestQuad.data(), 4); // positions changed
        EXPECT_EQ(mesh->GetTriangleCollisionMesh(), &physics.shapes[0]);
        // No convex shape existed before the edit, so only the triangle mesh is released; the
        // convex one is made here on first request.
        EXPECT_EQ(mesh->GetConvexCollisionMesh(), &physics.shapes[1]);
        EXPECT_THAT(physics.calls,
                    ::testing::ElementsAre("release triangles", "cook and create 0", "cook and create 1"));
        // Emptied so that the check after the block sees only what destroying the mesh releases.
        physics.calls.clear();
    }
    EXPECT_THAT(physics.calls, ::testing::ElementsAre("release triangles", "release convex"));
    SetMeshPhysics(previous);
}

namespace
{
class FenceRecordingDevice : public GfxDeviceNull
{
  public:
    // Notes the fence and returns at once; no job is running behind it.
    void WaitOnCPUFence(uint32_t fence) override { waited.push_back(fence); }
    std::vector<uint32_t> waited;
};
} // namespace

// A skinning job may still read the mesh: every edit waits for its fence first, once.
TEST(Mesh, EditsWaitForTheSkinningFence)
{
    TestMesh source = MakeTriangleMesh(kMeshTestQuad, kMeshTestQuadTriangles);
    // Every edit receives the source mesh as well, though only CopyTransformed uses it, so that
    // all rows share one function type.
    const struct
    {
        const char* name;
        void (*edit)(Mesh&, const Mesh&);
    } cases[] = {
        {"SetVertices", [](Mesh& m, const Mesh&) { m.SetVertices(kMeshTestQuad.data(), 4); }},
        {"SetNormals",
         [](Mesh& m, const Mesh&)
         {
             const std::vector<Vector3f> n(4, Vector3f(0, 0, 1));
             m.SetNormals(n.data(), 4);
         }},
        {"SetIndices", [](Mesh& m, const Mesh&)
         { m.SetIndices(0, kMeshTestQuadTriangles.data(), 6, kMeshTopologyTriangles); }},
        {"SetSubMeshCount", [](Mesh& m, const Mesh&) { m.SetSubMeshCount(2); }},
        {"SetBoneWeights",
         [](Mesh& m, const Mesh&)
         {
             const BoneInfluence one = {{1, 0, 0, 0}, {0, 0, 0, 0}};
             const std::vector<BoneInfluence> s(4, one);
             m.SetBoneWeights(s.data(), 4);
         }},
        {"SetBindposes", [](Mesh& m, const Mesh&) { m.SetBindposes(&Matrix4x4f::identity, 1); }},
        {"RecalculateNormals", [](Mesh& m, const Mesh&) { m.RecalculateNormals(); }},
        {"Clear", [](Mesh& m, const Mesh&) { m.Clear(true); }},
        // Same layout as the source: no resize, still an overwrite.
        {"CopyTransformed", [](Mesh& m, const Mesh& s) { m.CopyTransformed(s, Matrix4x4f::identity); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new device for each row starts with an empty list of waits.
        ScopedMeshTestDevice<FenceRecordingDevice> device;
        {
            TestMesh mesh = MakeTriangleMesh(kMeshTestQuad, kMeshTestQuadTriangles);
            // Set after the quad is built, because the SetVertices and SetIndices calls that build
            // it would otherwise use up the fence.
            mesh->SetSkinningFence(7);
            c.edit(*mesh, *source);
            // Exactly one 7: the first wait has to clear the fence, or an edit made of several
            // steps would wait for it again.
            EXPECT_THAT(device.Get().waited, ::testing::ElementsAre(7u));
        }
    }
}

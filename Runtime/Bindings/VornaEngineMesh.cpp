// Native side of VornaEngine.Mesh and VornaEngine.MeshFilter. Arrays cross as the native
// records (Vector3f, Vector4f, Vector2f, colours, bone influences, matrices); the mesh checks
// lengths and indices itself and logs what it refuses. Meshes that are not readable refuse the
// guarded calls with a logged error naming the mesh and give empty arrays.
#include "Runtime/Bindings/ScriptingObjectArrays.h"
#include "Runtime/Camera/MeshFilter.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/CombineMeshes.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/TriangleStripifier.h"
#include "Runtime/Meshes/TriangleStrips.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"

#include <cstring>
#include <mono/metadata/object.h>
#include <vector>

namespace
{
// The managed CombineInstance as it lies in its array.
struct ManagedCombineInstance
{
    // The mesh travels as an instance ID, not as a pointer, so the array holds nothing the native
    // side could dereference directly. Mesh_CombineMeshes resolves each ID itself.
    int32_t meshInstanceID;
    int32_t subMeshIndex;
    Matrix4x4f transform;
};
// Two 4-byte integers and a 64-byte matrix make 72, with no padding. Mesh_CombineMeshes steps
// through the managed array at this stride, so a field added on one side only would shift every
// record after the first.
static_assert(sizeof(ManagedCombineInstance) == 72);
// The bone weight calls move whole arrays of this record as raw bytes or through a cast pointer,
// with no conversion per field, so its size has to stay that of the managed element.
static_assert(sizeof(BoneInfluence) == 32);

// Resolves the wrapper for the mesh calls below. A null or destroyed mesh raises a managed
// exception here and control doesn't come back, which is why the callers use the reference without
// a test.
Mesh& SelfMesh(MonoObject* self)
{
    return ScriptingToObjectChecked<Mesh>(self);
}

// Logs the refusal (the format takes the mesh's name) when scripts may not touch the data.
bool MeshAccessible(const Mesh& mesh, const char* format)
{
    // This is the same test that get_canAccess reports to scripts, so a script can ask first and
    // avoid the logged error.
    if (mesh.CanAccessFromScript())
        return true;
    // An error with no file name or context: the mesh's name says which.
    ReportLogMessage(FormatString(format, mesh.GetName()), 0, "", 0, kLogModeError);
    return false;
}

// Each format takes exactly one %s, filled with the mesh's name by MeshAccessible. The getter and
// setter of a channel share one text, and the float and byte colour calls share the colour one.
constexpr const char* kVerticesMessage = "Not allowed to access vertices on mesh '%s'";
constexpr const char* kNormalsMessage = "Not allowed to access normals on mesh '%s'";
constexpr const char* kTangentsMessage = "Not allowed to access tangents on mesh '%s'";
constexpr const char* kUvMessage = "Not allowed to access uv on mesh '%s'";
constexpr const char* kUv2Message = "Not allowed to access uv2 on mesh '%s'";
constexpr const char* kColorsMessage = "Not allowed to access colors on mesh '%s'";
constexpr const char* kTrianglesMessage = "Not allowed to access triangles on mesh '%s'";

// A channel's values, one record per vertex; empty when the channel is absent or refused.
template <class T, class Reader>
MonoArray* ReadChannel(MonoObject* self, int channel, CommonScriptingClassIndex klass, const char* refusal,
                       Reader read)
{
    // Resolved before anything is allocated, so a dead wrapper raises without leaving a managed
    // array behind.
    const Mesh& mesh = SelfMesh(self);
    // The order matters: the access test comes first, so a refused mesh logs its error and its
    // vertex data isn't looked at. The last test covers a channel that is declared while no vertex
    // memory is held.
    const bool present = MeshAccessible(mesh, refusal) && mesh.GetVertexData().HasChannel(channel) &&
                         mesh.GetVertexData().GetDataPtr() != nullptr;
    // The result has either one record per vertex or none. A mesh of 24 vertices without tangents
    // gives an array of length 0, not 24 zeroed tangents.
    const size_t count = present ? mesh.GetVertexCount() : 0;
    // Allocated on the refused path too, so scripts get an empty array and not null.
    MonoArray* array = NewEngineValueArray(klass, count, sizeof(T));
    // An empty array has no element 0 to take the address of, so the reader runs only when there
    // is room. It gets no count and must write exactly GetVertexCount() records.
    if (count > 0)
        read(mesh, static_cast<T*>(GetScriptingArrayElementAddress(array, 0, sizeof(T))));
    return array;
}

// The array's records handed to the mesh's setter (a null array counts as empty).
template <class T, class Writer>
void WriteChannel(MonoObject* self, MonoArray* values, const char* refusal, Writer write)
{
    // The type parameter sets the element size and must match the managed element type of the
    // array. The count is passed on as found, without comparing it with the vertex count, because
    // the mesh judges lengths itself.
    Mesh& mesh = SelfMesh(self);
    if (!MeshAccessible(mesh, refusal))
        return;
    int count = 0;
    const void* data = EngineValueArrayData(values, sizeof(T), count);
    // Called for a count of 0 as well, so assigning null or an empty array still reaches the
    // mesh's setter. A writer must therefore not read through the pointer before looking at the
    // count.
    write(mesh, static_cast<const T*>(data), static_cast<uint32_t>(count));
}

// Copies the indices into a new managed int array. An empty list gives an array of length 0, and
// the refused getters rely on this by handing over a vector they never filled.
MonoArray* NewIndexArray(const std::vector<int>& indices)
{
    MonoArray* array = NewScriptingArray(mono_get_int32_class(), indices.size());
    // The copy is skipped for an empty list, since neither the vector nor the array then has a
    // first element to point at.
    if (!indices.empty())
        std::memcpy(GetScriptingArrayElementAddress(array, 0, sizeof(int)), indices.data(),
                    indices.size() * sizeof(int));
    return array;
}

// Views a managed int array as the unsigned indices the mesh takes, making no copy of its own. A
// negative index keeps its bits: -1 reads as 4294967295, far above any real vertex number, and is
// left to the mesh's index check.
const uint32_t* IndexArrayData(MonoArray* indices, uint32_t& count)
{
    int length = 0;
    const void* data = EngineValueArrayData(indices, sizeof(int), length);
    count = static_cast<uint32_t>(length);
    return static_cast<const uint32_t*>(data);
}

// Makes the native mesh for a managed wrapper under construction. The steps run in a fixed order:
// create, reset to defaults, bind to the wrapper, then finish loading, so the wrapper is already
// bound when loading completes.
void Mesh_Internal_Create(MonoObject* self)
{
    // A failed creation raises before the binding, so the wrapper is never tied to a null mesh.
    // The lines after the test depend on the raise not returning.
    Mesh* mesh = CreateObjectFromCode<Mesh>(MemoryLabel::BaseObject);
    if (mesh == nullptr)
        RaiseVornaException("Failed to create mesh");
    mesh->Reset();
    BindScriptingObject(self, mesh);
    mesh->FinishLoading(kFinishLoadingFromCode);
}

// The flag goes to the mesh unchanged and decides whether the vertex layout outlives the data.
void Mesh_Clear(MonoObject* self, bool keepVertexLayout)
{
    SelfMesh(self).Clear(keepVertexLayout);
}

// Reports the mesh's own readable setting. The guards in this file don't use it: they ask
// CanAccessFromScript, which get_canAccess exposes.
bool Mesh_get_isReadable(MonoObject* self)
{
    return SelfMesh(self).IsReadable();
}

// The answer the guarded calls act on. When it is false they return empty arrays or do nothing.
bool Mesh_get_canAccess(MonoObject* self)
{
    return SelfMesh(self).CanAccessFromScript();
}

int Mesh_get_vertexCount(MonoObject* self)
{
    return static_cast<int>(SelfMesh(self).GetVertexCount());
}

int Mesh_get_subMeshCount(MonoObject* self)
{
    return static_cast<int>(SelfMesh(self).GetSubMeshCount());
}

// Changes how many submeshes the mesh has. A negative count is logged and not raised, and the mesh
// keeps its present count.
void Mesh_set_subMeshCount(MonoObject* self, int count)
{
    Mesh& mesh = SelfMesh(self);
    // The test must come before the unsigned cast below, where -1 would turn into a request for
    // 4294967295 submeshes. Zero passes.
    if (count < 0)
    {
        ErrorString("subMeshCount can't be set to negative value");
        return;
    }
    mesh.SetSubMeshCount(static_cast<uint32_t>(count));
}

// The box is written to storage the caller provides. A dead wrapper raises before the write,
// leaving that storage as it was.
void Mesh_INTERNAL_get_bounds(MonoObject* self, AABB* bounds)
{
    *bounds = SelfMesh(self).GetLocalAABB();
}

// Takes the box as given, without comparing it with the vertices. A later RecalculateBounds
// replaces it.
void Mesh_INTERNAL_set_bounds(MonoObject* self, const AABB* bounds)
{
    SelfMesh(self).SetBounds(*bounds);
}

// Guarded like the channel calls. On refusal the mesh keeps the bounds it had and the error names
// this call.
void Mesh_RecalculateBounds(MonoObject* self)
{
    Mesh& mesh = SelfMesh(self);
    if (MeshAccessible(mesh, "Not allowed to call RecalculateBounds() on mesh '%s'"))
        mesh.RecalculateBounds();
}

// Guarded in the same way, and a refusal leaves the present normals in place.
void Mesh_RecalculateNormals(MonoObject* self)
{
    Mesh& mesh = SelfMesh(self);
    if (MeshAccessible(mesh, "Not allowed to call RecalculateNormals() on mesh '%s'"))
        mesh.RecalculateNormals();
}

// Vertices keep the order scripts gave them.
void Mesh_Optimize(MonoObject* self)
{
    // The result is dropped on purpose: the lookup alone makes a null or destroyed mesh raise here
    // as in the other calls.
    SelfMesh(self);
}

// Asks CanAccessFromScript directly and not through MeshAccessible, so an inaccessible mesh is
// passed over without a logged error.
void Mesh_MarkDynamic(MonoObject* self)
{
    Mesh& mesh = SelfMesh(self);
    if (mesh.CanAccessFromScript())
        mesh.MarkDynamic();
}

// Silent on an inaccessible mesh, like MarkDynamic. Repeating the call on a mesh that scripts can
// no longer access therefore does nothing and logs nothing.
void Mesh_UploadMeshData(MonoObject* self, bool markNoLongerReadable)
{
    Mesh& mesh = SelfMesh(self);
    if (mesh.CanAccessFromScript())
        mesh.UploadMeshData(markNoLongerReadable);
}

// The channel passed here decides whether the array is filled at all, and the lambda supplies the
// copy. The two must name the same data, as must the managed class and the template type. This
// holds for each getter below.
MonoArray* Mesh_get_vertices(MonoObject* self)
{
    return ReadChannel<Vector3f>(self, kShaderChannelVertex, kCommonClassVector3, kVerticesMessage,
                                 [](const Mesh& mesh, Vector3f* out) { mesh.GetVertices(out); });
}

// The captureless lambda only picks the mesh setter. Access test, null handling and element count
// come from WriteChannel.
void Mesh_set_vertices(MonoObject* self, MonoArray* values)
{
    WriteChannel<Vector3f>(self, values, kVerticesMessage,
                           [](Mesh& mesh, const Vector3f* in, uint32_t count)
                           { mesh.SetVertices(in, count); });
}

MonoArray* Mesh_get_normals(MonoObject* self)
{
    return ReadChannel<Vector3f>(self, kShaderChannelNormal, kCommonClassVector3, kNormalsMessage,
                                 [](const Mesh& mesh, Vector3f* out) { mesh.GetNormals(out); });
}

void Mesh_set_normals(MonoObject* self, MonoArray* values)
{
    WriteChannel<Vector3f>(self, values, kNormalsMessage,
                           [](Mesh& mesh, const Vector3f* in, uint32_t count)
                           { mesh.SetNormals(in, count); });
}

// Tangents have four components where normals have three, so the element type and the managed
// class both change with the channel.
MonoArray* Mesh_get_tangents(MonoObject* self)
{
    return ReadChannel<Vector4f>(self, kShaderChannelTangent, kCommonClassVector4, kTangentsMessage,
                                 [](const Mesh& mesh, Vector4f* out) { mesh.GetTangents(out); });
}

void Mesh_set_tangents(MonoObject* self, MonoArray* values)
{
    WriteChannel<Vector4f>(self, values, kTangentsMessage,
                           [](Mesh& mesh, const Vector4f* in, uint32_t count)
                           { mesh.SetTangents(in, count); });
}

// Set 0 belongs to the first texture coordinate channel and set 1, used by uv2, to the second. The
// set number in the lambda and the channel constant have to move together.
MonoArray* Mesh_get_uv(MonoObject* self)
{
    return ReadChannel<Vector2f>(self, kShaderChannelTexCoord0, kCommonClassVector2, kUvMessage,
                                 [](const Mesh& mesh, Vector2f* out) { mesh.GetUv(0, out); });
}

void Mesh_set_uv(MonoObject* self, MonoArray* values)
{
    WriteChannel<Vector2f>(self, values, kUvMessage,
                           [](Mesh& mesh, const Vector2f* in, uint32_t count) { mesh.SetUv(0, in, count); });
}

MonoArray* Mesh_get_uv2(MonoObject* self)
{
    return ReadChannel<Vector2f>(self, kShaderChannelTexCoord1, kCommonClassVector2, kUv2Message,
                                 [](const Mesh& mesh, Vector2f* out) { mesh.GetUv(1, out); });
}

void Mesh_set_uv2(MonoObject* self, MonoArray* values)
{
    WriteChannel<Vector2f>(self, values, kUv2Message,
                           [](Mesh& mesh, const Vector2f* in, uint32_t count) { mesh.SetUv(1, in, count); });
}

// Float colours and the byte colours of get_colors32 test the same vertex channel, so both getters
// are filled or both are empty for a given mesh. Only the record size and the mesh's reader
// differ.
MonoArray* Mesh_get_colors(MonoObject* self)
{
    return ReadChannel<ColorRGBAf>(self, kShaderChannelColor, kCommonClassColor, kColorsMessage,
                                   [](const Mesh& mesh, ColorRGBAf* out) { mesh.GetColors(out); });
}

void Mesh_set_colors(MonoObject* self, MonoArray* values)
{
    WriteChannel<ColorRGBAf>(self, values, kColorsMessage,
                             [](Mesh& mesh, const ColorRGBAf* in, uint32_t count)
                             { mesh.SetColors(in, count); });
}

MonoArray* Mesh_get_colors32(MonoObject* self)
{
    return ReadChannel<ColorRGBA32>(self, kShaderChannelColor, kCommonClassColor32, kColorsMessage,
                                    [](const Mesh& mesh, ColorRGBA32* out) { mesh.GetColors32(out); });
}

// Writes through the mesh's byte colour setter, so a script holding 4-byte colours needn't widen
// them to floats first.
void Mesh_set_colors32(MonoObject* self, MonoArray* values)
{
    WriteChannel<ColorRGBA32>(self, values, kColorsMessage,
                              [](Mesh& mesh, const ColorRGBA32* in, uint32_t count)
                              { mesh.SetColors32(in, count); });
}

// Gathers the triangles without naming a submesh. A refused mesh leaves the vector empty, and the
// script gets an array of length 0.
MonoArray* Mesh_get_triangles(MonoObject* self)
{
    const Mesh& mesh = SelfMesh(self);
    std::vector<int> indices;
    if (MeshAccessible(mesh, kTrianglesMessage))
        mesh.GetTriangles(indices);
    return NewIndexArray(indices);
}

// Replaces the whole index data with one triangle list. A mesh that had three submeshes has one
// afterwards. SetTriangles is the call that changes a single submesh and leaves the count alone.
void Mesh_set_triangles(MonoObject* self, MonoArray* triangles)
{
    Mesh& mesh = SelfMesh(self);
    if (!MeshAccessible(mesh, kTrianglesMessage))
        return;
    uint32_t count = 0;
    const uint32_t* indices = IndexArrayData(triangles, count);
    // The count is set first so that submesh 0 exists when the indices arrive, even on a new mesh,
    // and so that further submeshes don't survive. A null array still gets here, with zero
    // indices.
    mesh.SetSubMeshCount(1);
    mesh.SetIndices(0, indices, count, kPrimitiveTriangles);
}

// Reads one submesh. Its number is cast without a range test here, so a negative one reaches the
// mesh as a very large value.
MonoArray* Mesh_GetTriangles(MonoObject* self, int subMesh)
{
    const Mesh& mesh = SelfMesh(self);
    std::vector<int> indices;
    if (MeshAccessible(mesh, "Not allowed to call GetTriangles() on mesh '%s'"))
        mesh.GetTriangles(indices, static_cast<uint32_t>(subMesh));
    return NewIndexArray(indices);
}

// Doesn't add submeshes: a script filling submesh 1 of a new mesh sets subMeshCount to 2
// beforehand.
void Mesh_SetTriangles(MonoObject* self, MonoArray* triangles, int subMesh)
{
    Mesh& mesh = SelfMesh(self);
    if (!MeshAccessible(mesh, "Not allowed to call SetTriangles() on mesh '%s'"))
        return;
    uint32_t count = 0;
    const uint32_t* indices = IndexArrayData(triangles, count);
    mesh.SetIndices(static_cast<uint32_t>(subMesh), indices, count, kPrimitiveTriangles);
}

// Differs from GetTriangles in asking for the submesh's indices as such. How they group into
// primitives is told by GetTopology.
MonoArray* Mesh_GetIndices(MonoObject* self, int subMesh)
{
    const Mesh& mesh = SelfMesh(self);
    std::vector<int> indices;
    if (MeshAccessible(mesh, "Not allowed to call GetIndices() on mesh '%s'"))
        mesh.GetIndices(indices, static_cast<uint32_t>(subMesh));
    return NewIndexArray(indices);
}

// The general form of SetTriangles: the caller names the topology, which goes to the mesh as a
// plain number without a check here.
void Mesh_SetIndices(MonoObject* self, MonoArray* indexArray, int topology, int subMesh)
{
    Mesh& mesh = SelfMesh(self);
    if (!MeshAccessible(mesh, "Not allowed to call SetIndices() on mesh '%s'"))
        return;
    uint32_t count = 0;
    const uint32_t* indices = IndexArrayData(indexArray, count);
    mesh.SetIndices(static_cast<uint32_t>(subMesh), indices, count, topology);
}

int Mesh_GetTopology(MonoObject* self, int subMesh)
{
    return SelfMesh(self).GetSubMeshTopology(static_cast<uint32_t>(subMesh));
}

// Unrolls a strip and stores it as a plain triangle list, so the strip itself isn't kept and
// GetTopology won't report one. A strip of 5 indices describes up to 3 triangles, which become up
// to 9 list indices.
void Mesh_SetTriangleStrip(MonoObject* self, MonoArray* strip, int subMesh)
{
    Mesh& mesh = SelfMesh(self);
    uint32_t count = 0;
    const uint32_t* indices = IndexArrayData(strip, count);
    std::vector<int> triangles;
    // A null or empty strip skips the unrolling but not the SetIndices call, which then receives
    // zero indices.
    if (count > 0)
        AppendDestripified(indices, count, triangles);
    // The unroller fills signed ints and the mesh takes unsigned ones. The two types have the same
    // size and may alias each other, so the cast needs no second copy.
    mesh.SetIndices(static_cast<uint32_t>(subMesh), reinterpret_cast<const uint32_t*>(triangles.data()),
                    static_cast<uint32_t>(triangles.size()), kPrimitiveTriangles);
}

// Builds a new strip from the submesh's triangle list on every call. It needn't equal the strip
// once given to SetTriangleStrip, since only the list was stored.
MonoArray* Mesh_GetTriangleStrip(MonoObject* self, int subMesh)
{
    const Mesh& mesh = SelfMesh(self);
    std::vector<int> triangles;
    mesh.GetTriangles(triangles, static_cast<uint32_t>(subMesh));
    std::vector<int> strip;
    if (!triangles.empty())
        StripifyTriangles(triangles.data(), triangles.size(), strip);
    return NewIndexArray(strip);
}

// Bone weights live beside the vertex channels in an array of their own, so this can't go through
// ReadChannel and does its own length test and copy.
MonoArray* Mesh_get_boneWeights(MonoObject* self)
{
    const Mesh& mesh = SelfMesh(self);
    const dynamic_array<BoneInfluence>& skin = mesh.GetSkin();
    // Weights are handed out only when there is one per vertex. With 24 vertices, 24 influences
    // are returned in full, while 20 or none give an empty array, so scripts can index the result
    // by vertex.
    const size_t count = skin.size() == mesh.GetVertexCount() ? skin.size() : 0;
    MonoArray* array = NewEngineValueArray(kCommonClassBoneWeight, count, sizeof(BoneInfluence));
    if (count > 0)
        std::memcpy(GetScriptingArrayElementAddress(array, 0, sizeof(BoneInfluence)), skin.data(),
                    count * sizeof(BoneInfluence));
    return array;
}

// A null array arrives as a count of 0. The count isn't matched against the vertices here, but the
// getter returns nothing while the two differ.
void Mesh_set_boneWeights(MonoObject* self, MonoArray* weights)
{
    Mesh& mesh = SelfMesh(self);
    int count = 0;
    const void* data = EngineValueArrayData(weights, sizeof(BoneInfluence), count);
    mesh.SetBoneWeights(static_cast<const BoneInfluence*>(data), static_cast<uint32_t>(count));
}

// There is one matrix per bind pose, so the length has no tie to the vertex count and is returned
// as it is. The matrices are copied, so changing the array has no effect until it is assigned
// back.
MonoArray* Mesh_get_bindposes(MonoObject* self)
{
    const dynamic_array<Matrix4x4f>& poses = SelfMesh(self).GetBindposes();
    MonoArray* array = NewEngineValueArray(kCommonClassMatrix4x4, poses.size(), sizeof(Matrix4x4f));
    if (!poses.empty())
        std::memcpy(GetScriptingArrayElementAddress(array, 0, sizeof(Matrix4x4f)), poses.data(),
                    poses.size() * sizeof(Matrix4x4f));
    return array;
}

// Replaces the bind poses as a set. Null counts as an empty array.
void Mesh_set_bindposes(MonoObject* self, MonoArray* poses)
{
    Mesh& mesh = SelfMesh(self);
    int count = 0;
    const void* data = EngineValueArrayData(poses, sizeof(Matrix4x4f), count);
    mesh.SetBindposes(static_cast<const Matrix4x4f*>(data), static_cast<uint32_t>(count));
}

int Mesh_get_blendShapeCount(MonoObject* self)
{
    return SelfMesh(self).GetBlendShapeData().GetChannelCount();
}

// Valid indices run from 0 to the channel count less one: with 3 shapes, 0 to 2 pass and 3 raises
// ArgumentException. Without any shapes every index raises.
MonoString* Mesh_GetBlendShapeName(MonoObject* self, int index)
{
    const BlendShapeData& shapes = SelfMesh(self).GetBlendShapeData();
    if (index < 0 || index >= shapes.GetChannelCount())
        RaiseArgumentException("Blend shape data index out of range.");
    return NewScriptingStringUtf8(shapes.GetChannelName(index));
}

int Mesh_GetBlendShapeIndex(MonoObject* self, MonoString* name)
{
    const BlendShapeData& shapes = SelfMesh(self).GetBlendShapeData();
    // The converted name is a temporary that lives until the end of this statement, long enough
    // for the search but not for keeping the pointer.
    return shapes.GetChannelIndex(ScriptingStringToUtf8(name).c_str());
}

// The combiner checks every input and logs what it leaves out.
void Mesh_CombineMeshes(MonoObject* self, MonoArray* combine, bool mergeSubMeshes, bool useMatrices)
{
    Mesh& mesh = SelfMesh(self);
    int count = 0;
    const auto* records = static_cast<const ManagedCombineInstance*>(
        EngineValueArrayData(combine, sizeof(ManagedCombineInstance), count));
    // The managed records are rebuilt as the combiner's own input type, in the same order. A null
    // array gives an empty list, and the combiner is still called with it.
    std::vector<CombineInstanceRecord> inputs(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        // The ID is resolved at the time of the call. The result isn't tested here, so an entry
        // whose mesh can't be found still takes its place in the list for the combiner to judge.
        inputs[i].mesh = PPtr<Mesh>(records[i].meshInstanceID).Dereference();
        inputs[i].subMeshIndex = records[i].subMeshIndex;
        inputs[i].transform = records[i].transform;
    }
    CombineMeshes(inputs, mesh, mergeSubMeshes, useMatrices);
}

// Goes through the filter's instantiated mesh, where get_sharedMesh below returns the one the
// filter refers to. Reading a property can thus have an effect on the filter.
MonoObject* MeshFilter_get_mesh(MonoObject* self)
{
    return GetOrCreateScriptingObject(ScriptingToObjectChecked<MeshFilter>(self).GetInstantiatedMesh());
}

// Resolves the stored reference without instantiating anything. The mesh returned may be in use by
// other filters, so edits to it show there too.
MonoObject* MeshFilter_get_sharedMesh(MonoObject* self)
{
    return GetOrCreateScriptingObject(
        ScriptingToObjectChecked<MeshFilter>(self).GetSharedMeshPPtr().Dereference());
}

// A null or destroyed mesh leaves the filter without one.
void MeshFilter_set_mesh(MonoObject* self, MonoObject* mesh)
{
    MeshFilter& filter = ScriptingToObjectChecked<MeshFilter>(self);
    // The unchecked conversion is used because null is a legal value here, while the filter itself
    // must exist and was resolved with the checked one.
    const Mesh* resolved = ScriptingToObject<Mesh>(mesh);
    filter.SetSharedMesh(PPtr<Mesh>(resolved != nullptr ? resolved->GetInstanceID() : 0));
}

// The instance ID as the wrapper holds it: the mesh is not looked up.
void MeshFilter_set_sharedMesh(MonoObject* self, MonoObject* mesh)
{
    MeshFilter& filter = ScriptingToObjectChecked<MeshFilter>(self);
    // ID 0 stands for no mesh. Because the ID isn't resolved, a destroyed mesh's ID is stored as
    // it is, where set_mesh would store 0.
    filter.SetSharedMesh(PPtr<Mesh>(mesh != nullptr ? GetScriptingObjectInstanceID(mesh) : 0));
}

// Constructed during static initialisation, which hands the table over before any script runs.
// Mono finds internal calls by these strings, so a misspelt name still compiles and fails only
// when a script makes the call. The MeshFilter entries share the unit.
const InternalCallBindingUnit s_MeshBindings(
    "Mesh", {
                {"VornaEngine.Mesh::Internal_Create", BindInternalCall<&Mesh_Internal_Create>()},
                {"VornaEngine.Mesh::Clear", BindInternalCall<&Mesh_Clear>()},
                {"VornaEngine.Mesh::get_isReadable", BindInternalCall<&Mesh_get_isReadable>()},
                {"VornaEngine.Mesh::get_canAccess", BindInternalCall<&Mesh_get_canAccess>()},
                {"VornaEngine.Mesh::get_vertexCount", BindInternalCall<&Mesh_get_vertexCount>()},
                {"VornaEngine.Mesh::get_subMeshCount", BindInternalCall<&Mesh_get_subMeshCount>()},
                {"VornaEngine.Mesh::set_subMeshCount", BindInternalCall<&Mesh_set_subMeshCount>()},
                {"VornaEngine.Mesh::INTERNAL_get_bounds", BindInternalCall<&Mesh_INTERNAL_get_bounds>()},
                {"VornaEngine.Mesh::INTERNAL_set_bounds", BindInternalCall<&Mesh_INTERNAL_set_bounds>()},
                {"VornaEngine.Mesh::RecalculateBounds", BindInternalCall<&Mesh_RecalculateBounds>()},
                {"VornaEngine.Mesh::RecalculateNormals", BindInternalCall<&Mesh_RecalculateNormals>()},
                {"VornaEngine.Mesh::Optimize", BindInternalCall<&Mesh_Optimize>()},
                {"VornaEngine.Mesh::MarkDynamic", BindInternalCall<&Mesh_MarkDynamic>()},
                {"VornaEngine.Mesh::UploadMeshData", BindInternalCall<&Mesh_UploadMeshData>()},
                {"VornaEngine.Mesh::get_vertices", BindInternalCall<&Mesh_get_vertices>()},
                {"VornaEngine.Mesh::set_vertices", BindInternalCall<&Mesh_set_vertices>()},
                {"VornaEngine.Mesh::get_normals", BindInternalCall<&Mesh_get_normals>()},
                {"VornaEngine.Mesh::set_normals", BindInternalCall<&Mesh_set_normals>()},
                {"VornaEngine.Mesh::get_tangents", BindInternalCall<&Mesh_get_tangents>()},
                {"VornaEngine.Mesh::set_tangents", BindInternalCall<&Mesh_set_tangents>()},
                {"VornaEngine.Mesh::get_uv", BindInternalCall<&Mesh_get_uv>()},
                {"VornaEngine.Mesh::set_uv", BindInternalCall<&Mesh_set_uv>()},
                {"VornaEngine.Mesh::get_uv2", BindInternalCall<&Mesh_get_uv2>()},
                {"VornaEngine.Mesh::set_uv2", BindInternalCall<&Mesh_set_uv2>()},
                {"VornaEngine.Mesh::get_colors", BindInternalCall<&Mesh_get_colors>()},
                {"VornaEngine.Mesh::set_colors", BindInternalCall<&Mesh_set_colors>()},
                {"VornaEngine.Mesh::get_colors32", BindInternalCall<&Mesh_get_colors32>()},
                {"VornaEngine.Mesh::set_colors32", BindInternalCall<&Mesh_set_colors32>()},
                {"VornaEngine.Mesh::get_triangles", BindInternalCall<&Mesh_get_triangles>()},
                {"VornaEngine.Mesh::set_triangles", BindInternalCall<&Mesh_set_triangles>()},
                {"VornaEngine.Mesh::GetTriangles", BindInternalCall<&Mesh_GetTriangles>()},
                {"VornaEngine.Mesh::SetTriangles", BindInternalCall<&Mesh_SetTriangles>()},
                {"VornaEngine.Mesh::GetIndices", BindInternalCall<&Mesh_GetIndices>()},
                {"VornaEngine.Mesh::SetIndices", BindInternalCall<&Mesh_SetIndices>()},
                {"VornaEngine.Mesh::GetTopology", BindInternalCall<&Mesh_GetTopology>()},
                {"VornaEngine.Mesh::SetTriangleStrip", BindInternalCall<&Mesh_SetTriangleStrip>()},
                {"VornaEngine.Mesh::GetTriangleStrip", BindInternalCall<&Mesh_GetTriangleStrip>()},
                {"VornaEngine.Mesh::get_boneWeights", BindInternalCall<&Mesh_get_boneWeights>()},
                {"VornaEngine.Mesh::set_boneWeights", BindInternalCall<&Mesh_set_boneWeights>()},
                {"VornaEngine.Mesh::get_bindposes", BindInternalCall<&Mesh_get_bindposes>()},
                {"VornaEngine.Mesh::set_bindposes", BindInternalCall<&Mesh_set_bindposes>()},
                {"VornaEngine.Mesh::get_blendShapeCount", BindInternalCall<&Mesh_get_blendShapeCount>()},
                {"VornaEngine.Mesh::GetBlendShapeName", BindInternalCall<&Mesh_GetBlendShapeName>()},
                {"VornaEngine.Mesh::GetBlendShapeIndex", BindInternalCall<&Mesh_GetBlendShapeIndex>()},
                {"VornaEngine.Mesh::CombineMeshes", BindInternalCall<&Mesh_CombineMeshes>()},
                {"VornaEngine.MeshFilter::get_mesh", BindInternalCall<&MeshFilter_get_mesh>()},
                {"VornaEngine.MeshFilter::set_mesh", BindInternalCall<&MeshFilter_set_mesh>()},
                {"VornaEngine.MeshFilter::get_sharedMesh", BindInternalCall<&MeshFilter_get_sharedMesh>()},
                {"VornaEngine.MeshFilter::set_sharedMesh", BindInternalCall<&MeshFilter_set_sharedMesh>()},
            });
} // namespace

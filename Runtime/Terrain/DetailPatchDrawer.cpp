/*
 * Draws a terrain's detail patches around a camera, with a mesh cache, a material and a property
 * block per render mode. A draw advances m_DrawCounter, picks a window of patches from the
 * distance D, stamps their records with the counter, builds the missing meshes and submits those
 * within distance and frustum. The stamp tells the later steps which records belong to this draw,
 * so requests must precede culling, and culling submission. Jobs fill plain geometry only; Mesh
 * objects are made and destroyed on the calling thread, and the drawer owns them and its
 * materials.
 */
#include "Runtime/Terrain/DetailPatchDrawer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/MeshIntermediateRenderer.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Geometry/Intersection.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Services/TimeManager.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace
{
// Indexed by DetailRenderMode, so the order must match: billboard grass, vertex lit, waving grass.
const char* const kDetailShaderNames[DetailPatchDrawer::kModeCount] = {
    "Hidden/TerrainEngine/Details/BillboardWavingDoublePass", "Hidden/TerrainEngine/Details/Vertexlit",
    "Hidden/TerrainEngine/Details/WavingDoublePass"};

Shader* FindDetailShader(const char* name)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    return mapper != nullptr ? mapper->FindShader(name) : nullptr;
}

Vector3f NormalizeOrZero(const Vector3f& v)
{
    // A near-zero vector cannot be normalized without producing huge or invalid values, so it
    // becomes zero. ComputeBillboardAxes meets this when the camera looks straight up or down.
    const float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector3f::zero;
}

// Everything one build needs, plus its result. A job writes only its own geometry, so jobs share
// nothing but the data their inputs point to.
struct DetailBuildJob
{
    DetailPatchInputs inputs;
    int mode;
    float density;
    DetailPatchGeometry geometry;
};

int RunDetailBuildJob(void* data)
{
    auto* job = static_cast<DetailBuildJob*>(data);
    BuildPatchMesh(job->inputs, job->mode, job->density, job->geometry);
    return 0;
}
} // namespace

DetailPatchDrawer::DetailPatchDrawer(PPtr<TerrainData> data, const Vector3f& position, int lightmapIndex)
    : m_Data(data), m_TerrainSize(Vector3f::zero), m_LightmapIndex(lightmapIndex), m_Position(position)
{
    bool missing = false;
    static const int cutoff = FastPropertyName::GetID("_Cutoff");
    for (int mode = 0; mode < kModeCount; ++mode)
    {
        Shader* shader = FindDetailShader(kDetailShaderNames[mode]);
        if (shader == nullptr)
        {
            // The fallback shader keeps the mode going, and the flag delays the message so that
            // several missing shaders give one error.
            missing = true;
            shader = FindDetailShader("Diffuse");
        }
        m_Materials[mode] = Material::CreateMaterial(shader, 13);
        m_Materials[mode]->SetFloat(cutoff, 0.375f);
    }
    if (missing)
        ErrorString("Unable to find shaders used for the terrain engine. Please include "
                    "Nature/Terrain/Diffuse shader "
                    "in Graphics settings.");
}

DetailPatchDrawer::~DetailPatchDrawer()
{
    for (Material* material : m_Materials)
        if (material != nullptr)
            DestroyObjectImmediate(material);
    DiscardMeshes();
}

// Destroys the meshes before dropping the records, since the records hold the only pointers used
// to free them. Patches are then built afresh at their next request.
void DetailPatchDrawer::DiscardMeshes()
{
    for (auto& cache : m_Caches)
    {
        for (auto& entry : cache)
            if (entry.second.mesh != nullptr)
                DestroyObjectImmediate(entry.second.mesh);
        cache.clear();
    }
}

DetailPatchMesh& DetailPatchDrawer::GetPatchMesh(int x, int z, int mode, float density)
{
    TerrainData* data = m_Data.Dereference();
    const int N = data->GetDetailDatabase().GetPatchCount();
    // The key numbers patches row by row: with N = 16, patch (3, 2) is 3 + 2 x 16 = 35. An unknown
    // key creates an unbuilt record.
    DetailPatchMesh& record = m_Caches[mode][(unsigned)(x + z * N)];
    if (!record.built)
    {
        record.mesh = data->GetDetailDatabase().CreatePatchMesh(data->GetHeightmap(), x, z, m_TerrainSize,
                                                                mode, density);
        record.empty = record.mesh == nullptr;
        record.x = x;
        record.z = z;
        // Set even when there is no mesh, so a patch that draws nothing in this mode is not built
        // again at every request. The mesh uses m_TerrainSize as the last Render left it.
        record.built = true;
        ++m_Built;
    }
    record.lastRequest = m_DrawCounter;
    return record;
}

void DetailPatchDrawer::Request(int x, int z, int mode, float, std::vector<DetailPatchMesh*>& pending,
                                std::vector<int>& modes)
{
    const int N = m_Data.Dereference()->GetDetailDatabase().GetPatchCount();
    // Stamps the record and queues it if it has no build yet. Density is not part of the key or
    // compared here, so a built mesh keeps the density it was made with until its record is
    // dropped.
    DetailPatchMesh& record = m_Caches[mode][(unsigned)(x + z * N)];
    record.x = x;
    record.z = z;
    record.lastRequest = m_DrawCounter;
    if (!record.built)
    {
        // The pointer is used after further records are inserted, so the cache must be a container
        // that does not move its elements. The two lists run in parallel: modes[i] belongs to
        // pending[i].
        pending.push_back(&record);
        modes.push_back(mode);
    }
}

void DetailPatchDrawer::BuildPending(const std::vector<DetailPatchMesh*>& pending,
                                     const std::vector<int>& modes, float density)
{
    if (pending.empty())
        return;
    TerrainData* data = m_Data.Dereference();
    const DetailDatabase& details = data->GetDetailDatabase();
    // The scatter is seeded per cell, so workers build what the main thread would.
    std::vector<DetailBuildJob> jobs(pending.size());
    // The jobs vector has its final size before any job is queued, because workers keep pointers
    // to its elements. The inputs point into the terrain's data, which must stay unchanged until
    // the group completes.
    for (size_t i = 0; i < pending.size(); ++i)
    {
        jobs[i].inputs =
            details.PatchInputs(data->GetHeightmap(), pending[i]->x, pending[i]->z, m_TerrainSize);
        jobs[i].mode = modes[i];
        jobs[i].density = density;
    }
    JobScheduler* scheduler = GetJobScheduler();
    // A single job is not worth a group and runs here. So does any job when there is no scheduler,
    // or when the queue refuses it.
    const int group = scheduler != nullptr && jobs.size() > 1 ? scheduler->OpenGroup((int)jobs.size()) : -1;
    for (DetailBuildJob& job : jobs)
        if (group < 0 || !scheduler->EnqueueJob(group, &RunDetailBuildJob, &job, nullptr))
            RunDetailBuildJob(&job);
    // Waits for the workers; the geometries must not be read, nor the jobs vector released, before
    // this.
    if (group >= 0)
        scheduler->CompleteGroup(group);
    for (size_t i = 0; i < pending.size(); ++i)
    {
        DetailPatchMesh& record = *pending[i];
        record.mesh = DetailDatabase::MakePatchMesh(jobs[i].geometry, jobs[i].mode);
        record.empty = record.mesh == nullptr;
        record.built = true;
        ++m_Built;
    }
}

void DetailPatchDrawer::ComputeBillboardAxes(const Camera& camera, Vector3f& right, Vector3f& up)
{
    const Transform* transform =
        camera.GetGameObject() != nullptr ? camera.GetGameObject()->QueryTransform() : nullptr;
    if (transform == nullptr)
    {
        right = Vector3f(1, 0, 0);
        up = Vector3f(0, 1, 0);
        return;
    }
    // Projects world up onto the camera's image plane: into camera space, depth removed, back to
    // world space. The quads thus stay upright on screen when the camera pitches or rolls.
    Vector3f local = transform->InverseTransformDirection(Vector3f(0, 1, 0));
    local.z = 0.0f;
    up = NormalizeOrZero(transform->TransformDirection(local));
    const Vector3f backward = transform->TransformDirection(Vector3f(0, 0, -1));
    // The order of the product sets the sign: for an unrotated camera, (0, 0, -1) x (0, 1, 0)
    // gives (1, 0, 0).
    right = NormalizeOrZero(Cross(backward, up));
}

void DetailPatchDrawer::Render(Camera& camera, float D, int layer, float density, bool windowOnly)
{
    DetailView view;
    view.camera = &camera;
    view.position = camera.GetPosition();
    ComputeBillboardAxes(camera, view.right, view.up);
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), view.planes);
    const TimeManager* time = GetTimeManagerPtr();
    // Without a time manager no time passes, and the grass keeps its current wave phase.
    Render(view, D, layer, density, windowOnly, time != nullptr ? time->GetDeltaTime() : 0.0f);
}

void DetailPatchDrawer::Render(const DetailView& view, float D, int layer, float density, bool windowOnly,
                               float deltaTime)
{
    // Reset before the early returns, so a draw that does nothing reports zero counts.
    m_Drawn = m_Built = 0;
    TerrainData* data = m_Data.Dereference();
    if (data == nullptr)
        return;
    density = std::clamp(density, 0.0f, 1.0f);
    DetailDatabase& details = data->GetDetailDatabase();
    // The phase is accumulated rather than computed from total time, so changing the strength
    // alters the pace without a jump. At strength 0.5, a 0.02 s frame adds 0.0005.
    m_WaveTime += deltaTime * details.GetWavingGrassStrength() * 0.05f;
    ++m_DrawCounter;
    m_TerrainSize = data->GetHeightmap().WorldSize();
    const int N = details.GetPatchCount();
    // The negated tests also reject NaN, and keep the divisions by the terrain's size below valid.
    if (N == 0 || !(m_TerrainSize.x > 0.0f) || !(m_TerrainSize.z > 0.0f))
        return;
    // Must come before the atlas is bound and patches are built: both use what the refresh
    // produces.
    details.RefreshPrototypesIfDirty();
    static const int mainTex = FastPropertyName::GetID("_MainTex");
    for (Material* material : m_Materials)
        if (material->HasProperty(mainTex))
            material->SetTexture(mainTex, details.GetAtlas());

    // The camera relative to the terrain's corner, the space in which the patch meshes are built.
    const Vector3f R = view.position - m_Position;
    // The window is centred on the nearest patch border and widened by one patch for the rounding.
    // With N = 16, size 500, R.x = 100 and D = 80, cx is 3 and hx is 3 + 1 = 4, so columns 0 to 7
    // are requested.
    const int cx = (int)std::floor(N * R.x / m_TerrainSize.x + 0.5f);
    const int cz = (int)std::floor(N * R.z / m_TerrainSize.z + 0.5f);
    const int hx = (int)std::ceil(N * D / m_TerrainSize.x) + 1;
    const int hz = (int)std::ceil(N * D / m_TerrainSize.z) + 1;
    // A camera far outside the terrain clamps to the edge patches; the distance test below then
    // rejects them.
    const int x0 = std::clamp(cx - hx, 0, N - 1), x1 = std::clamp(cx + hx, 0, N - 1);
    const int z0 = std::clamp(cz - hz, 0, N - 1), z1 = std::clamp(cz + hz, 0, N - 1);
    const Shader* billboard = m_Materials[0]->GetShader();
    // If the billboard shader is unsupported, mode 0 is not requested and gets no new meshes.
    const int firstMode = billboard != nullptr && billboard->IsSupported() ? 0 : 1;

    // Only the window's patches are asked for, with or without the window-only flag: building
    // every patch of a large terrain at once would stall the frame. Missing ones are built
    // together on the workers.
    std::vector<DetailPatchMesh*> pending;
    std::vector<int> pendingModes;
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
        {
            if (details.IsPatchEmpty(x, z))
                continue;
            for (int mode = firstMode; mode < kModeCount; ++mode)
                Request(x, z, mode, density, pending, pendingModes);
        }
    BuildPending(pending, pendingModes, density);

    const float D2 = D * D;
    for (int mode = 0; mode < kModeCount; ++mode)
        for (auto& entry : m_Caches[mode])
        {
            DetailPatchMesh& record = entry.second;
            // Cleared for every cached record first, since those outside this draw's window still
            // hold the flag from an earlier one.
            record.visible = false;
            if (record.lastRequest != m_DrawCounter || record.mesh == nullptr)
                continue;
            // Mesh bounds are relative to the terrain, so they are compared with R for distance,
            // then shifted by the terrain's position for the world-space frustum planes.
            const AABB& local = record.mesh->GetLocalAABB();
            if (SqrDistanceToAABB(R, local) > D2)
                continue;
            const AABB world(local.m_Center + m_Position, local.m_Extent);
            record.visible = IntersectAABBPlanes(world, view.planes, 6);
        }

    static const int maxDistanceSqr = FastPropertyName::GetID("_maxDistanceSqr");
    static const int cameraPosition = FastPropertyName::GetID("_CameraPosition");
    static const int waveAndDistance = FastPropertyName::GetID("_WaveAndDistance");
    static const int wavingTint = FastPropertyName::GetID("_WavingTint");
    static const int cameraRight = FastPropertyName::GetID("_CameraRight");
    static const int cameraUp = FastPropertyName::GetID("_CameraUp");
    // Translation only: patches follow the terrain's position but no rotation or scale.
    Matrix4x4f matrix = Matrix4x4f::identity;
    matrix.Get(0, 3) = m_Position.x;
    matrix.Get(1, 3) = m_Position.y;
    matrix.Get(2, 3) = m_Position.z;
    for (int mode = 0; mode < kModeCount; ++mode)
    {
        MaterialPropertyBlock& block = m_Properties[mode];
        block.Clear();
        block.AddFloat(maxDistanceSqr, D2);
        // R matches the space of the mesh vertices. The fourth component is 1 / D2, or 0 when the
        // distance is 0 to avoid the division; D = 80 gives 1 / 6400.
        block.AddVector(cameraPosition, Vector4f(R.x, R.y, R.z, D2 > 0.0f ? 1.0f / D2 : 0.0f));
        // Vertex-lit details get a wave amount of 0, the other modes the setting times 6: the
        // default 0.5 becomes 3.
        block.AddVector(waveAndDistance,
                        Vector4f(m_WaveTime, details.GetWavingGrassSpeed() * 0.4f,
                                 mode == kDetailVertexLit ? 0.0f : details.GetWavingGrassAmount() * 6.0f,
                                 D2));
        block.AddColor(wavingTint, details.GetWavingGrassTint());
        block.AddVector(cameraRight, Vector4f(view.right.x, view.right.y, view.right.z, 0));
        block.AddVector(cameraUp, Vector4f(view.up.x, view.up.y, view.up.z, 0));
        for (auto& entry : m_Caches[mode])
        {
            if (!entry.second.visible)
                continue;
            // Counted before the camera check, so a view without a camera still reports how many
            // patches pass culling, though none is submitted.
            ++m_Drawn;
            if (view.camera == nullptr)
                continue;
            MeshIntermediateRenderer* renderer =
                AddMeshIntermediateRenderer(matrix, entry.second.mesh, PPtr<Material>(m_Materials[mode]),
                                            layer, false, true, 0, view.camera);
            if (renderer == nullptr)
                continue;
            renderer->GetPropertyBlock().CopyFrom(block);
            renderer->UsePropertyBlock();
            renderer->SetLightmapIndex(m_LightmapIndex);
        }
    }

    if (!windowOnly)
        return;
    // Frees the records this draw did not request. Those just submitted carry the current counter,
    // so their meshes survive. Without the flag, patches left behind stay cached and need no
    // rebuild on return.
    for (auto& cache : m_Caches)
        for (auto it = cache.begin(); it != cache.end();)
            if (it->second.lastRequest < m_DrawCounter)
            {
                if (it->second.mesh != nullptr)
                    DestroyObjectImmediate(it->second.mesh);
                // Erasing invalidates the iterator, so the loop goes on from the one returned and
                // advances by itself only when it keeps a record.
                it = cache.erase(it);
            }
            else
                ++it;
}

#pragma once

// Draws a terrain's grass and detail objects for one camera: one mesh per patch and render mode,
// built when a patch near the camera first needs it, drawn while it lies within the detail
// distance and the view, with a material per mode and the properties that wave the grass and
// turn billboard grass to the camera.

#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/PoolNodeAllocator.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Objects/PPtr.h"

#include <map>

class Camera;
class Material;
class Mesh;
class TerrainData;

struct DetailPatchMesh
{
    Mesh* mesh = nullptr; // owned; none for a patch that draws nothing in the mode
    bool visible = false;
    bool empty = false;
    bool built = false;
    int lastRequest = 0;
    int x = 0;
    int z = 0;
};

// Patch meshes by patch key (x + z * patch count). The nodes of every drawer's caches share one
// pool: patches come and go with the camera, and the heap would fragment.
typedef std::map<unsigned, DetailPatchMesh, std::less<unsigned>,
                 PoolNodeAllocator<std::pair<const unsigned, DetailPatchMesh>>>
    DetailPatchCache;

// The camera as the drawer needs it.
struct DetailView
{
    Camera* camera = nullptr; // none: nothing is drawn (tools and benchmarks)
    Vector3f position;
    Vector3f right; // world right and up turned to face the camera, see DetailPatchDrawer::Render
    Vector3f up;
    Plane planes[6];
};

class DetailPatchDrawer
{
  public:
    static constexpr int kModeCount = 3;

    DetailPatchDrawer(PPtr<TerrainData> data, const Vector3f& position, int lightmapIndex);
    ~DetailPatchDrawer();
    DetailPatchDrawer(const DetailPatchDrawer&) = delete;
    DetailPatchDrawer& operator=(const DetailPatchDrawer&) = delete;

    void Render(Camera& camera, float viewDistance, int layer, float density, bool windowOnly);
    void Render(const DetailView& view, float viewDistance, int layer, float density, bool windowOnly,
                float deltaTime);
    DetailPatchMesh& GetPatchMesh(int x, int z, int mode, float density);
    void DiscardMeshes();
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }

    // The camera's up turned into its view plane and its right, as the billboard grass wants them.
    static void ComputeBillboardAxes(const Camera& camera, Vector3f& right, Vector3f& up);

    Material* GetMaterial(int mode) const { return m_Materials[mode]; }
    const DetailPatchCache& GetCache(int mode) const { return m_Caches[mode]; }
    const MaterialPropertyBlock& GetProperties(int mode) const { return m_Properties[mode]; }
    float GetWaveTime() const { return m_WaveTime; }
    int GetDrawCounter() const { return m_DrawCounter; }
    // Drawn meshes and meshes built by the last Render.
    int GetDrawnCount() const { return m_Drawn; }
    int GetBuiltCount() const { return m_Built; }

  private:
    void BuildPending(const std::vector<DetailPatchMesh*>& pending, const std::vector<int>& modes,
                      float density);
    void Request(int x, int z, int mode, float density, std::vector<DetailPatchMesh*>& pending,
                 std::vector<int>& modes);

    Material* m_Materials[kModeCount] = {};
    PPtr<TerrainData> m_Data;
    Vector3f m_TerrainSize;
    int m_LightmapIndex;
    DetailPatchCache m_Caches[kModeCount];
    Vector3f m_Position;
    int m_DrawCounter = 0;
    float m_WaveTime = 0.0f;
    MaterialPropertyBlock m_Properties[kModeCount];
    int m_Drawn = 0;
    int m_Built = 0;
};

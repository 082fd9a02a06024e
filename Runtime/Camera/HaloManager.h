#pragma once

// The glowing discs of lights that draw a halo: one record per halo, all drawn in one triangle
// strip as a renderable at render queue 3000 (among the transparent objects of every camera).
// Handles are unique for the process, so a light that outlives one level's manager never
// reaches another light's record through an old handle. Main thread only.

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>

class Camera;
class Material;

constexpr int kHaloRenderQueue = 3000;
// 3120 x 21 vertices stay below 65536.
constexpr int kMaxHalosDrawn = 3120;
constexpr int kVerticesPerHalo = 21;

struct Halo
{
    Vector3f position;
    ColorRGBA32 color;
    float size = 1.0f;
    int handle = 0;
    uint32_t layerMask = 1;
};

// One halo vertex as the strip holds it (view space).
struct HaloVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float uv[2];
};

class HaloManager : public LevelGameManager, public Renderable
{
    VORNA_DECLARE_OBJECT_CLASS(HaloManager, LevelGameManager, 127)
  public:
    HaloManager(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;

    VORNA_DECLARE_SERIALIZE(HaloManager)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
    }

    // A new record {position 0, colour (0, 0, 0, 255), size 1, layer 1}; returns its handle.
    int AddHalo();
    // Erases the record, keeping the order; an unknown handle changes nothing.
    void RemoveHalo(int handle);
    bool HasHalo(int handle) const;
    void UpdateHalo(int handle, const Vector3f& position, ColorRGBA32 color, float size, uint32_t layerMask);
    const dynamic_array<Halo>& GetHalos() const { return m_Halos; }

    // Draws for the render manager's current camera.
    void RenderRenderable(const CullingOutput& output) override;
    void Render(const Camera& camera, const CullingOutput& output);

    // The strip for a camera: 21 view-space vertices per drawn halo; returns how many halos.
    static int BuildHaloVertices(const Halo* halos, int count, const Matrix4x4f& worldToCamera,
                                 uint32_t cullingMask, HaloVertex* out);

  protected:
    ~HaloManager() override;

  private:
    dynamic_array<Halo> m_Halos;
    bool m_RenderableAdded = false;
};
VORNA_DECLARE_CLASS_REGISTRAR(HaloManager)

// The current level's halo manager; null when the level has none.
HaloManager* GetHaloManagerPtr();

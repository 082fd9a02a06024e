#pragma once

// A level's baked occlusion data: the data block and the renderers and portals it names. This
// platform has no occlusion kit, so the block is kept as it was read (and written back the same)
// and cameras cull by frustum only. Main thread only.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>

class Renderer;

// Portals are not a class of this player: their references are only carried.
class OcclusionPortal
{
  public:
    static const char* GetClassStringStatic() { return "OcclusionPortal"; }
};

class SceneSettings : public LevelGameManager
{
    VORNA_DECLARE_OBJECT_CLASS(SceneSettings, LevelGameManager, 29)
  public:
    SceneSettings(MemoryLabel label, ObjectCreationMode mode);

    // The scene rebuilds its occlusion mapping before the next on-screen camera.
    void FinishLoading(int mode) override;

    VORNA_DECLARE_SERIALIZE(SceneSettings)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    const dynamic_array<uint8_t>& GetPVSData() const { return m_PVSData; }
    const dynamic_array<PPtr<Renderer>>& GetPVSObjects() const { return m_PVSObjectsArray; }
    const dynamic_array<PPtr<OcclusionPortal>>& GetPVSPortals() const { return m_PVSPortalsArray; }

  protected:
    ~SceneSettings() override;

  private:
    dynamic_array<uint8_t> m_PVSData{MemoryLabel::Geometry};
    dynamic_array<PPtr<Renderer>> m_PVSObjectsArray{MemoryLabel::Geometry};
    dynamic_array<PPtr<OcclusionPortal>> m_PVSPortalsArray{MemoryLabel::Geometry};
};
VORNA_DECLARE_CLASS_REGISTRAR(SceneSettings)

// The current level's scene settings; null when the level has none.
SceneSettings* GetSceneSettingsPtr();

template <class TransferFunction> void SceneSettings::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_PVSData, "m_PVSData");
    transfer.Align();
    transfer.Transfer(m_PVSObjectsArray, "m_PVSObjectsArray");
    transfer.Transfer(m_PVSPortalsArray, "m_PVSPortalsArray");
}

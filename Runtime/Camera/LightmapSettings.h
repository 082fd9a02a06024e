#pragma once

// A level's baked lightmaps and how they are used (single, dual or directional). Renderers
// carry a lightmap index and tiling; the loops bind an object's lightmaps, tiling and keywords
// through SetupLightmaps. Additive level loads append their lightmaps. Main thread only.

#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>
#include <vector>

class Object;
class Texture2D;

enum LightmapsMode : int
{
    kSingleLightmapsMode = 0,
    kDualLightmapsMode = 1,
    kDirectionalLightmapsMode = 2,
};

// A renderer's lightmap index at or above this is "not lightmapped".
constexpr int kMaxLightmaps = 254;

struct LightmapData
{
    PPtr<Texture2D> m_Lightmap;
    PPtr<Texture2D> m_IndirectLightmap;
    // Never serialized: stays empty and binds black.
    PPtr<Texture2D> m_ThirdLightmap;

    static const char* GetTypeString() { return "LightmapData"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(m_Lightmap, "m_Lightmap");
        transfer.Transfer(m_IndirectLightmap, "m_IndirectLightmap");
    }
};

class LightmapSettings : public LevelGameManager
{
    VORNA_DECLARE_OBJECT_CLASS(LightmapSettings, LevelGameManager, 157)
  public:
    LightmapSettings(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;

    VORNA_DECLARE_SERIALIZE(LightmapSettings)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // Binds the object's lightmaps, "vorna_LightmapST" (and with setMatrix the lightmap matrix)
    // and switches the lightmap keywords; false (keywords off, nothing bound) when the index names
    // no usable lightmap.
    bool SetupLightmaps(int lightmapIndex, const Vector4f& tilingOffset, bool setMatrix) const;
    // Appends up to the 254-lightmap limit (logging what is dropped) and rebuilds the table.
    void AppendLightmaps(const LightmapData* lightmaps, int count);
    bool UseDualLightmapsInForward() const
    {
        return m_LightmapsMode == kDualLightmapsMode && m_UseDualLightmapsInForward;
    }

    int GetLightmapsMode() const { return m_LightmapsMode; }
    void SetLightmapsMode(int mode) { m_LightmapsMode = mode; }
    void SetUseDualLightmapsInForward(bool value) { m_UseDualLightmapsInForward = value; }
    const std::vector<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    void SetLightmaps(const std::vector<LightmapData>& lightmaps);
    int GetLightmapCount() const { return static_cast<int>(m_Lightmaps.size()); }

    // Rebuilds the device texture IDs from the references.
    void RebuildLightmapTable();
    struct TableEntry
    {
        TextureID lightmap = 0;
        TextureID indirect = 0;
        TextureID third = 0;
    };
    const dynamic_array<TableEntry>& GetLightmapTable() const { return m_Table; }

  protected:
    ~LightmapSettings() override;

  private:
    dynamic_array<TableEntry> m_Table;
    PPtr<Object> m_LightProbes;
    std::vector<LightmapData> m_Lightmaps;
    int m_LightmapsMode = kDualLightmapsMode;
    int m_BakedColorSpace = 0;
    bool m_UseDualLightmapsInForward = false;
};
VORNA_DECLARE_CLASS_REGISTRAR(LightmapSettings)

// "Single Lightmaps", "Dual Lightmaps", "Directional Lightmaps", "RNM" for modes 0-3; "Unknown"
// otherwise.
const char* GetLightmapsModeName(int mode);

// The current level's lightmap settings; null when the level has none.
LightmapSettings* GetLightmapSettingsPtr();
// A loop's lightmap set-up of one object: SetupLightmaps of the given settings, or, without
// settings, the lightmap keywords off (so no keyword of an earlier object stays on).
bool SetupObjectLightmaps(const LightmapSettings* settings, int lightmapIndex, const Vector4f& tilingOffset,
                          bool setMatrix);

// An additively loaded level's lightmap settings into the current ones: warns when the loaded
// level has lightmaps in another mode (the current mode stays), shifts the lightmap index of every
// loaded lightmapped renderer by the current lightmap count (an index pushed past the limit
// becomes "none" rather than wrapping onto another lightmap), sends "ShiftLightmapIndex" with that
// count to the loaded "Terrain" scripts, then appends the loaded lightmaps.
void MergeLightmapSettings(LightmapSettings& current, const LightmapSettings& loaded,
                           const int32_t* loadedObjectIDs, int loadedObjectCount);

template <class TransferFunction> void LightmapSettings::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_LightProbes, "m_LightProbes");
    // Always element by element: each reference must go through the file-to-instance remap.
    transfer.Transfer(m_Lightmaps, "m_Lightmaps");
    transfer.Transfer(m_LightmapsMode, "m_LightmapsMode");
    transfer.Transfer(m_BakedColorSpace, "m_BakedColorSpace");
    transfer.Transfer(m_UseDualLightmapsInForward, "m_UseDualLightmapsInForward");
    transfer.Align();
}

#pragma once

// The layers painted on a terrain and their weight maps: layer j's weight is channel j mod 4 of
// alphamap j div 4. The base map (all layers blended, for distant ground) is built from them.

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/PPtr.h"

#include <vector>

class TerrainData;
class Texture2D;

struct SplatPrototype
{
    PPtr<Texture2D> texture;
    PPtr<Texture2D> normalMap;
    Vector2f tileSize{15.0f, 15.0f};
    Vector2f tileOffset{0.0f, 0.0f};

    static const char* GetTypeString() { return "SplatPrototype"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(texture, "texture");
        transfer.Transfer(normalMap, "normalMap");
        transfer.Transfer(tileSize, "tileSize");
        transfer.Transfer(tileOffset, "tileOffset");
    }
};

class SplatDatabase
{
  public:
    explicit SplatDatabase(TerrainData* owner) : m_Owner(owner) {}
    ~SplatDatabase();
    SplatDatabase(const SplatDatabase&) = delete;
    SplatDatabase& operator=(const SplatDatabase&) = delete;

    // After loading on the main thread: makes the missing alphamaps (the first full of layer 0)
    // and marks the base map stale.
    void CompleteAfterLoad(int mode);
    Texture2D* MakeAlphaTexture(const ColorRGBAf& color);
    // The weights of every layer per alphamap texel, layers bytes each, r x r texels; missing or
    // mismatched alphamaps are logged and weigh 0.
    void GatherAlphaWeights(dynamic_array<uint8_t>& weights);
    // Builds the base map's pixels; a new base map has no instance ID (the loading thread may
    // build it) until it is published.
    void RebuildBaseMap(bool publish);
    bool RebuildBaseMapIfStale();
    // Main thread: gives the base map its instance ID and uploads it.
    void PublishBaseMap();
    bool IsBaseMapStale() const { return m_BaseMapStale; }
    // Null before the first build, and once something else destroyed it (an unload of every
    // object); not yet published: the unregistered map.
    Texture2D* GetBaseMap() const;
    Texture2D* GetAlphaTexture(int index) const;

    std::vector<SplatPrototype>& GetSplatPrototypes() { return m_Splats; }
    const std::vector<SplatPrototype>& GetSplatPrototypes() const { return m_Splats; }
    std::vector<PPtr<Texture2D>>& GetAlphaTextures() { return m_AlphaTextures; }
    const std::vector<PPtr<Texture2D>>& GetAlphaTextures() const { return m_AlphaTextures; }
    int GetAlphamapResolution() const { return m_AlphamapResolution; }
    void SetAlphamapResolution(int resolution) { m_AlphamapResolution = resolution; }
    int GetBaseMapResolution() const { return m_BaseMapResolution; }
    void SetBaseMapResolution(int resolution) { m_BaseMapResolution = resolution; }
    // One alphamap per started group of four layers.
    size_t GetAlphamapCountNeeded() const { return (m_Splats.size() + 3) / 4; }

    static const char* GetTypeString() { return "SplatDatabase"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(m_Splats, "m_Splats");
        transfer.Transfer(m_AlphaTextures, "m_AlphaTextures");
        transfer.Transfer(m_AlphamapResolution, "m_AlphamapResolution");
        transfer.Transfer(m_BaseMapResolution, "m_BaseMapResolution");
    }

  private:
    TerrainData* m_Owner;
    std::vector<SplatPrototype> m_Splats;
    std::vector<PPtr<Texture2D>> m_AlphaTextures;
    int m_AlphamapResolution = 512;
    int m_BaseMapResolution = 512;
    Texture2D* m_BaseMap = nullptr;
    int32_t m_BaseMapID = 0;
    // Built and not yet published: the map has no instance ID and only this database knows it.
    bool m_BaseMapUnregistered = false;
    bool m_BaseMapStale = true;
};

// Fills mip 0 of a readable texture with one colour, then rebuilds its mip maps and uploads it;
// false (and an error) when the texture has no image.
bool FillTexturePixels(Texture2D& texture, const ColorRGBAf& color);

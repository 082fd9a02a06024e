#pragma once

// The materials a terrain is drawn with for one camera: one per pass of four layers (the first
// pass's shader, then the add-pass shader, each a render queue later than the one before) with
// "_Control" its alphamap and "_Splat0".."_Splat3" its layers, and the base-map material for
// distant patches. A template material's shader may name its "AddPassShader" and
// "BaseMapShader"; what is missing is found by name.

#include "Runtime/Objects/PPtr.h"

class Material;
class Shader;
class TerrainData;

class SplatPassMaterials
{
  public:
    static constexpr int kMaxPasses = 32;

    explicit SplatPassMaterials(PPtr<TerrainData> data) : m_TerrainData(data) {}
    ~SplatPassMaterials() { Release(); }
    SplatPassMaterials(const SplatPassMaterials&) = delete;
    SplatPassMaterials& operator=(const SplatPassMaterials&) = delete;

    void ResolveShaders(Material* templateMaterial);
    Material* BaseMapMaterial(Material* templateMaterial);
    // The pass materials and how many there are; a shader without the tag "SplatCount" = "4"
    // gets a single pass with only "_MainTex".
    Material** PassMaterials(Material* templateMaterial, int& passCount);
    void BindSplatLayer(Material& material, int slot, int layer, bool withNormal);
    void Release();

  private:
    PPtr<TerrainData> m_TerrainData;
    Shader* m_BaseMapShader = nullptr;
    Shader* m_FirstPassShader = nullptr;
    Shader* m_AddPassShader = nullptr;
    Material* m_Passes[kMaxPasses] = {};
    Material* m_BaseMapMaterial = nullptr;
    PPtr<Material> m_LastTemplate;
    bool m_Resolved = false;
};

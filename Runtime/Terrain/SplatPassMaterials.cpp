/*
 * Makes and caches the materials that draw a terrain's ground: one per group of four layers, and
 * one that shows the base map from afar. Both entry points first call ResolveShaders, which picks
 * the shaders from the template material or by name and throws all cached materials away when the
 * template changes. Cached materials are then refreshed on each call with the template's
 * properties and, after those, the terrain's own textures. The materials belong to this class, so
 * the pointers it hands out last only until it replaces or releases them.
 */
#include "Runtime/Terrain/SplatPassMaterials.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/BaseMapBuilder.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>

namespace
{
constexpr int kPassMaterialHideFlags = 13;

Shader* FindShaderByName(const char* name)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    return mapper != nullptr ? mapper->FindShader(name) : nullptr;
}
} // namespace

void SplatPassMaterials::ResolveShaders(Material* templateMaterial)
{
    // The shaders are looked up once per template. No template counts as a value too, so going
    // from one to none also starts afresh.
    const PPtr<Material> given(templateMaterial);
    if (m_Resolved && given == m_LastTemplate)
        return;
    if (given != m_LastTemplate)
    {
        // Release clears m_LastTemplate and m_Resolved, so both are set after it.
        Release();
        m_LastTemplate = given;
    }
    m_Resolved = true;
    if (templateMaterial != nullptr)
    {
        m_FirstPassShader = templateMaterial->GetShader();
        if (m_FirstPassShader == nullptr)
            m_FirstPassShader = Shader::GetErrorShader();
        if (m_FirstPassShader != nullptr)
        {
            // A dependency the shader doesn't name stays null and is filled by the lookups by name
            // below.
            m_AddPassShader = m_FirstPassShader->GetDependency("AddPassShader");
            m_BaseMapShader = m_FirstPassShader->GetDependency("BaseMapShader");
        }
    }
    if (m_BaseMapShader == nullptr)
        m_BaseMapShader = FindShaderByName("Diffuse");
    if (m_FirstPassShader == nullptr)
        m_FirstPassShader = FindShaderByName("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass");
    if (m_AddPassShader == nullptr)
        m_AddPassShader = FindShaderByName("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass");
    if (m_FirstPassShader == nullptr || m_AddPassShader == nullptr)
    {
        // Last resort when the terrain shaders can't be found by name either. The error is logged
        // once per run, not for each terrain or call.
        Shader* diffuse = FindShaderByName("Diffuse");
        if (m_FirstPassShader == nullptr)
            m_FirstPassShader = diffuse;
        if (m_AddPassShader == nullptr)
            m_AddPassShader = diffuse;
        static bool s_Reported = false;
        if (!s_Reported)
        {
            s_Reported = true;
            ErrorString(
                "Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse "
                "shader in Graphics settings.");
        }
    }
}

Material* SplatPassMaterials::BaseMapMaterial(Material* templateMaterial)
{
    static const int s_MainTex = FastPropertyName::GetID("_MainTex");
    ResolveShaders(templateMaterial);
    TerrainData* data = m_TerrainData.Dereference();
    Texture2D* baseMap = data != nullptr ? data->GetSplatDatabase().GetBaseMap() : nullptr;
    // A material whose main texture has gone, for example with a destroyed base map, is made
    // again. A pointer from an earlier call may therefore be dead after this one.
    if (m_BaseMapMaterial == nullptr || m_BaseMapMaterial->GetTexture(s_MainTex) == nullptr)
    {
        if (m_BaseMapMaterial != nullptr)
            DestroyObjectImmediate(m_BaseMapMaterial);
        m_BaseMapMaterial = Material::CreateMaterial(m_BaseMapShader, kPassMaterialHideFlags);
        m_BaseMapMaterial->SetTexture(s_MainTex, baseMap);
    }
    if (templateMaterial != nullptr)
    {
        m_BaseMapMaterial->CopyPropertiesFromMaterial(*templateMaterial);
        m_BaseMapMaterial->SetShaderKeywords(templateMaterial->GetShaderKeywords());
        // Copying the template's properties may overwrite the main texture, so the base map is set
        // again afterwards.
        m_BaseMapMaterial->SetTexture(s_MainTex, baseMap);
    }
    return m_BaseMapMaterial;
}

Material** SplatPassMaterials::PassMaterials(Material* templateMaterial, int& passCount)
{
    static const int s_MainTex = FastPropertyName::GetID("_MainTex");
    static const int s_Control = FastPropertyName::GetID("_Control");
    // Without terrain data the count stays 0, though the array may still hold materials from
    // earlier calls. Callers must go by passCount and not by non-null entries.
    passCount = 0;
    TerrainData* data = m_TerrainData.Dereference();
    if (data == nullptr)
        return m_Passes;
    ResolveShaders(templateMaterial);
    SplatDatabase& splats = data->GetSplatDatabase();
    const int layers = (int)splats.GetSplatPrototypes().size();
    // A terrain without layers still gets one pass. Layers beyond kMaxPasses * 4 are not drawn.
    const int n = std::min(std::max(layers, 1), kMaxPasses * 4);
    int current = -1;
    for (int i = 0; i < n; ++i)
    {
        const int pass = i / 4;
        Material* material = m_Passes[pass];
        // The set-up below runs on the first layer of each pass; the other layers find the
        // material already in m_Passes.
        if (pass != current)
        {
            current = pass;
            if (material == nullptr)
            {
                material = Material::CreateMaterial(i < 4 ? m_FirstPassShader : m_AddPassShader,
                                                    kPassMaterialHideFlags);
                // Pass k is queued k places after its shader's own queue, so added passes draw
                // later. This is done only at creation, so the offset isn't added again on each
                // call.
                material->SetCustomRenderQueue(material->GetActualRenderQueue() + pass);
                m_Passes[pass] = material;
            }
            if (templateMaterial != nullptr)
            {
                // Repeated on every call so that edits to the template show. The textures are
                // bound after it, or the copy could replace them.
                material->CopyPropertiesFromMaterial(*templateMaterial);
                material->SetShaderKeywords(templateMaterial->GetShaderKeywords());
            }
            if (material->HasProperty(s_MainTex))
                material->SetTexture(s_MainTex, splats.GetBaseMap());
            // A shader without this tag value gets no control map or layers, and no further passes
            // follow. The pass itself still counts: stopping at layer 0 leaves passCount at 1.
            if (material->GetTag("SplatCount", false, "") != "4")
                break;
        }
        material->SetTexture(s_Control, layers > 0 ? splats.GetAlphaTexture(pass) : nullptr);
        // Layer 6 is in pass 1 and takes slot 6 - 4 = 2.
        BindSplatLayer(*material, i - 4 * pass, i, true);
    }
    // The passes are numbered from 0, so 9 layers end at pass 2 and give a count of 3.
    passCount = current + 1;
    return m_Passes;
}

void SplatPassMaterials::BindSplatLayer(Material& material, int slot, int layer, bool withNormal)
{
    static const char* const kSplats[4] = {"_Splat0", "_Splat1", "_Splat2", "_Splat3"};
    static const char* const kNormals[4] = {"_Normal0", "_Normal1", "_Normal2", "_Normal3"};
    const int splatID = FastPropertyName::GetID(kSplats[slot]);
    const int normalID = FastPropertyName::GetID(kNormals[slot]);
    // Properties the shader lacks are skipped, so one routine serves shaders with and without
    // normal maps.
    const bool hasSplat = material.HasProperty(splatID);
    const bool hasNormal = withNormal && material.HasProperty(normalID);
    TerrainData* data = m_TerrainData.Dereference();
    const std::vector<SplatPrototype>* splats =
        data != nullptr ? &data->GetSplatDatabase().GetSplatPrototypes() : nullptr;
    if (splats != nullptr && layer < (int)splats->size())
    {
        const SplatPrototype& splat = (*splats)[(size_t)layer];
        const Vector3f size = data->GetHeightmap().WorldSize();
        const Vector2f tile = SafeTileSize(splat.tileSize, size);
        // The scale is the number of repeats across the terrain, and the offset works out as
        // tileOffset / tile. A size of 1000, a tile of 20 and an offset of 5 give a scale of 50
        // and an offset of 50 * 5 / 1000 = 0.25.
        const Vector2f scale(size.x / tile.x, size.z / tile.y);
        const Vector2f offset(size.x != 0 ? scale.x * splat.tileOffset.x / size.x : 0.0f,
                              size.z != 0 ? scale.y * splat.tileOffset.y / size.z : 0.0f);
        if (hasSplat)
        {
            material.SetTexture(splatID, splat.texture.Dereference());
            material.SetTextureScale(splatID, scale);
            material.SetTextureOffset(splatID, offset);
        }
        if (hasNormal)
            material.SetTexture(normalID, splat.normalMap.Dereference());
        return;
    }
    // Reached when the layer doesn't exist or the data is gone. The slot is cleared so that it
    // doesn't keep an old texture.
    if (hasSplat)
        material.SetTexture(splatID, nullptr);
    if (hasNormal)
        material.SetTexture(normalID, nullptr);
}

// Leaves the object as if never used, so the next call resolves the shaders again. It may be
// called repeatedly, since each pointer is set to null once its material is destroyed.
void SplatPassMaterials::Release()
{
    m_BaseMapShader = m_FirstPassShader = m_AddPassShader = nullptr;
    for (Material*& material : m_Passes)
    {
        if (material != nullptr)
            DestroyObjectImmediate(material);
        material = nullptr;
    }
    if (m_BaseMapMaterial != nullptr)
        DestroyObjectImmediate(m_BaseMapMaterial);
    m_BaseMapMaterial = nullptr;
    m_LastTemplate = PPtr<Material>();
    m_Resolved = false;
}

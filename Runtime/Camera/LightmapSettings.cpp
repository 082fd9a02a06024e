/*
 * Keeps a table of device texture IDs beside the level's lightmap references and binds one of its
 * entries per object at draw time. Loading, replacing or appending lightmaps rebuilds the table;
 * SetupLightmaps then reads the table and the mode, not the references. Lightmap keywords come in
 * on/off pairs that are switched together, so each set-up replaces what the object before it left
 * in the shared keyword set. Merging an additively loaded level shifts the loaded indices first
 * and appends the lightmaps last, because the shift is the count before the append.
 */
#include "Runtime/Camera/LightmapSettings.h"

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/ScriptComponentHost.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/TexEnvState.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>

VORNA_IMPLEMENT_OBJECT_CLASS(LightmapSettings, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(LightmapSettings)

namespace
{
struct LightmapKeywords
{
    int lightmapOff = ShaderKeywordFromName("LIGHTMAP_OFF");
    int lightmapOn = ShaderKeywordFromName("LIGHTMAP_ON");
    int dirLightmapOff = ShaderKeywordFromName("DIRLIGHTMAP_OFF");
    int dirLightmapOn = ShaderKeywordFromName("DIRLIGHTMAP_ON");
};

// The names are looked up once, on the first call; later set-ups reuse the stored numbers.
const LightmapKeywords& GetLightmapKeywords()
{
    static const LightmapKeywords s_LightmapKeywords;
    return s_LightmapKeywords;
}

// Gives 0 for a reference that yields no texture. SetupLightmaps takes 0 as "no lightmap" in the
// first slot and puts black in its place in the other two.
TextureID LightmapTextureID(const PPtr<Texture2D>& reference)
{
    const Texture2D* texture = reference;
    return texture ? texture->GetTextureID() : TextureID(0);
}

// A name that is no built-in texture parameter, or one that has no state, is skipped without a
// message.
void BindLightmapTexEnv(const char* name, TextureID texture)
{
    int index = -1;
    if (IsBuiltinTexEnvParamName(name, &index))
        if (Shadeline::TexEnvState* state = Shadeline::GetBuiltinTexEnv(index))
        {
            // Leaves the user list of the texture bound before, then binds by device ID.
            state->SetTextureForDrawing(texture, 1.0f, 1.0f);
            state->SetTexture(texture, kTexDim2D, nullptr, nullptr);
        }
}

// Both halves are set on every switch, so the outcome doesn't depend on which keyword was active
// before.
void SwitchKeywordPair(int on, int off)
{
    ShaderKeywordSet& keywords = GetActiveShaderKeywords();
    keywords.Enable(on);
    keywords.Disable(off);
}

void SwitchLightmapKeywordsOff()
{
    const LightmapKeywords& keywords = GetLightmapKeywords();
    SwitchKeywordPair(keywords.lightmapOff, keywords.lightmapOn);
    SwitchKeywordPair(keywords.dirLightmapOff, keywords.dirLightmapOn);
}
} // namespace

LightmapSettings::LightmapSettings(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), m_Table(MemoryLabel::Renderer)
{
}

LightmapSettings::~LightmapSettings() = default;

// The table isn't serialized, so it can be built only once the references have been read.
void LightmapSettings::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    RebuildLightmapTable();
}

// Entry i must describe m_Lightmaps[i], so a change to the list has to be followed by this call.
// The IDs are a snapshot: a reference that later yields another texture shows up only after the
// next rebuild.
void LightmapSettings::RebuildLightmapTable()
{
    m_Table.clear_dealloc();
    m_Table.resize(m_Lightmaps.size());
    for (size_t i = 0; i < m_Lightmaps.size(); ++i)
    {
        m_Table[i].lightmap = LightmapTextureID(m_Lightmaps[i].m_Lightmap);
        m_Table[i].indirect = LightmapTextureID(m_Lightmaps[i].m_IndirectLightmap);
        m_Table[i].third = LightmapTextureID(m_Lightmaps[i].m_ThirdLightmap);
    }
}

void LightmapSettings::SetLightmaps(const std::vector<LightmapData>& lightmaps)
{
    m_Lightmaps = lightmaps;
    RebuildLightmapTable();
}

bool SetupObjectLightmaps(const LightmapSettings* settings, int lightmapIndex, const Vector4f& tilingOffset,
                          bool setMatrix)
{
    if (settings != nullptr)
        return settings->SetupLightmaps(lightmapIndex, tilingOffset, setMatrix);
    SwitchLightmapKeywordsOff();
    return false;
}

bool LightmapSettings::SetupLightmaps(int lightmapIndex, const Vector4f& tilingOffset, bool setMatrix) const
{
    const LightmapKeywords& keywords = GetLightmapKeywords();
    // The range test comes first, so the table is never read out of bounds. An entry without a
    // main lightmap counts as unusable even if its indirect one is set.
    if (lightmapIndex < 0 || lightmapIndex >= static_cast<int>(m_Table.size()) ||
        m_Table[lightmapIndex].lightmap == 0)
    {
        SwitchLightmapKeywordsOff();
        return false;
    }
    SwitchKeywordPair(keywords.lightmapOn, keywords.lightmapOff);
    // The mode matters only as directional or not: single and dual lightmaps both run with the
    // directional keyword off.
    if (m_LightmapsMode == kDirectionalLightmapsMode)
        SwitchKeywordPair(keywords.dirLightmapOn, keywords.dirLightmapOff);
    else
        SwitchKeywordPair(keywords.dirLightmapOff, keywords.dirLightmapOn);

    const TableEntry& entry = m_Table[lightmapIndex];
    const TextureID black = GetBlackTextureID();
    BindLightmapTexEnv("vorna_Lightmap", entry.lightmap);
    // Black stands in for a missing texture, so that the one bound for an earlier object doesn't
    // stay in the slot.
    BindLightmapTexEnv("vorna_LightmapInd", entry.indirect != 0 ? entry.indirect : black);
    BindLightmapTexEnv("vorna_LightmapThird", entry.third != 0 ? entry.third : black);

    if (HasGfxDevice())
    {
        BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
        int index = -1;
        if (IsBuiltinVectorParamName("vorna_LightmapST", &index))
            values.SetVectorParam(index, tilingOffset);
        if (setMatrix && IsBuiltinMatrixParamName("vorna_LightmapMatrix", &index))
        {
            // The same tiling as a matrix: scale in elements 0 and 5, offset in 12 and 13. With a
            // tilingOffset of (0.5, 0.5, 0.25, 0), the UV (1, 1) goes to (0.75, 0.5).
            Matrix4x4f matrix;
            matrix.SetIdentity();
            matrix[0] = tilingOffset.x;
            matrix[5] = tilingOffset.y;
            matrix[12] = tilingOffset.z;
            matrix[13] = tilingOffset.w;
            values.SetMatrixParam(index, matrix);
        }
    }
    return true;
}

void LightmapSettings::AppendLightmaps(const LightmapData* lightmaps, int count)
{
    const int current = static_cast<int>(m_Lightmaps.size());
    if (current + count > kMaxLightmaps)
    {
        // With 250 lightmaps present and 10 to append, 4 are kept. The lower bound of 0 covers a
        // list already longer than the limit, since SetLightmaps doesn't cap it.
        const int kept = std::max(kMaxLightmaps - current, 0);
        ErrorStringObject(
            FormatString("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. "
                         "Appending only %i lightmaps. Objects that use lightmaps past that limit "
                         "won't get proper lightmaps.",
                         count, kMaxLightmaps, kept)
                .c_str(),
            GetInstanceID());
        count = kept;
    }
    // Covers an empty source as well as a full list; the table still matches, so no rebuild is
    // needed.
    if (count < 1)
        return;
    m_Lightmaps.insert(m_Lightmaps.end(), lightmaps, lightmaps + count);
    RebuildLightmapTable();
}

const char* GetLightmapsModeName(int mode)
{
    // Mode 3 has a name here but no LightmapsMode enumerator. The mode is a plain int that can
    // come from serialized data, hence the range check below.
    static const char* const kLightmapsModeNames[4] = {"Single Lightmaps", "Dual Lightmaps",
                                                       "Directional Lightmaps", "RNM"};
    return mode >= 0 && mode < 4 ? kLightmapsModeNames[mode] : "Unknown";
}

LightmapSettings* GetLightmapSettingsPtr()
{
    GameManager* manager = GetManagerFromTable(kLightmapSettingsSlot);
    // The class is checked before the cast, so a slot holding another kind of manager gives null.
    if (!manager || manager->GetClassID() != LightmapSettings::kClassID)
        return nullptr;
    return static_cast<LightmapSettings*>(manager);
}

void MergeLightmapSettings(LightmapSettings& current, const LightmapSettings& loaded,
                           const int32_t* loadedObjectIDs, int loadedObjectCount)
{
    if (loaded.GetLightmapCount() > 0 && loaded.GetLightmapsMode() != current.GetLightmapsMode())
        WarningString(
            FormatString("The loaded level has a different lightmaps mode than the current one. Current: "
                         "%s. Loaded: %s. Will use: %s.",
                         GetLightmapsModeName(current.GetLightmapsMode()),
                         GetLightmapsModeName(loaded.GetLightmapsMode()),
                         GetLightmapsModeName(current.GetLightmapsMode()))
                .c_str());
    // Must be read before the append: it is the position the first loaded lightmap will take. With
    // 3 current lightmaps, loaded index 1 becomes 4, where the append puts it.
    const int shift = current.GetLightmapCount();
    ScriptComponentHost& scripts = GetScriptComponentHost();
    for (int i = 0; i < loadedObjectCount; ++i)
    {
        Object* object = Object::IDToPointer(loadedObjectIDs[i]);
        if (!object)
            continue;
        if (object->IsDerivedFrom(kRendererClassID))
        {
            Renderer& renderer = *static_cast<Renderer*>(object);
            // With a shift of 0 the loaded indices are already right.
            if (!renderer.IsLightmapped() || shift == 0)
                continue;
            // Indices are bytes: one pushed past the limit must not wrap onto another lightmap.
            const int shifted = renderer.GetLightmapIndexInt() + shift;
            // Agrees with what AppendLightmaps drops: with 250 current lightmaps, loaded index 3
            // becomes 253 and is kept, while index 4 would be 254 and becomes -1.
            renderer.SetLightmapIndex(shifted < kMaxLightmaps ? shifted : -1);
        }
        else if (object->GetClassID() == kMonoBehaviourClassID)
        {
            Component& script = *static_cast<Component*>(object);
            ScriptingClassPtr klass = scripts.GetScriptClass(script);
            // Terrain is recognised by its script class name and gets the shift as a message, even
            // when it is 0.
            if (klass && scripts.GetClassName(klass) == "Terrain")
            {
                MessageData data = MessageData::FromInt(shift);
                script.SendEngineMessage(kShiftLightmapIndex, data);
            }
        }
    }
    const std::vector<LightmapData>& lightmaps = loaded.GetLightmaps();
    current.AppendLightmaps(lightmaps.data(), static_cast<int>(lightmaps.size()));
}

/*
 * Translates built-in parameter names to indices and back. The name tables fix the numbering: a
 * name's position in its table is its index. Initialize turns each table, together with its
 * aliases, into a vector sorted by strcmp, and the name lookups binary-search those vectors. The
 * index-to-name functions read the tables directly and so work without the maps. The maps hang on
 * one global pointer, which the first lookup fills if Initialize has not run and which Cleanup
 * empties. The two TryAdd functions use the same lookups to choose the entry of a per-object
 * table.
 */
#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// The position is also the entry that TryAddBuiltinObjectMatrixParam writes: "_Object2World" is
// entry 2 and "_glesNormalMatrix" entry 14. Moving a name moves its entry for all readers of such
// a table.
const char* const kBuiltinObjectMatrixNames[kShaderObjectMatrixParamCount] = {
    "glstate_matrix_mvp",
    "glstate_matrix_modelview0",
    "_Object2World",
    "_World2Object",
    "glstate_matrix_transpose_modelview0",
    "glstate_matrix_invtrans_modelview0",
    "glstate_matrix_texture0",
    "glstate_matrix_texture1",
    "glstate_matrix_texture2",
    "glstate_matrix_texture3",
    "glstate_matrix_texture4",
    "glstate_matrix_texture5",
    "glstate_matrix_texture6",
    "glstate_matrix_texture7",
    "_glesNormalMatrix",
};

// Index 0 here becomes entry 15 of the per-object table, directly after the 15 matrices.
const char* const kBuiltinObjectVectorNames[kShaderObjectVectorParamCount] = {"vorna_Scale"};

// The order must agree with BuiltinShaderVectorParam, which names some of these positions as plain
// numbers: "vorna_LightPosition0" is 8, "_ProjectionParams" 36, "_glesFFColor" 101 and
// "_glesFogParams" 117. A name inserted in the middle shifts everything behind it, the alias
// targets included. One name too few would leave a null at the end, which strcmp cannot take
// during the sort; one too many does not compile.
const char* const kBuiltinVectorNames[kShaderVecParamCount] = {
    "vorna_LightColor0",
    "vorna_LightColor1",
    "vorna_LightColor2",
    "vorna_LightColor3",
    "vorna_LightColor4",
    "vorna_LightColor5",
    "vorna_LightColor6",
    "vorna_LightColor7",
    "vorna_LightPosition0",
    "vorna_LightPosition1",
    "vorna_LightPosition2",
    "vorna_LightPosition3",
    "vorna_LightPosition4",
    "vorna_LightPosition5",
    "vorna_LightPosition6",
    "vorna_LightPosition7",
    "vorna_SpotDirection0",
    "vorna_SpotDirection1",
    "vorna_SpotDirection2",
    "vorna_SpotDirection3",
    "vorna_SpotDirection4",
    "vorna_SpotDirection5",
    "vorna_SpotDirection6",
    "vorna_SpotDirection7",
    "vorna_LightAtten0",
    "vorna_LightAtten1",
    "vorna_LightAtten2",
    "vorna_LightAtten3",
    "vorna_LightAtten4",
    "vorna_LightAtten5",
    "vorna_LightAtten6",
    "vorna_LightAtten7",
    "glstate_lightmodel_ambient",
    "_WorldSpaceLightPos0",
    "_LightColor0",
    "_WorldSpaceCameraPos",
    "_ProjectionParams",
    "_ScreenParams",
    "_ZBufferParams",
    "_LightPositionRange",
    "vorna_Ambient",
    "vorna_LightmapFade",
    "_ShadowOffsets0",
    "_ShadowOffsets1",
    "_ShadowOffsets2",
    "_ShadowOffsets3",
    "_LightShadowData",
    "vorna_LightShadowBias",
    "_LightSplitsNear",
    "_LightSplitsFar",
    "vorna_ShadowSplitSpheres0",
    "vorna_ShadowSplitSpheres1",
    "vorna_ShadowSplitSpheres2",
    "vorna_ShadowSplitSpheres3",
    "vorna_ShadowSplitSqRadii",
    "vorna_ShadowFadeCenterAndType",
    "vorna_SHAr",
    "vorna_SHAg",
    "vorna_SHAb",
    "vorna_SHBr",
    "vorna_SHBg",
    "vorna_SHBb",
    "vorna_SHC",
    "_Time",
    "_SinTime",
    "_CosTime",
    "_PiTime",
    "vorna_DeltaTime",
    "vorna_4LightPosX0",
    "vorna_4LightPosY0",
    "vorna_4LightPosZ0",
    "vorna_4LightAtten0",
    "vorna_LightmapST",
    "vorna_FogStart",
    "vorna_FogEnd",
    "vorna_FogDensity",
    "vorna_FogColor",
    "vorna_ColorSpaceGrey",
    "vorna_NPOTScale",
    "vorna_CameraWorldClipPlanes0",
    "vorna_CameraWorldClipPlanes1",
    "vorna_CameraWorldClipPlanes2",
    "vorna_CameraWorldClipPlanes3",
    "vorna_CameraWorldClipPlanes4",
    "vorna_CameraWorldClipPlanes5",
    "white_TexelSize",
    "black_TexelSize",
    "red_TexelSize",
    "gray_TexelSize",
    "grey_TexelSize",
    "grayscaleRamp_TexelSize",
    "greyscaleRamp_TexelSize",
    "bump_TexelSize",
    "lightmap_TexelSize",
    "vorna_Lightmap_TexelSize",
    "vorna_LightmapInd_TexelSize",
    "vorna_LightmapThird_TexelSize",
    "_LightTextureB0_TexelSize",
    "_GUIClipTexture_TexelSize",
    "_DitherMaskLOD_TexelSize",
    "vorna_RandomRotation16_TexelSize",
    "_glesFFColor",
    "_glesTextureEnvColor0",
    "_glesTextureEnvColor1",
    "_glesTextureEnvColor2",
    "_glesTextureEnvColor3",
    "_glesTextureEnvColor4",
    "_glesTextureEnvColor5",
    "_glesTextureEnvColor6",
    "_glesTextureEnvColor7",
    "_glesFrontMaterial.emission",
    "_glesFrontMaterial.ambient",
    "_glesFrontMaterial.diffuse",
    "_glesFrontMaterial.specular",
    "_glesFrontMaterial.shininess",
    "_glesAlphaTestReference",
    "_glesFogColor",
    "_glesFogParams",
};

// Serves both as a row of the alias lists and as an entry of the sorted maps, so aliases can be
// copied into a map unchanged.
struct BuiltinParamAlias
{
    // Not owned. The maps copy this pointer and not the text, which works because the names are
    // string literals that live as long as the process.
    const char* name;
    // Position in the main name table, also for an alias; several names may carry the same one.
    int index;
};

// Second names for slots of the vector table, covering the first four of the eight lights.
// "glstate_light1_position" gives 9, the same slot as "vorna_LightPosition1". The numbers are
// written out, so they must be changed by hand when the table's order changes. An index turned
// back into a name yields the table's name, not the alias.
const BuiltinParamAlias kBuiltinVectorAliases[] = {
    {"glstate_light0_diffuse", 0},        {"glstate_light1_diffuse", 1},
    {"glstate_light2_diffuse", 2},        {"glstate_light3_diffuse", 3},
    {"glstate_light0_position", 8},       {"glstate_light1_position", 9},
    {"glstate_light2_position", 10},      {"glstate_light3_position", 11},
    {"glstate_light0_attenuation", 24},   {"glstate_light1_attenuation", 25},
    {"glstate_light2_attenuation", 26},   {"glstate_light3_attenuation", 27},
    {"glstate_light0_spotDirection", 16}, {"glstate_light1_spotDirection", 17},
    {"glstate_light2_spotDirection", 18}, {"glstate_light3_spotDirection", 19},
};

// Numbered along each row, two names to a row: the view matrix is 0, the projection 1 and their
// product 2, as in BuiltinShaderMatrixParam, and "_World2Shadow" is 5.
const char* const kBuiltinMatrixNames[kShaderMatParamCount] = {
    "vorna_MatrixV",  "glstate_matrix_projection",
    "vorna_MatrixVP", "_WorldToCamera",
    "_CameraToWorld", "_World2Shadow",
    "_World2Shadow1", "_World2Shadow2",
    "_World2Shadow3", "vorna_LightmapMatrix",
    "_Projector",     "_ProjectorDistance",
    "_ProjectorClip", "_GUIClipTextureMatrix",
    "_LightMatrix0",
};

// Slot 5 answers to three names: "_World2Shadow" from the table and the two aliases here, with and
// without the trailing 0.
const BuiltinParamAlias kBuiltinMatrixAliases[] = {
    {"vorna_World2Shadow", 5},  {"vorna_World2Shadow0", 5}, {"vorna_World2Shadow1", 6},
    {"vorna_World2Shadow2", 7}, {"vorna_World2Shadow3", 8},
};

// The gray and grey spellings are separate entries with their own indices, 3 and 4 for the plain
// ones, and not aliases of one slot.
const char* const kBuiltinTexEnvNames[kShaderTexEnvParamCount] = {
    "white",
    "black",
    "red",
    "gray",
    "grey",
    "grayscaleRamp",
    "greyscaleRamp",
    "bump",
    "lightmap",
    "vorna_Lightmap",
    "vorna_LightmapInd",
    "vorna_LightmapThird",
    "_DitherMaskLOD",
    "vorna_RandomRotation16",
};

// Must stay in upper case: ShaderChannelFromName compares them with an upper-cased copy of its
// input.
const char* const kShaderChannelNames[6] = {"VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TANGENT"};

// One sorted map: (name, index) pairs in byte-wise name order.
typedef std::vector<BuiltinParamAlias> BuiltinParamMap;

// The five maps are created and destroyed together, so one pointer tells whether all of them
// exist.
struct BuiltinParamMaps
{
    BuiltinParamMap objectMatrices;
    BuiltinParamMap objectVectors;
    // Holds 134 entries for 118 indices: the table's names and 16 aliases.
    BuiltinParamMap vectors;
    BuiltinParamMap matrices;
    BuiltinParamMap texEnvs;
};

// Null means not built. Initialize allocates the object and Cleanup deletes it; the lookups borrow
// it.
BuiltinParamMaps* s_BuiltinParamMaps = nullptr;

// Gives each table name its position as index, adds the aliases with the indices they bring, and
// sorts the whole. A null alias list is fine with a count of 0, as the loop then does not run.
BuiltinParamMap BuildBuiltinParamMap(const char* const* names, int count, const BuiltinParamAlias* aliases,
                                     int aliasCount)
{
    BuiltinParamMap map;
    map.reserve((size_t)(count + aliasCount));
    for (int i = 0; i < count; ++i)
        map.push_back({names[i], i});
    for (int i = 0; i < aliasCount; ++i)
        map.push_back(aliases[i]);
    // The order must be the one FindBuiltinParam searches by. With a different comparison there,
    // the binary search would miss names that are present. Names should be unique within a map,
    // since equal ones have no defined order after std::sort.
    std::sort(map.begin(), map.end(),
              [](const BuiltinParamAlias& a, const BuiltinParamAlias& b)
              { return std::strcmp(a.name, b.name) < 0; });
    return map;
}

// Lookups go through here and so need no earlier Initialize; after a Cleanup the next lookup
// builds the maps again.
BuiltinParamMaps& GetBuiltinParamMaps()
{
    if (!s_BuiltinParamMaps)
        BuiltinShaderParams::Initialize();
    return *s_BuiltinParamMaps;
}

// On failure the caller's index keeps its old value, so callers must test the result first. A null
// name counts as not found.
bool FindBuiltinParam(const BuiltinParamMap& map, const char* name, int* index)
{
    if (!name)
        return false;
    // Finds the first entry not below the key, which need not be the key itself. Asking the
    // matrices for "_World2Shadow0" stops at "_World2Shadow1", and the comparison below then
    // rejects it.
    auto found = std::lower_bound(map.begin(), map.end(), name,
                                  [](const BuiltinParamAlias& pair, const char* key)
                                  { return std::strcmp(pair.name, key) < 0; });
    if (found == map.end() || std::strcmp(found->name, name) != 0)
        return false;
    if (index)
        *index = found->index;
    return true;
}

// Hands out the literal itself, so the result needs no freeing and outlives Cleanup.
const char* BuiltinParamNameAt(const char* const* names, int count, int index)
{
    return index >= 0 && index < count ? names[index] : nullptr;
}
} // namespace

void BuiltinShaderParams::Initialize()
{
    // Keeps the existing maps on a repeated call; building again would leak the first set.
    if (s_BuiltinParamMaps)
        return;
    // The pointer is set before the maps are filled, so nothing called from here may do a lookup:
    // it would find an empty map instead of building one.
    s_BuiltinParamMaps = new BuiltinParamMaps();
    s_BuiltinParamMaps->objectMatrices =
        BuildBuiltinParamMap(kBuiltinObjectMatrixNames, kShaderObjectMatrixParamCount, nullptr, 0);
    s_BuiltinParamMaps->objectVectors =
        BuildBuiltinParamMap(kBuiltinObjectVectorNames, kShaderObjectVectorParamCount, nullptr, 0);
    // The alias count comes from the array's size, so a new alias row needs no other change.
    s_BuiltinParamMaps->vectors =
        BuildBuiltinParamMap(kBuiltinVectorNames, kShaderVecParamCount, kBuiltinVectorAliases,
                             (int)(sizeof(kBuiltinVectorAliases) / sizeof(kBuiltinVectorAliases[0])));
    s_BuiltinParamMaps->matrices =
        BuildBuiltinParamMap(kBuiltinMatrixNames, kShaderMatParamCount, kBuiltinMatrixAliases,
                             (int)(sizeof(kBuiltinMatrixAliases) / sizeof(kBuiltinMatrixAliases[0])));
    s_BuiltinParamMaps->texEnvs =
        BuildBuiltinParamMap(kBuiltinTexEnvNames, kShaderTexEnvParamCount, nullptr, 0);
}

void BuiltinShaderParams::Cleanup()
{
    delete s_BuiltinParamMaps;
    // Clearing the pointer lets a later lookup rebuild the maps and makes a second Cleanup do
    // nothing.
    s_BuiltinParamMaps = nullptr;
}

bool IsBuiltinObjectMatrixParamName(const char* name, int* index)
{
    return FindBuiltinParam(GetBuiltinParamMaps().objectMatrices, name, index);
}

bool IsBuiltinObjectVectorParamName(const char* name, int* index)
{
    return FindBuiltinParam(GetBuiltinParamMaps().objectVectors, name, index);
}

bool IsBuiltinVectorParamName(const char* name, int* index)
{
    return FindBuiltinParam(GetBuiltinParamMaps().vectors, name, index);
}

bool IsBuiltinMatrixParamName(const char* name, int* index)
{
    return FindBuiltinParam(GetBuiltinParamMaps().matrices, name, index);
}

bool IsBuiltinTexEnvParamName(const char* name, int* index)
{
    return FindBuiltinParam(GetBuiltinParamMaps().texEnvs, name, index);
}

const char* GetBuiltinObjectMatrixParamName(int index)
{
    return BuiltinParamNameAt(kBuiltinObjectMatrixNames, kShaderObjectMatrixParamCount, index);
}

const char* GetBuiltinVectorParamName(int index)
{
    return BuiltinParamNameAt(kBuiltinVectorNames, kShaderVecParamCount, index);
}

const char* GetBuiltinMatrixParamName(int index)
{
    return BuiltinParamNameAt(kBuiltinMatrixNames, kShaderMatParamCount, index);
}

const char* GetBuiltinTexEnvParamName(int index)
{
    return BuiltinParamNameAt(kBuiltinTexEnvNames, kShaderTexEnvParamCount, index);
}

// Two indices meet here: the lookup yields which entry to fill, while the index argument is the
// caller's own value and is stored in that entry.
bool TryAddBuiltinObjectMatrixParam(BuiltinObjectParam table[kBuiltinObjectParamTableSize], const char* name,
                                    int index, int rows, int columns, int constantBufferID)
{
    int which = -1;
    if (!IsBuiltinObjectMatrixParamName(name, &which))
        return false;
    // Replaces whatever the entry held, so for a repeated name the last call wins. Rows and
    // columns must fit 16 bits, the width that keeps an entry at 12 bytes.
    table[which] = BuiltinObjectParam{index, (int16_t)rows, (int16_t)columns, constantBufferID};
    return true;
}

bool TryAddBuiltinObjectVectorParam(BuiltinObjectParam table[kBuiltinObjectParamTableSize], const char* name,
                                    int index, int columns, int constantBufferID)
{
    int which = -1;
    if (!IsBuiltinObjectVectorParamName(name, &which))
        return false;
    // Lands on 15 + 0 = 15, the last of the 16 entries. The column count goes into the rows field
    // and columns stays 0.
    table[kShaderObjectMatrixParamCount + which] =
        BuiltinObjectParam{index, (int16_t)columns, 0, constantBufferID};
    return true;
}

std::string ToUpper(const std::string& text)
{
    std::string upper = text;
    // The explicit range, unlike toupper, does not depend on the locale; bytes outside it, such as
    // those of UTF-8 sequences, pass through.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = (char)(c - 'a' + 'A');
    return upper;
}

int ShaderChannelFromName(const std::string& name)
{
    // Whole strings are compared, so "TexCoord1" gives 4 and is not taken for "TEXCOORD", which is
    // 3.
    const std::string upper = ToUpper(name);
    for (int i = 0; i < 6; ++i)
        if (upper == kShaderChannelNames[i])
            return i;
    return -1;
}

const char* GetShaderChannelName(int channel)
{
    return channel >= 0 && channel < 6 ? kShaderChannelNames[channel] : nullptr;
}

/*
 * Stores shader property values by ID and resolves them for drawing. The static lookups try the
 * built-in values, the given sheet, the global sheet and finally a constant default, and report
 * which of these answered; a null sheet is allowed. Each texture entry owns a TexEnvState and
 * points at two companion vectors, scale/offset and texel size, which the texture setters keep in
 * step with that state. Those vectors live in m_Vectors or in the built-in values, so the elements
 * of m_Vectors must not move while entries point at them.
 */
#include "Runtime/Shaders/PropertySheet.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/TexEnvState.h"
#include "Runtime/Shaders/TexEnvTexture.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// Lookups return the addresses of these constants when nothing matches, so they need static
// storage and callers always get a readable pointer.
const float kSheetDefaultFloat = 0.0f;
const Vector4f kSheetDefaultVector;
const int kSheetDefaultBuffer = 0;
const float kSheetIdentityMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

Shadeline::PropertySheet* s_GlobalSheet = nullptr;

// Stands in for the device's values while there is no device; created on first use.
BuiltinShaderParamValues& GetFallbackBuiltinParamValues()
{
    static BuiltinShaderParamValues values;
    return values;
}

// The index of a tagged ID in the built-in table of one kind, or -1 when the ID carries another
// tag (or none) or its index lies outside the table: such an ID is then looked up like any other.
int SheetBuiltinIndex(int id, uint32_t tag, int tableSize)
{
    if (((uint32_t)id & kShaderPropBuiltinTagMask) != tag)
        return -1;
    const int index = (int)((uint32_t)id & kShaderPropBuiltinIndexMask);
    return index < tableSize ? index : -1;
}

// A state whose texture ID is 0 has nothing assigned and is refused even for kTexDimAny, which
// lets lookups move on to the next source.
bool TexEnvFits(const Shadeline::TexEnvState* state, int dimension)
{
    return state && state->GetTextureID() != 0 &&
           (dimension == kTexDimAny || state->GetDimension() == dimension);
}

// Up to 16 wanted floats must be fully present, but longer requests accept a shorter run. With 16
// wanted, an entry of 12 is refused; with 64 wanted, an entry of 32 is accepted and the caller is
// told 32.
bool SheetMatrixAccepts(const Shadeline::PropertySheet::MatrixEntry& entry, int wanted)
{
    return !(wanted <= 16 && entry.count < wanted);
}
} // namespace

namespace Shadeline
{
PropertySheet::PropertySheet() : m_ValueBuffer(MemoryLabel::DynamicArray) {}

// Plain values are copied, but texture entries are rebuilt: their states are owned and their
// companion pointers lead into the source's own vectors. The base is constructed afresh, so the
// copy does not take over the source's reference count.
PropertySheet::PropertySheet(const PropertySheet& other)
    : ThreadSharedObject(), m_Floats(other.m_Floats), m_Vectors(other.m_Vectors),
      m_Matrices(other.m_Matrices), m_ValueBuffer(other.m_ValueBuffer), m_Colors(other.m_Colors),
      m_Buffers(other.m_Buffers)
{
    for (const auto& [id, source] : other.m_TexEnvs)
    {
        TexEnvEntry& entry = m_TexEnvs[id];
        entry.state = new TexEnvState(*source.state);
        entry.state->SetSheet(this);
        // m_Vectors has already been copied at this point, so the pointers land on this sheet's
        // own elements with the copied values.
        ResolveCompanionVectors(id, entry);
        entry.state->SetScaleOffsetVector(entry.scaleOffset);
        if (source.scaleOffset && entry.scaleOffset)
            *entry.scaleOffset = *source.scaleOffset;
        if (source.texelSize && entry.texelSize)
            *entry.texelSize = *source.texelSize;
    }
}

PropertySheet::~PropertySheet()
{
    // Only the states are owned; the companion vectors belong to m_Vectors or to the built-in
    // values and must not be deleted here.
    for (auto& [id, entry] : m_TexEnvs)
        delete entry.state;
}

void PropertySheet::SetVectorComponent(int id, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    // Creates the vector when the ID is new, so components can be set one at a time in any order.
    m_Vectors[id][component] = value;
}

// Keeps all matrices in one float buffer, and count is a number of floats. Setting 16 floats and
// then 32 for one ID in an empty sheet places the second run at offset 16 and leaves a buffer of
// 48. Entries hold offsets, not pointers, because the buffer may move when it grows; for the same
// reason values must not point into it.
void PropertySheet::SetMatrix(int id, int count, const float* values)
{
    // A count of 0 is valid and stores an empty entry, so HasProperty then reports the ID as
    // present.
    if (count < 0 || (count > 0 && !values))
        return;
    auto found = m_Matrices.find(id);
    if (found != m_Matrices.end() && found->second.count >= count)
    {
        if (count > 0)
            std::memcpy(m_ValueBuffer.data() + found->second.offset, values, (size_t)count * sizeof(float));
        found->second.count = count;
        return;
    }
    // New, or larger than its run: a new run at the end (the old one stays, unreferenced).
    const int offset = (int)m_ValueBuffer.size();
    m_ValueBuffer.resize_uninitialized((size_t)offset + (size_t)count);
    if (count > 0)
        std::memcpy(m_ValueBuffer.data() + offset, values, (size_t)count * sizeof(float));
    m_Matrices[id] = MatrixEntry{offset, count};
}

PropertySheet::TexEnvEntry& PropertySheet::GetOrCreateTexEnv(int id)
{
    auto found = m_TexEnvs.find(id);
    if (found != m_TexEnvs.end())
        return found->second;
    TexEnvEntry& entry = m_TexEnvs[id];
    entry.state = new TexEnvState();
    // The state must exist before it is given its owner, and the companion pointers must be
    // resolved before the scale/offset vector is passed on.
    entry.state->SetSheet(this);
    ResolveCompanionVectors(id, entry);
    entry.state->SetScaleOffsetVector(entry.scaleOffset);
    return entry;
}

bool PropertySheet::RemoveTexEnv(int id)
{
    const auto found = m_TexEnvs.find(id);
    if (found == m_TexEnvs.end())
        return false;
    // The state is freed here, so pointers from FindTexEnvState become invalid. The companion
    // vectors stay in the sheet, and a later entry for the same ID picks them up again.
    delete found->second.state;
    m_TexEnvs.erase(found);
    return true;
}

// Replaces the whole state by one built from the options. Companion pointers that are already
// resolved are kept, so the new state is tied to the same scale/offset vector as the old one.
void PropertySheet::SetTexEnvFromOptions(int id, const TextureOptions& options)
{
    TexEnvEntry& entry = m_TexEnvs[id];
    delete entry.state;
    entry.state = new TexEnvState(options);
    entry.state->SetSheet(this);
    ResolveCompanionVectors(id, entry);
    entry.state->SetScaleOffsetVector(entry.scaleOffset);
}

// Derives the companion names from the texture's name: _MainTex leads to _MainTex_ST and
// _MainTex_TexelSize. Pointers already set are skipped, so repeated calls change nothing.
void PropertySheet::ResolveCompanionVectors(int id, TexEnvEntry& entry)
{
    const char* name = FastPropertyName::GetName(id);
    const struct
    {
        // A reference to the entry's own pointer, so assigning it in the loop updates the entry.
        Vector4f*& pointer;
        const char* suffix;
        Vector4f initial;
    } companions[2] = {{entry.scaleOffset, "_ST", Vector4f(1, 1, 0, 0)},
                       {entry.texelSize, "_TexelSize", Vector4f(1, 1, 1, 1)}};
    for (const auto& companion : companions)
    {
        if (companion.pointer)
            continue;
        const std::string companionName = std::string(name) + companion.suffix;
        int builtin = -1;
        if (IsBuiltinVectorParamName(companionName.c_str(), &builtin))
        {
            // A companion with a built-in name is not stored in the sheet: writes through this
            // pointer change the shared built-in value.
            companion.pointer = &GetBuiltinParamValuesForLookup().GetWritableVectorParam(builtin);
            continue;
        }
        const int companionID = FastPropertyName::GetID(companionName.c_str());
        // try_emplace leaves an existing vector alone, so a scale/offset set before the texture is
        // not overwritten by the initial value.
        companion.pointer = &m_Vectors.try_emplace(companionID, companion.initial).first->second;
    }
}

// Publishes the scale multiplied by the texture's UV scale, while the offset goes through
// unchanged. A scale of 2 with a UV scale of 0.5 and an offset of 0.25 gives x = 1 and z = 0.25.
void PropertySheet::UpdateScaleOffset(TexEnvEntry& entry)
{
    if (!entry.scaleOffset)
        return;
    const TexEnvState& state = *entry.state;
    const float* so = state.GetScaleOffset();
    *entry.scaleOffset = Vector4f(state.GetUVScaleX() * so[0], state.GetUVScaleY() * so[1], so[2], so[3]);
}

void PropertySheet::SetTexelSize(TexEnvEntry& entry, TexEnvTexture* texture)
{
    // Without a texture all four components become 1, so a shader dividing by them does not divide
    // by zero.
    if (!entry.texelSize)
        return;
    *entry.texelSize = texture ? Vector4f(texture->GetTexelSizeX(), texture->GetTexelSizeY(),
                                          (float)texture->GetGPUWidth(), (float)texture->GetGPUHeight())
                               : Vector4f(1, 1, 1, 1);
}

// Reports a mismatch but does not undo it: both callers have assigned the texture by the time they
// call.
void PropertySheet::CheckTextureDimension(int id, const TexEnvState& state,
                                          const TexEnvTexture& texture) const
{
    if (state.GetDeclaredDimension() == kTexDimAny || texture.GetDimension() == state.GetDeclaredDimension())
        return;
    ErrorString(FormatString("Error assigning %s texture to %s texture property '%s': Dimensions must match",
                             GetTextureDimensionName(texture.GetDimension()),
                             GetTextureDimensionName(state.GetDeclaredDimension()),
                             FastPropertyName::GetName(id)));
}

void PropertySheet::SetTexture(int id, TexEnvTexture* texture)
{
    TexEnvEntry& entry = GetOrCreateTexEnv(id);
    ResolveCompanionVectors(id, entry);
    TexEnvState& state = *entry.state;
    if (texture)
    {
        state.SetTexture(texture->GetTextureID(), texture->GetDimension(), texture, entry.scaleOffset);
        SetTexelSize(entry, texture);
        CheckTextureDimension(id, state, *texture);
    }
    else
    {
        // The entry stays, but with texture ID 0 it no longer satisfies TexEnvFits, so
        // LookupTexEnv goes on to the default texture.
        state.SetTexture(0, kTexDimNone, nullptr, entry.scaleOffset);
        SetTexelSize(entry, nullptr);
    }
    // Comes after the state's SetTexture so that it reads the UV scale the state holds once the
    // texture is assigned.
    UpdateScaleOffset(entry);
}

// For a texture known only by its ID: with no texture object to ask, the caller supplies size,
// texel size and UV scale, and the dimension is always 2D.
void PropertySheet::SetTextureByID(int id, TextureID texture, int width, int height, float texelSizeX,
                                   float texelSizeY, float uvScaleX, float uvScaleY)
{
    // ID 0 takes the same path as a null texture, and the size and scale arguments are ignored.
    if (texture == 0)
    {
        SetTexture(id, nullptr);
        return;
    }
    TexEnvEntry& entry = GetOrCreateTexEnv(id);
    ResolveCompanionVectors(id, entry);
    entry.state->SetTexture(texture, kTexDim2D, nullptr, entry.scaleOffset);
    entry.state->SetUVScale(uvScaleX, uvScaleY);
    if (entry.texelSize)
        *entry.texelSize = Vector4f(texelSizeX, texelSizeY, (float)width, (float)height);
    UpdateScaleOffset(entry);
}

void PropertySheet::SetTextureWithScaleOffset(int id, TexEnvTexture* texture, float scaleX, float scaleY,
                                              float offsetX, float offsetY)
{
    TexEnvEntry& entry = GetOrCreateTexEnv(id);
    ResolveCompanionVectors(id, entry);
    TexEnvState& state = *entry.state;
    if (texture)
        state.SetTexture(texture->GetTextureID(), texture->GetDimension(), texture, entry.scaleOffset);
    else
        state.SetTexture(0, kTexDimNone, nullptr, entry.scaleOffset);
    // Scale and offset must reach the state before UpdateScaleOffset, which computes the published
    // vector from them.
    state.SetOffset(offsetX, offsetY);
    state.SetScale(scaleX, scaleY);
    UpdateScaleOffset(entry);
    SetTexelSize(entry, texture);
    if (texture)
        CheckTextureDimension(id, state, *texture);
}

// Works before any texture is assigned, because the entry is created on demand. The state keeps
// the plain scale; only the published x and y include the UV scale, and the offset in z and w is
// not touched.
void PropertySheet::SetTextureScale(int id, float x, float y)
{
    TexEnvEntry& entry = GetOrCreateTexEnv(id);
    entry.state->SetScale(x, y);
    if (entry.scaleOffset)
    {
        entry.scaleOffset->x = entry.state->GetScaleOffset()[0] * entry.state->GetUVScaleX();
        entry.scaleOffset->y = entry.state->GetScaleOffset()[1] * entry.state->GetUVScaleY();
    }
}

void PropertySheet::SetTextureOffset(int id, float x, float y)
{
    TexEnvEntry& entry = GetOrCreateTexEnv(id);
    entry.state->SetOffset(x, y);
    if (entry.scaleOffset)
    {
        // Offsets are copied as they are, since the UV scale applies to x and y only.
        entry.scaleOffset->z = entry.state->GetScaleOffset()[2];
        entry.scaleOffset->w = entry.state->GetScaleOffset()[3];
    }
}

// Components 0 and 1 are the scale, 2 and 3 the offset. Setting component 1 to 3 with a vertical
// UV scale of 0.5 leaves 3 in the state and publishes 1.5.
void PropertySheet::SetTextureScaleOffsetComponent(int id, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    TexEnvEntry& entry = GetOrCreateTexEnv(id);
    entry.state->SetScaleOffsetComponent(component, value);
    if (!entry.scaleOffset)
        return;
    const float uvScale = component == 0   ? entry.state->GetUVScaleX()
                          : component == 1 ? entry.state->GetUVScaleY()
                                           : 1.0f;
    (*entry.scaleOffset)[component] = entry.state->GetScaleOffset()[component] * uvScale;
}

// Asks this sheet alone; built-in values and the global sheet are not considered.
bool PropertySheet::HasProperty(int id) const
{
    return m_Floats.count(id) || m_Vectors.count(id) || m_Matrices.count(id) || m_TexEnvs.count(id) ||
           m_Buffers.count(id);
}

// Returns null for an unknown ID and, unlike GetOrCreateTexEnv, never adds an entry.
PropertySheet::TexEnvEntry* PropertySheet::FindTexEnv(int id)
{
    auto found = m_TexEnvs.find(id);
    return found == m_TexEnvs.end() ? nullptr : &found->second;
}

const PropertySheet::TexEnvEntry* PropertySheet::FindTexEnv(int id) const
{
    auto found = m_TexEnvs.find(id);
    return found == m_TexEnvs.end() ? nullptr : &found->second;
}

TexEnvState* PropertySheet::FindTexEnvState(int id) const
{
    const TexEnvEntry* entry = FindTexEnv(id);
    return entry ? entry->state : nullptr;
}

const float* PropertySheet::FindMatrix(int id, int& count) const
{
    auto found = m_Matrices.find(id);
    if (found == m_Matrices.end())
        return nullptr;
    // Written only when the ID is found. The returned pointer leads into m_ValueBuffer and lasts
    // until that buffer next grows.
    count = found->second.count;
    return m_ValueBuffer.data() + found->second.offset;
}

const int* PropertySheet::FindBuffer(int id) const
{
    auto found = m_Buffers.find(id);
    // An absent ID yields a pointer to 0 instead of null, so callers cannot tell it from a stored
    // 0.
    return found == m_Buffers.end() ? &kSheetDefaultBuffer : &found->second;
}

const float* PropertySheet::FindFloat(int id) const
{
    auto found = m_Floats.find(id);
    return found == m_Floats.end() ? nullptr : &found->second;
}

const Vector4f* PropertySheet::FindVector(int id) const
{
    auto found = m_Vectors.find(id);
    return found == m_Vectors.end() ? nullptr : &found->second;
}

// An estimate from fixed sizes per entry, without container overhead. One vector and one matrix of
// 16 floats add 20 + 12 + 64 = 96 bytes.
size_t PropertySheet::GetMemoryUsage() const
{
    return sizeof(PropertySheet) + 8 * (m_Floats.size() + m_Colors.size() + m_Buffers.size()) +
           20 * m_Vectors.size() + 12 * m_Matrices.size() + 16 * m_TexEnvs.size() + 4 * m_ValueBuffer.size();
}

const float* PropertySheet::LookupFloat(const PropertySheet* sheet, int id, PropertySource& source)
{
    // Tested before the tag because -1 has every bit set, tag bits included, and must be reported
    // as no property.
    if (id == -1)
    {
        source = kPropertySourceNoProperty;
        return &kSheetDefaultFloat;
    }
    const int builtin = SheetBuiltinIndex(id, kShaderPropBuiltinVectorTag, kShaderVecParamCount);
    if (builtin >= 0)
    {
        source = kPropertySourceBuiltin;
        // A built-in float is the x component of a built-in vector.
        return &GetBuiltinParamValuesForLookup().GetVectorParam(builtin).x;
    }
    // The test is on the pointer, so a stored 0 counts as found and hides a global value.
    if (const float* value = sheet ? sheet->FindFloat(id) : nullptr)
    {
        source = kPropertySourceSheet;
        return value;
    }
    const PropertySheet* global = GetGlobalPropertySheet();
    if (const float* value = global ? global->FindFloat(id) : nullptr)
    {
        source = kPropertySourceGlobal;
        return value;
    }
    source = kPropertySourceDefault;
    return &kSheetDefaultFloat;
}

// Follows the order of LookupFloat but searches only the vectors: a value stored as a float under
// the same ID is not found here.
const Vector4f* PropertySheet::LookupVector(const PropertySheet* sheet, int id, PropertySource& source)
{
    if (id == -1)
    {
        source = kPropertySourceNoProperty;
        return &kSheetDefaultVector;
    }
    const int builtin = SheetBuiltinIndex(id, kShaderPropBuiltinVectorTag, kShaderVecParamCount);
    if (builtin >= 0)
    {
        source = kPropertySourceBuiltin;
        return &GetBuiltinParamValuesForLookup().GetVectorParam(builtin);
    }
    if (const Vector4f* value = sheet ? sheet->FindVector(id) : nullptr)
    {
        source = kPropertySourceSheet;
        return value;
    }
    const PropertySheet* global = GetGlobalPropertySheet();
    if (const Vector4f* value = global ? global->FindVector(id) : nullptr)
    {
        source = kPropertySourceGlobal;
        return value;
    }
    source = kPropertySourceDefault;
    return &kSheetDefaultVector;
}

const float* PropertySheet::LookupMatrix(const PropertySheet* sheet, int id, int wanted, int& count,
                                         PropertySource& source)
{
    // The identity and the built-in matrices supply 16 floats at most, so a request for 64 that
    // ends at one of them reports 16.
    const int defaultCount = std::clamp(wanted, 0, 16);
    if (id == -1)
    {
        source = kPropertySourceNoProperty;
        count = defaultCount;
        return kSheetIdentityMatrix;
    }
    const int builtin = SheetBuiltinIndex(id, kShaderPropBuiltinMatrixTag, kShaderMatParamCount);
    if (builtin >= 0)
    {
        source = kPropertySourceBuiltin;
        count = defaultCount;
        return GetBuiltinParamValuesForLookup().GetMatrixParam(builtin).GetPtr();
    }
    const PropertySheet* sheets[2] = {sheet, GetGlobalPropertySheet()};
    for (int i = 0; i < 2; ++i)
    {
        if (!sheets[i])
            continue;
        auto found = sheets[i]->m_Matrices.find(id);
        // An entry that is too short does not end the search; the global sheet may still hold a
        // full one.
        if (found == sheets[i]->m_Matrices.end() || !SheetMatrixAccepts(found->second, wanted))
            continue;
        source = i == 0 ? kPropertySourceSheet : kPropertySourceGlobal;
        // Never reports more than was asked for or stored: 16 wanted from a run of 32 gives 16. A
        // negative request gives 0.
        count = std::max(0, std::min(found->second.count, wanted));
        return sheets[i]->m_ValueBuffer.data() + found->second.offset;
    }
    source = kPropertySourceDefault;
    count = defaultCount;
    return kSheetIdentityMatrix;
}

// Finds a state with a texture of the wanted dimension and never returns null, since the last step
// takes the address of a default state. A state that does not fit is passed over, not returned.
TexEnvState* PropertySheet::LookupTexEnv(const PropertySheet* sheet, int id, int dimension,
                                         PropertySource& source)
{
    if (dimension < kTexDimNone || dimension > kTexDimAny)
        dimension = kTexDimAny;
    const int builtin = SheetBuiltinIndex(id, kShaderPropBuiltinTexEnvTag, kShaderTexEnvParamCount);
    if (builtin >= 0)
    {
        TexEnvState* state = GetBuiltinTexEnv(builtin);
        // A built-in slot that is empty or of another dimension does not end the search; the same
        // ID is then looked up in the sheets.
        if (TexEnvFits(state, dimension))
        {
            source = kPropertySourceBuiltin;
            return state;
        }
    }
    const PropertySheet* global = GetGlobalPropertySheet();
    if (TexEnvState* state = sheet ? sheet->FindTexEnvState(id) : nullptr)
    {
        if (TexEnvFits(state, dimension))
        {
            source = kPropertySourceSheet;
            return state;
        }
        // The sheet knows the property but has no fitting texture, so the default texture it names
        // is tried before the global sheet's entry for the original ID. That name is either a
        // built-in ID or a property of the global sheet.
        const int fallback = state->GetDefaultTextureName();
        const int fallbackBuiltin =
            SheetBuiltinIndex(fallback, kShaderPropBuiltinTexEnvTag, kShaderTexEnvParamCount);
        TexEnvState* named = nullptr;
        PropertySource namedSource = kPropertySourceGlobal;
        if (fallbackBuiltin >= 0)
        {
            named = GetBuiltinTexEnv(fallbackBuiltin);
            namedSource = kPropertySourceBuiltin;
        }
        else if (fallback != -1 && global)
        {
            named = global->FindTexEnvState(fallback);
        }
        if (TexEnvFits(named, dimension))
        {
            source = namedSource;
            return named;
        }
    }
    if (TexEnvState* state = global ? global->FindTexEnvState(id) : nullptr; TexEnvFits(state, dimension))
    {
        source = kPropertySourceGlobal;
        return state;
    }
    source = kPropertySourceDefault;
    return &GetDefaultTexEnv(dimension);
}

// Unlike LookupTexEnv, takes the first state that exists, even one without a texture, and follows
// no default name. Both outputs are -1 when there is none.
void PropertySheet::LookupTexEnvDimensionAndTexGen(const PropertySheet* sheet, int id, int& dimension,
                                                   int& texGen)
{
    const TexEnvState* state = nullptr;
    const int builtin = SheetBuiltinIndex(id, kShaderPropBuiltinTexEnvTag, kShaderTexEnvParamCount);
    if (builtin >= 0)
        state = GetBuiltinTexEnv(builtin);
    if (!state && sheet)
        state = sheet->FindTexEnvState(id);
    if (!state)
        if (const PropertySheet* global = GetGlobalPropertySheet())
            state = global->FindTexEnvState(id);
    dimension = state ? state->GetDimension() : -1;
    texGen = state ? state->GetTexGen() : -1;
}

const int* PropertySheet::LookupBuffer(const PropertySheet* sheet, int id, PropertySource& source)
{
    if (id == -1)
    {
        source = kPropertySourceNoProperty;
        return &kSheetDefaultBuffer;
    }
    const PropertySheet* sheets[2] = {sheet, GetGlobalPropertySheet()};
    for (int i = 0; i < 2; ++i)
    {
        if (!sheets[i])
            continue;
        auto found = sheets[i]->m_Buffers.find(id);
        // A stored 0 counts as unset: with 0 in the sheet and 7 in the global sheet, the result is
        // 7 with the global source.
        if (found != sheets[i]->m_Buffers.end() && found->second != 0)
        {
            source = i == 0 ? kPropertySourceSheet : kPropertySourceGlobal;
            return &found->second;
        }
    }
    source = kPropertySourceDefault;
    return &kSheetDefaultBuffer;
}

PropertySheet* GetGlobalPropertySheet()
{
    return s_GlobalSheet;
}

// Call once, and again only after ReleaseGlobalPropertySheet, because the pointer is replaced
// without looking at its old value. Until then lookups simply skip the global step.
void CreateGlobalPropertySheet()
{
    s_GlobalSheet = new PropertySheet();
}

void ReleaseGlobalPropertySheet()
{
    if (PropertySheet* sheet = s_GlobalSheet)
    {
        // Cleared before the release, so a lookup made while the sheet is being destroyed finds no
        // global sheet. It also makes a second call do nothing.
        s_GlobalSheet = nullptr;
        sheet->Release();
    }
}

// Looks the device up on each call, so the values used switch from the fallback to the device's as
// soon as one exists.
BuiltinShaderParamValues& GetBuiltinParamValuesForLookup()
{
    if (GfxDevice* device = PeekGfxDevice())
        return device->GetBuiltinParamValues();
    return GetFallbackBuiltinParamValues();
}
} // namespace Shadeline

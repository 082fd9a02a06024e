/*
 * Holds the parameters a program reads from material properties and packs their current values
 * into a flat byte buffer. The Add methods collect parameters and sum the room they need, Finalize
 * sorts them and builds the name index, and PrepareValues looks up each value and writes it in
 * list order. OverrideValues later walks the same bytes and replaces what a property block
 * supplies. The buffer carries no names or offsets, so both walks must visit the same parameters
 * in the same order and advance by the same sizes. A recording, when given, notes where values
 * from outside the property sheet were written.
 */
#include "Runtime/GfxDevice/GpuProgramParamSet.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/IShaderProperties.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{
bool IsUntaggedPropertyID(int nameID)
{
    // -1 has every bit set, so the tag test alone would take it for a built-in name.
    return ((uint32_t)nameID & kShaderPropBuiltinTagMask) == 0 || nameID == -1;
}

void SortValueParamsByName(GpuProgramParamSet::ValueParameterArray& params)
{
    // Stable, so parameters that share a name keep the order in which they were added.
    std::stable_sort(params.begin(), params.end(),
                     [](const GpuProgramParamSet::ValueParameter& a,
                        const GpuProgramParamSet::ValueParameter& b) { return a.nameID < b.nameID; });
}

// Values that do not come from the sheet being drawn with are recorded: global, built-in, default.
bool IsRecordedPropertySource(PropertySource source)
{
    return source == kPropertySourceGlobal || source == kPropertySourceBuiltin ||
           source == kPropertySourceDefault;
}

// Writes one value parameter at out and returns the position after it.
uint8_t* WriteParamSetValue(const GpuProgramParamSet::ValueParameter& param,
                            const Shadeline::PropertySheet* sheet, uint8_t* out, const uint8_t* bufferStart,
                            GpuProgramParamRecording* recording)
{
    // Two layouts are written. A single row that is no array takes one slot of four floats;
    // anything else takes an int count followed by that many floats. OverrideValues picks the
    // layout by the same test, so the two have to change together.
    IShaderProperties& properties = GetShaderProperties();
    PropertySource source;
    if (param.rows == 1 && param.arraySize == 1)
    {
        // A single float fills only the first component: 2.5 is written as 2.5, 0, 0, 0.
        float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        const void* found;
        if (param.columns == 1)
        {
            const float* value = properties.LookupFloat(sheet, param.nameID, source);
            values[0] = *value;
            found = value;
            // The offset counts from bufferStart, which may lie before this set's first byte: a
            // value written 32 bytes after bufferStart is recorded with 32. A default is recorded
            // with a null pointer instead of its address.
            if (recording && IsRecordedPropertySource(source))
                recording->floats.push_back({param.nameID, source == kPropertySourceDefault ? nullptr : found,
                                             (int)(out - bufferStart)});
        }
        else
        {
            const Vector4f* value = properties.LookupVector(sheet, param.nameID, source);
            std::memcpy(values, value, sizeof(values));
            found = value;
            if (recording && IsRecordedPropertySource(source))
                recording->vectors.push_back({param.nameID,
                                              source == kPropertySourceDefault ? nullptr : found,
                                              (int)(out - bufferStart)});
        }
        std::memcpy(out, values, sizeof(values));
        return out + kGpuParamVectorBytes;
    }

    // Never more than the room each matrix parameter reserves, whatever the shape says.
    const int asked =
        std::max((int)param.rows * std::max(param.arraySize, 1) * (int)param.columns, kGpuParamMatrixFloats);
    const int wanted = std::min(asked, kGpuParamMatrixFloats);
    int count = 0;
    const float* value = properties.LookupMatrix(sheet, param.nameID, wanted, count, source);
    // The count sizes both the copy and the advance below, so it is bounded here whatever the
    // lookup reported.
    count = std::clamp(count, 0, kGpuParamMatrixFloats);
    if (recording && IsRecordedPropertySource(source))
        recording->arrays.push_back(
            {param.nameID, source == kPropertySourceDefault ? nullptr : value, (int)(out - bufferStart)});
    // The next parameter starts right after the last float, so the length depends on the count
    // found: 9 floats take 4 + 36 = 40 bytes. A reader has to use the stored count to find what
    // follows.
    std::memcpy(out, &count, sizeof(int));
    std::memcpy(out + sizeof(int), value, (size_t)count * sizeof(float));
    return out + sizeof(int) + (size_t)count * sizeof(float);
}
} // namespace

GpuProgramParamSet::GpuProgramParamSet() {}

void GpuProgramParamSet::NoteUsage(GpuProgramPropertyUsage* usage, int nameID, int bytes)
{
    if (!usage || !IsUntaggedPropertyID(nameID))
        return;
    // insert reports true only for a name not yet in the set, so a property used by several
    // parameters adds its bytes once, with the size of its first use.
    if (usage->propertyIDs.insert(nameID).second)
        usage->valueBytes += bytes;
}

void GpuProgramParamSet::AddValueParam(const ValueParameter& param, int constantBuffer)
{
    // An index outside the list, -1 included, puts the parameter in the list that belongs to no
    // constant buffer.
    if (constantBuffer >= 0 && constantBuffer < (int)m_ConstantBuffers.size())
        m_ConstantBuffers[(size_t)constantBuffer].valueParams.push_back(param);
    else
        m_ValueParams.push_back(param);
}

int GpuProgramParamSet::AddConstantBuffer(int nameID, int size)
{
    ConstantBuffer buffer;
    buffer.nameID = nameID;
    buffer.size = size;
    m_ConstantBuffers.push_back(std::move(buffer));
    m_Status = kDirty;
    // The position returned is what the Add calls take as constantBuffer. The buffer has to exist
    // before its parameters are added, or they end up outside it.
    return (int)m_ConstantBuffers.size() - 1;
}

void GpuProgramParamSet::AddVectorParam(int index, int type, int columns, const char* name,
                                        int constantBuffer, GpuProgramPropertyUsage* usage)
{
    // Built-in parameters refer to their constant buffer by its name ID, not by its position in
    // the list.
    const int bufferID = constantBuffer >= 0 && constantBuffer < (int)m_ConstantBuffers.size()
                             ? m_ConstantBuffers[(size_t)constantBuffer].nameID
                             : -1;
    const int nameID = GetShaderProperties().PropertyIDFromName(name);
    // A name taken as built-in goes to m_BuiltinParams only. It gets no room in the value buffer
    // and does not count as property usage.
    if (TryAddBuiltinObjectVectorParam(m_BuiltinParams, name, index, columns, bufferID))
        return;
    ValueParameter param = {nameID, index, 1, type, 1, (uint8_t)std::clamp(columns, 0, 255), {0, 0}};
    AddValueParam(param, constantBuffer);
    m_ValuesSize += kGpuParamVectorBytes;
    m_Status = kDirty;
    NoteUsage(usage, nameID, kGpuParamVectorBytes);
}

void GpuProgramParamSet::AddMatrixParam(int index, const char* name, int rows, int columns,
                                        int constantBuffer, GpuProgramPropertyUsage* usage)
{
    const int bufferID = constantBuffer >= 0 && constantBuffer < (int)m_ConstantBuffers.size()
                             ? m_ConstantBuffers[(size_t)constantBuffer].nameID
                             : -1;
    if (TryAddBuiltinObjectMatrixParam(m_BuiltinParams, name, index, rows, columns, bufferID))
        return;
    const int nameID = GetShaderProperties().PropertyIDFromName(name);
    // Clamped because the shape is stored in bytes: 300 columns become 255, where a plain cast
    // would wrap to 44.
    ValueParameter param = {
        nameID, index, 1, 0, (uint8_t)std::clamp(rows, 0, 255), (uint8_t)std::clamp(columns, 0, 255), {0, 0}};
    AddValueParam(param, constantBuffer);
    m_ValuesSize += kGpuParamMatrixBytes;
    m_Status = kDirty;
    NoteUsage(usage, nameID, kGpuParamMatrixBytes);
}

void GpuProgramParamSet::AddTextureParam(int index, int samplerIndex, const char* name, int dimension,
                                         GpuProgramPropertyUsage* usage)
{
    const int nameID = GetShaderProperties().PropertyIDFromName(name);
    // Textures are kept apart from the value parameters and are not sorted; their bindings are
    // written in the order of these calls.
    m_TextureParams.push_back(TextureParameter{nameID, index, samplerIndex, dimension});
    m_ValuesSize += kGpuParamTextureBytes;
    m_Status = kDirty;
    NoteUsage(usage, nameID, kGpuParamTextureBytes);
}

void GpuProgramParamSet::AddBufferParam(int index, const char* name, GpuProgramPropertyUsage* usage)
{
    const int nameID = GetShaderProperties().PropertyIDFromName(name);
    m_BufferParams.push_back(BufferParameter{nameID, index});
    m_ValuesSize += kGpuParamBufferBytes;
    NoteUsage(usage, nameID, kGpuParamBufferBytes);
}

void GpuProgramParamSet::Finalize()
{
    if (m_Status != kDirty)
        return;
    m_NameIndex.clear();
    // Sorting comes before indexing because the index stores positions in the sorted lists. It
    // also fixes the order in which values are written, so a buffer filled before a later Add and
    // Finalize no longer matches the set.
    SortValueParamsByName(m_ValueParams);
    for (size_t i = 0; i < m_ValueParams.size(); ++i)
        m_NameIndex.push_back(NameIndexEntry{m_ValueParams[i].nameID, (int)(0xFFFFu | ((uint32_t)i << 16))});
    for (size_t b = 0; b < m_ConstantBuffers.size(); ++b)
    {
        ValueParameterArray& params = m_ConstantBuffers[b].valueParams;
        SortValueParamsByName(params);
        // The locator holds the constant buffer in its low 16 bits and the position in that
        // buffer's list in the high 16: position 3 of buffer 2 gives 0x00030002. Parameters
        // outside any buffer carry 0xFFFF in the low half, so position 3 there gives 0x0003FFFF.
        for (size_t i = 0; i < params.size(); ++i)
            m_NameIndex.push_back(NameIndexEntry{params[i].nameID, (int)((uint32_t)b | ((uint32_t)i << 16))});
    }
    // Stable, so for a name present more than once the entry outside the constant buffers stays
    // first, followed by the buffers in ascending order. FindValueParam returns the first match
    // and so relies on this.
    std::stable_sort(m_NameIndex.begin(), m_NameIndex.end(),
                     [](const NameIndexEntry& a, const NameIndexEntry& b) { return a.nameID < b.nameID; });
    m_Status = kFinalized;
}

const GpuProgramParamSet::ValueParameter* GpuProgramParamSet::FindValueParam(int nameID,
                                                                             int* constantBuffer) const
{
    // The locators are valid only for the sorted lists, so Finalize has to run after the last
    // change that marks the set dirty.
    Assert(m_Status != kDirty);
    for (const NameIndexEntry& entry : m_NameIndex)
    {
        if (entry.nameID != nameID)
            continue;
        // The signed 16-bit cast turns the 0xFFFF mark into -1, which the test below takes as
        // outside any buffer.
        const int buffer = (int16_t)(entry.locator & 0xFFFF);
        const size_t index = (uint32_t)entry.locator >> 16;
        if (constantBuffer)
            *constantBuffer = buffer;
        if (buffer < 0)
            return index < m_ValueParams.size() ? &m_ValueParams[index] : nullptr;
        if (buffer >= (int)m_ConstantBuffers.size())
            return nullptr;
        const ValueParameterArray& params = m_ConstantBuffers[(size_t)buffer].valueParams;
        return index < params.size() ? &params[index] : nullptr;
    }
    return nullptr;
}

const GpuProgramParamSet::TextureParameter* GpuProgramParamSet::FindTextureParam(int nameID,
                                                                                 int dimension) const
{
    // The name alone does not decide: the same name with another dimension is a different
    // parameter.
    for (const TextureParameter& param : m_TextureParams)
        if (param.nameID == nameID && param.dimension == dimension)
            return &param;
    return nullptr;
}

uint8_t* GpuProgramParamSet::PrepareValues(const Shadeline::PropertySheet* sheet, uint8_t* buffer,
                                           const uint8_t* bufferStart, GpuProgramParamRecording* recording,
                                           bool* textureDefaulted)
{
    // Must precede the first write, since sorting changes the order of the values. The caller
    // provides the room; the Add calls sum their reservations in m_ValuesSize.
    FinalizeIfNeeded();
    uint8_t* out = buffer;
    for (const ValueParameter& param : m_ValueParams)
        out = WriteParamSetValue(param, sheet, out, bufferStart, recording);
    for (const ConstantBuffer& constantBuffer : m_ConstantBuffers)
        for (const ValueParameter& param : constantBuffer.valueParams)
            out = WriteParamSetValue(param, sheet, out, bufferStart, recording);

    IShaderProperties& properties = GetShaderProperties();
    for (const TextureParameter& param : m_TextureParams)
    {
        TexEnvBinding binding;
        PropertySource source;
        PropertySource scaleOffsetSource;
        const void* texEnv = properties.PrepareTextureBinding(sheet, param.nameID, param.dimension, -1,
                                                              binding, source, scaleOffsetSource);
        // Only ever set, not cleared, so the caller initialises it and can collect the answer over
        // several calls.
        if (source == kPropertySourceDefault && textureDefaulted)
            *textureDefaulted = true;
        if (recording)
        {
            // Unlike the other kinds, a default texture is not recorded on its own account, only
            // when its scale and offset are.
            const bool envRecorded = source == kPropertySourceGlobal || source == kPropertySourceBuiltin;
            const bool scaleOffsetRecorded = IsRecordedPropertySource(scaleOffsetSource);
            // The last field tells which parts came from outside the sheet: 1 the texture, 2 the
            // scale and offset, 3 both. A sheet texture with a global scale and offset gives 2.
            if (envRecorded || scaleOffsetRecorded)
                recording->textures.push_back({param.nameID, -1, texEnv, param.dimension,
                                               (int)(out - bufferStart),
                                               (envRecorded ? 1 : 0) | (scaleOffsetRecorded ? 2 : 0)});
        }
        std::memcpy(out, &binding, sizeof(binding));
        out += sizeof(binding);
    }
    for (const BufferParameter& param : m_BufferParams)
    {
        PropertySource source;
        const int* handle = properties.LookupBuffer(sheet, param.nameID, source);
        if (recording && IsRecordedPropertySource(source))
            recording->buffers.push_back({param.nameID, source == kPropertySourceDefault ? nullptr : handle,
                                          (int)(out - bufferStart)});
        std::memcpy(out, handle, sizeof(int));
        out += sizeof(int);
    }
    return out;
}

void GpuProgramParamSet::OverrideValues(const MaterialPropertyBlock& block, uint8_t* values) const
{
    // The values must come from PrepareValues of this set with no parameter added since.
    // Replacements are made in place and change no length, so the walk stays aligned with the
    // data.
    uint8_t* at = values;
    auto overrideOne = [&block, &at](const ValueParameter& param)
    {
        if (param.rows != 1 || param.arraySize != 1)
        {
            int count = 0;
            // The stored count is the only record of how long this entry is, so it is read even
            // when nothing is replaced. A count of 9 moves the walk on by 40 bytes.
            std::memcpy(&count, at, sizeof(int));
            count = std::clamp(count, 0, kGpuParamMatrixFloats);
            // A 4x4 entry replaces a whole 4x4 matrix.
            if (count == kGpuParamMatrixFloats && param.rows == 4 && param.columns == 4)
                if (const MaterialPropertyBlock::Property* matrix = block.FindProperty(param.nameID, 4, 4))
                    std::memcpy(at + sizeof(int), block.GetValues(*matrix),
                                kGpuParamMatrixFloats * sizeof(float));
            at += sizeof(int) + (size_t)count * sizeof(float);
            return;
        }
        const bool single = param.columns == 1;
        // Any column count other than 1 is looked up as a vector, and all four floats are
        // replaced, for two or three columns too.
        if (const float* value = single ? block.FindFloat(param.nameID) : block.FindVector(param.nameID))
        {
            float written[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            std::memcpy(written, value, (single ? 1 : 4) * sizeof(float));
            std::memcpy(at, written, sizeof(written));
        }
        at += kGpuParamVectorBytes;
    };
    for (const ValueParameter& param : m_ValueParams)
        overrideOne(param);
    for (const ConstantBuffer& constantBuffer : m_ConstantBuffers)
        for (const ValueParameter& param : constantBuffer.valueParams)
            overrideOne(param);
    // A texture of the block takes the place of the one the binding names; the rest of the
    // binding (dimension, matrix) stays the pass's.
    for (const TextureParameter& param : m_TextureParams)
    {
        if (const MaterialPropertyBlock::Property* texture = block.FindTexture(param.nameID))
            std::memcpy(at + offsetof(TexEnvBinding, texture), block.GetValues(*texture), sizeof(int32_t));
        // Each binding is stepped over whether or not it was replaced. The buffer handles that
        // follow the last one are left as PrepareValues wrote them.
        at += sizeof(TexEnvBinding);
    }
}

#pragma once

// The inputs of one GPU program: which properties it reads, where each value goes, which textures
// and buffers it binds, and the per-object built-ins the device computes for each draw. Built
// while the program is compiled and reflected, finalised once before its first use, read-only
// afterwards; PrepareValues gathers the current values into a flat buffer before every draw.
//
// Value-buffer layout written by PrepareValues, in this order:
//   own value parameters, then each constant buffer's, each in ascending name-ID order:
//     one row, array size 1:  16 bytes, (float, 0, 0, 0) or the vector's four floats
//     otherwise:              int n, then n floats (n <= 16, the room each matrix reserves)
//   each texture parameter:   an 80-byte TexEnvBinding
//   each buffer parameter:    a 4-byte buffer handle

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include <cstdint>
#include <set>
#include <vector>

class MaterialPropertyBlock;
namespace Shadeline
{
class PropertySheet;
}

// Bytes a parameter of each kind adds to the value buffer.
constexpr int kGpuParamVectorBytes = 16;
constexpr int kGpuParamMatrixBytes = 68;
constexpr int kGpuParamMatrixFloats = 16;
constexpr int kGpuParamTextureBytes = 80;
constexpr int kGpuParamBufferBytes = 4;

// Property IDs a set of programs reads and the value bytes they need (optional caller record).
struct GpuProgramPropertyUsage
{
    std::set<int> propertyIDs;
    int valueBytes = 0;
};

// Where each value that does not come from the drawn sheet went (global, built-in or default
// values), so a caller can patch the buffer later (optional record of PrepareValues).
struct GpuProgramParamRecording
{
    struct Value
    {
        int nameID;
        const void* source; // null when the default was used
        int offset;         // from the buffer start
    };
    struct Texture
    {
        int nameID;
        int index; // -1
        const void* texEnv;
        int dimension;
        int offset;
        int flags; // 1: the environment is global or built-in; 2: its scale and offset are not the sheet's
    };
    std::vector<Value> floats;
    std::vector<Value> vectors;
    std::vector<Value> arrays;
    std::vector<Value> buffers;
    std::vector<Texture> textures;
};

class GpuProgramParamSet
{
  public:
    struct ValueParameter
    {
        int nameID;
        int index; // uniform location or register
        int arraySize;
        int type;
        uint8_t rows;
        uint8_t columns;
        uint8_t padding[2];
    };
    static_assert(sizeof(ValueParameter) == 20);
    typedef dynamic_array<ValueParameter> ValueParameterArray;

    struct TextureParameter
    {
        int nameID;
        int index;
        int samplerIndex;
        int dimension;
    };
    struct BufferParameter
    {
        int nameID;
        int index;
    };
    struct ConstantBuffer
    {
        int nameID;
        ValueParameterArray valueParams;
        int bindIndex = -1; // filled by the program classes
        int size = 0;
    };
    // bits 0-15: constant-buffer index (signed, -1 own parameters); bits 16-31: parameter index.
    struct NameIndexEntry
    {
        int nameID;
        int locator;
    };

    enum Status : int
    {
        kEmpty = 0,
        kDirty = 1,
        kFinalized = 2
    };

    GpuProgramParamSet();

    // name is turned into a property ID; per-object built-ins go to the per-object table.
    // constantBuffer -1: the set's own parameters.
    void AddVectorParam(int index, int type, int columns, const char* name, int constantBuffer,
                        GpuProgramPropertyUsage* usage);
    void AddMatrixParam(int index, const char* name, int rows, int columns, int constantBuffer,
                        GpuProgramPropertyUsage* usage);
    void AddTextureParam(int index, int samplerIndex, const char* name, int dimension,
                         GpuProgramPropertyUsage* usage);
    void AddBufferParam(int index, const char* name, GpuProgramPropertyUsage* usage);
    // Returns the buffer's index.
    int AddConstantBuffer(int nameID, int size);
    // The binding point of a constant buffer (the shader text's, or -1).
    void SetConstantBufferBindIndex(int buffer, int bindIndex)
    {
        if (buffer >= 0 && buffer < (int)m_ConstantBuffers.size())
            m_ConstantBuffers[(size_t)buffer].bindIndex = bindIndex;
    }

    void Finalize();
    void FinalizeIfNeeded()
    {
        if (m_Status == kDirty)
            Finalize();
    }

    // The first parameter with this ID, and its constant buffer (-1 own); null when none. The
    // set must be finalised.
    const ValueParameter* FindValueParam(int nameID, int* constantBuffer) const;
    const TextureParameter* FindTextureParam(int nameID, int dimension) const;

    // Writes the values at buffer (room for GetValuesSize() bytes) and returns the position
    // after them. Offsets in the recording are taken from bufferStart. textureDefaulted is set
    // when some texture fell back to its default.
    uint8_t* PrepareValues(const Shadeline::PropertySheet* sheet, uint8_t* buffer, const uint8_t* bufferStart,
                           GpuProgramParamRecording* recording, bool* textureDefaulted);

    // Overwrites, in a buffer PrepareValues wrote, the float, vector and 4x4 matrix parameters
    // that the block has a 1x1, 1x4 or 4x4 entry for (its first of the ID), and the texture of
    // each texture parameter the block names one for; arrays and other shapes stay.
    void OverrideValues(const MaterialPropertyBlock& block, uint8_t* values) const;

    int GetValuesSize() const { return m_ValuesSize; }
    int GetStatus() const { return m_Status; }
    const ValueParameterArray& GetValueParams() const { return m_ValueParams; }
    const dynamic_array<TextureParameter>& GetTextureParams() const { return m_TextureParams; }
    const dynamic_array<BufferParameter>& GetBufferParams() const { return m_BufferParams; }
    const std::vector<ConstantBuffer>& GetConstantBuffers() const { return m_ConstantBuffers; }
    const BuiltinObjectParam* GetBuiltinParams() const { return m_BuiltinParams; }
    const dynamic_array<NameIndexEntry>& GetNameIndex() const { return m_NameIndex; }

  private:
    void AddValueParam(const ValueParameter& param, int constantBuffer);
    static void NoteUsage(GpuProgramPropertyUsage* usage, int nameID, int bytes);

    ValueParameterArray m_ValueParams;
    dynamic_array<NameIndexEntry> m_NameIndex;
    dynamic_array<TextureParameter> m_TextureParams;
    dynamic_array<BufferParameter> m_BufferParams;
    std::vector<ConstantBuffer> m_ConstantBuffers;
    BuiltinObjectParam m_BuiltinParams[kBuiltinObjectParamTableSize];
    int m_ValuesSize = 0;
    int m_Status = kEmpty;
};

#pragma once

// The vocabulary of built-in shader parameters: the names the engine fills itself, the index
// each has in the device's value block, and the tag bits their property IDs carry. Five name
// maps: per-object matrices (computed per draw, no slot in the value block), the per-object
// vector, vectors, matrices and texture environments. Main thread only.

#include <cstdint>
#include <string>

constexpr int kShaderObjectMatrixParamCount = 15;
constexpr int kShaderObjectVectorParamCount = 1;
constexpr int kShaderVecParamCount = 118;
constexpr int kShaderMatParamCount = 15;
constexpr int kShaderTexEnvParamCount = 14;

// Tag bits of property IDs (the index is the ID without them).
constexpr uint32_t kShaderPropBuiltinVectorTag = 0x40000000u;
constexpr uint32_t kShaderPropBuiltinMatrixTag = 0x80000000u;
constexpr uint32_t kShaderPropBuiltinTexEnvTag = 0xC0000000u;
constexpr uint32_t kShaderPropBuiltinTagMask = 0xC0000000u;
constexpr uint32_t kShaderPropBuiltinIndexMask = 0x3FFFFFFFu;

// Some value-block indices the device writes itself.
enum BuiltinShaderVectorParam : int
{
    kShaderVecLightColor0 = 0,
    kShaderVecLightPosition0 = 8,
    kShaderVecSpotDirection0 = 16,
    kShaderVecLightAtten0 = 24,
    kShaderVecLightModelAmbient = 32,
    kShaderVecProjectionParams = 36,
    kShaderVecScreenParams = 37,
    kShaderVecFFColor = 101,
    kShaderVecFFTextureEnvColor0 = 102,
    kShaderVecFFMatEmission = 110,
    kShaderVecFFMatAmbient = 111,
    kShaderVecFFMatDiffuse = 112,
    kShaderVecFFMatSpecular = 113,
    kShaderVecFFMatShininess = 114,
    kShaderVecFFAlphaTestRef = 115,
    kShaderVecFFFogColor = 116,
    kShaderVecFFFogParams = 117,
};

enum BuiltinShaderMatrixParam : int
{
    kShaderMatView = 0,
    kShaderMatProj = 1,
    kShaderMatViewProj = 2,
};

// One entry of a program's per-object table: 0-14 the per-object matrices, 15 the per-object
// vector (whose column count takes the place of the rows). index -1: absent.
struct BuiltinObjectParam
{
    int index = -1;
    int16_t rows = 0;
    int16_t columns = 0;
    int constantBufferID = -1;
};
static_assert(sizeof(BuiltinObjectParam) == 12);
constexpr int kBuiltinObjectParamTableSize = 16;

namespace BuiltinShaderParams
{
// Builds the sorted maps; once per process before the first property name is numbered. The
// lookups build them on first use as well.
void Initialize();
void Cleanup();
} // namespace BuiltinShaderParams

// Name to index (exact, case-sensitive); index may be null.
bool IsBuiltinObjectMatrixParamName(const char* name, int* index);
bool IsBuiltinObjectVectorParamName(const char* name, int* index);
bool IsBuiltinVectorParamName(const char* name, int* index);
bool IsBuiltinMatrixParamName(const char* name, int* index);
bool IsBuiltinTexEnvParamName(const char* name, int* index);

// Index to name from the tables in their listed order; null for an index outside the table.
const char* GetBuiltinObjectMatrixParamName(int index);
const char* GetBuiltinVectorParamName(int index);
const char* GetBuiltinMatrixParamName(int index);
const char* GetBuiltinTexEnvParamName(int index);

// When the name is a per-object matrix (vector), stores {index, rows, columns, buffer} in its
// entry of the 16-entry table and returns true; otherwise changes nothing.
bool TryAddBuiltinObjectMatrixParam(BuiltinObjectParam table[kBuiltinObjectParamTableSize], const char* name,
                                    int index, int rows, int columns, int constantBufferID);
bool TryAddBuiltinObjectVectorParam(BuiltinObjectParam table[kBuiltinObjectParamTableSize], const char* name,
                                    int index, int columns, int constantBufferID);

// Upper-case copy; only 'a'-'z' change.
std::string ToUpper(const std::string& text);
// The channel of "VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TANGENT" in any case,
// or -1.
int ShaderChannelFromName(const std::string& name);
const char* GetShaderChannelName(int channel);

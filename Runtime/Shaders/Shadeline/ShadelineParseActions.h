#pragma once

// What the grammar's rules do, one function per kind of action, and the value types of its
// symbols. Functions taking a token text (char*) free it; functions taking a heap value delete
// it, unless they say they keep it.

#include "Runtime/GfxDevice/ShaderPropertyParams.h"
#include "Runtime/Shaders/ParserProgram.h"
#include "Runtime/Shaders/ParserShader.h"

#include <cstdint>
#include <string>
#include <vector>

struct ShadelineVector4
{
    float v[4];
};

namespace Shadeline
{
// A colour value: the property name (empty for literals) and its parameter.
struct ParserColor
{
    std::string name;
    VectorParam vector;
};
} // namespace Shadeline

// The grammar's stack storage.
void* ShadelineParserAllocate(size_t size);
void ShadelineParserFree(void* pointer);

namespace Shadeline
{

namespace ParseActions
{
enum BlockGroup : int
{
    kMaterialGroup = 0,
    kFogGroup,
    kStencilGroup,
};

// The parse result's name and the current shader name; keeps the text.
void SetShaderName(const char* text);
// Moves the declared properties into the parse result; keeps the (emptied) list.
void TakeProperties(ParserShader::PropertyList* list);
void AddSubShader(ParserSubShader* subShader);
// Passes, tags and LOD of the top record; deletes the list container.
ParserSubShader* MakeSubShader(std::vector<ParserBasePass*>* passes);
void DeletePassList(std::vector<ParserBasePass*>* passes);
void SetFallback(char* text);
void SetFallbackOff();
void AddDependency(char* dependencyName, char* shaderName);
void SetCustomEditor(char* text);
// A pass from the top record, taking over the program slots and the stages.
ParserBasePass* MakeNormalPass(std::vector<ParserTextureStage>* stages);

// Inserts each pair unless its key is there already.
void MergeTags(ShaderTagMap& tags, ShaderTagMap* block);
// Within one block the last value of a key wins.
void SetTag(ShaderTagMap& tags, char* key, char* value);
std::string UpperCaseText(char* text);

void AddVectorProperty(ParserShader::PropertyList& list, std::vector<std::string>* attributes, char* name,
                       char* description, int kind, const ShadelineVector4& values);
void AddFloatProperty(ParserShader::PropertyList& list, std::vector<std::string>* attributes, char* name,
                      char* description, float value);
void AddRangeProperty(ParserShader::PropertyList& list, std::vector<std::string>* attributes, char* name,
                      char* description, float defaultValue, float minimum, float maximum);
// options may be null (a default block).
void AddTextureProperty(ParserShader::PropertyList& list, std::vector<std::string>* attributes, char* name,
                        char* description, int dimension, char* defaultTexture, TextureOptions* options);

// Truncation toward zero, saturating (NaN 0).
int NumberToInt(float number);
// Copies the block's group of fields into the enclosing record and pops the block's copy.
void CloseBlock(BlockGroup group);
VectorParam TakeColor(ParserColor* color);
FloatParam TakeParam(FloatParam* param);
// The property ID of the text, registering it.
int PropertyID(char* text);
FloatParam* PropertyParam(char* text);
// Deletes the four parameters.
ParserColor* MakeColor(FloatParam* x, FloatParam* y, FloatParam* z, FloatParam* w);
ParserColor* MakePropertyColor(char* text);

// A program block: into its slot by type, or an error.
void PlaceProgram(char* typeText, ParserProgram* program);
void AddBinding(ParserChannelBindings& bindings, char* sourceName, int target, bool validate);
// Keeps the text.
void BeginNamedSubProgram(const char* name);
// Appends the sub-program when there is one; the skip flag is cleared.
void EndSubProgram(ParserProgram& program, ParserSubProgram* subProgram);
// Null while the open sub-program is skipped.
ParserSubProgram* NewSubProgram();
// Each of these only reads when subProgram is not null, and frees its texts either way.
void SetProgramText(ParserSubProgram* subProgram, char* text);
void AddValueParam(ParserSubProgram* subProgram, int type, float index, char* name, float componentCount);
void AddMatrixParam(ParserSubProgram* subProgram, float index, char* name, float rowCount);
void AddTextureParam(ParserSubProgram* subProgram, int unit, char* name, int dimension, int sampler);
// Unit and sampler = the number of texture parameters so far.
void AddNextTextureParam(ParserSubProgram* subProgram, char* name, int dimension);
} // namespace ParseActions
} // namespace Shadeline

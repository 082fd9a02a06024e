#pragma once

// The program blocks of a parse: a program (one per program type of a pass) and its
// sub-programs, each a GPU program text for one API and keyword set with its parameter tables.

#include "Runtime/Shaders/ParserChannelBindings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Shadeline
{
struct ParserValueParam
{
    std::string name;
    int type; // 0 float, 1 int, 2 bool
    int index;
    int componentCount;
};
struct ParserMatrixParam
{
    std::string name;
    int index;
    int rowCount;
};
struct ParserTextureParam
{
    std::string name;
    int unit;
    int samplerIndex;
    int dimension;
};
struct ParserBufferBinding
{
    std::string name;
    int index;
};
struct ParserConstantBuffer
{
    std::string name;
    std::vector<ParserMatrixParam> matrixParams;
    std::vector<ParserValueParam> valueParams;
    int size;
};

class ParserSubProgram
{
  public:
    // Empty text, unbound channels, no keywords, room for 8 value, 4 matrix, 4 texture params.
    ParserSubProgram();

    // The keyword set becomes the bits of the names (a full keyword registry sets nothing).
    void SetKeywords(const std::vector<std::string>& names);
    // Value and matrix parameters after it go into it.
    void AddConstantBuffer(const std::string& name, int size);
    void AddConstantBufferBinding(const std::string& name, int index);
    void AddValueParam(int type, int index, int componentCount, const std::string& name);
    void AddMatrixParam(int index, const std::string& name, int rowCount);
    void AddTextureParam(int index, const std::string& name, int dimension, int samplerIndex);
    void AddBuffer(int index, const std::string& name);
    uint64_t GetKeywordMask() const { return (uint64_t)keywords[1] << 32 | keywords[0]; }

    std::string programText;
    ParserChannelBindings channelBindings;
    uint32_t keywords[2] = {}; // keywords 0-31, then 32-63
    std::vector<ParserValueParam> valueParams;
    std::vector<ParserMatrixParam> matrixParams;
    std::vector<ParserTextureParam> textureParams;
    std::vector<ParserBufferBinding> bufferBindings;
    std::vector<ParserConstantBuffer> constantBuffers;
    std::vector<ParserBufferBinding> constantBufferBindings;
};

class ParserProgram
{
  public:
    ParserProgram() = default;
    ~ParserProgram();
    ParserProgram(const ParserProgram&) = delete;
    ParserProgram& operator=(const ParserProgram&) = delete;

    // Owned, in source order; skipped sub-programs are not here.
    std::vector<ParserSubProgram*> subPrograms;
};
} // namespace Shadeline

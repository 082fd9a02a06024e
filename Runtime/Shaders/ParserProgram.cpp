/*
 * Collects the parameter tables of one GPU program text as the parser meets its declarations. The
 * order of calls matters: value and matrix parameters go to the constant buffer added last, or to
 * the sub-program's own tables while there is none. A program owns its sub-programs and deletes
 * them.
 */
#include "Runtime/Shaders/ParserProgram.h"

#include "Runtime/Shaders/ShaderKeywords.h"

namespace Shadeline
{
ParserSubProgram::ParserSubProgram()
{
    valueParams.reserve(8);
    matrixParams.reserve(4);
    textureParams.reserve(4);
}

void ParserSubProgram::SetKeywords(const std::vector<std::string>& names)
{
    // The set is built from empty, so a second call replaces the earlier keywords and duplicate
    // names have no further effect.
    ShaderKeywordSet set;
    for (const std::string& name : names)
        set.Enable(ShaderKeywordFromName(name));
    keywords[0] = set.GetLow();
    keywords[1] = set.GetHigh();
}

void ParserSubProgram::AddConstantBuffer(const std::string& name, int size)
{
    constantBuffers.push_back(ParserConstantBuffer{name, {}, {}, size});
}

void ParserSubProgram::AddConstantBufferBinding(const std::string& name, int index)
{
    constantBufferBindings.push_back(ParserBufferBinding{name, index});
}

void ParserSubProgram::AddValueParam(int type, int index, int componentCount, const std::string& name)
{
    ParserValueParam param{name, type, index, componentCount};
    // Value A, buffer B, value C: A lands in the sub-program's table and C in B's, so globals must
    // be added before the first buffer.
    if (constantBuffers.empty())
        valueParams.push_back(std::move(param));
    else
        constantBuffers.back().valueParams.push_back(std::move(param));
}

void ParserSubProgram::AddMatrixParam(int index, const std::string& name, int rowCount)
{
    ParserMatrixParam param{name, index, rowCount};
    if (constantBuffers.empty())
        matrixParams.push_back(std::move(param));
    else
        constantBuffers.back().matrixParams.push_back(std::move(param));
}

void ParserSubProgram::AddTextureParam(int index, const std::string& name, int dimension, int samplerIndex)
{
    textureParams.push_back(ParserTextureParam{name, index, samplerIndex, dimension});
}

void ParserSubProgram::AddBuffer(int index, const std::string& name)
{
    bufferBindings.push_back(ParserBufferBinding{name, index});
}

ParserProgram::~ParserProgram()
{
    for (ParserSubProgram* subProgram : subPrograms)
        delete subProgram;
}
} // namespace Shadeline

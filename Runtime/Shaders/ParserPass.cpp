/*
 * Fills a normal pass from its state record and tears the parse tree down, sub-shader to passes
 * and pass to programs.
 */
#include "Runtime/Shaders/ParserPass.h"

#include "Runtime/Shaders/ParserProgram.h"

namespace Shadeline
{
ParserPass::ParserPass(const PassStateRecord& record) : ParserBasePass(kParserPassNormal), state(record)
{
    name = record.name;
}

ParserPass::~ParserPass()
{
    for (ParserProgram* program : programs)
        delete program;
}

ParserSubShader::~ParserSubShader()
{
    for (ParserBasePass* pass : passes)
        delete pass;
}
} // namespace Shadeline

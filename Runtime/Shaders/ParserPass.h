#pragma once

// The passes a parse leaves: a normal pass with its state, texture stages and programs, a grab
// pass, and a use-pass naming another shader's pass, under one base deleted through its virtual
// destructor. The runtime shader's builder reads them and deletes them with the parse result.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/ShaderPropertyParams.h"
#include "Runtime/Shaders/PassStateRecord.h"
#include "Runtime/Shaders/ShaderTags.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Shadeline
{
class ParserProgram;

// A combiner of a texture stage:
//   bits 0-7 second source (the third of the multiply-and-add forms), 8-15 operation,
//   16-23 first source, 24-31 scale (1, 2 "DOUBLE", 4 "QUAD").
// Operations: 0 first source alone, 1 '*', 2 '+', 3 '+' '-', 4 '-', 6 "DOT3", 7 "DOT3RGBA";
// 0x80 + s "LERP" (s) and 0xA0 / 0xC0 / 0xE0 + s: first '*' s then '+', '+' '-' or '-' the source
// in bits 0-7. Source codes: 0 previous, 1 texture, 2 constant, 3 primary; +4 its alpha, +8 one
// minus it.
typedef uint32_t CombinerWord;
constexpr CombinerWord MakeCombinerWord(uint32_t first, uint32_t operation, uint32_t second, uint32_t scale)
{
    return (scale & 0xFF) << 24 | (first & 0xFF) << 16 | (operation & 0xFF) << 8 | (second & 0xFF);
}
constexpr CombinerWord kDefaultColorCombiner = 0x01010000;
constexpr CombinerWord kDefaultAlphaCombiner = 0x01050004;

struct ParserTextureStage
{
    int textureProperty = -1;
    int matrixProperty = -1;
    CombinerWord colorCombiner = MakeCombinerWord(1, 0, 0, 1);
    CombinerWord alphaCombiner = MakeCombinerWord(5, 0, 4, 1);
    VectorParam constantColor{0.0f, 0.0f, 0.0f, 0.0f};
    uint8_t constantColorFlag = 0;
};

enum ParserPassKind : int
{
    kParserPassNormal = 0,
    kParserPassUse = 1,
    kParserPassGrab = 2,
};

class ParserBasePass
{
  public:
    virtual ~ParserBasePass() = default;
    ParserBasePass(const ParserBasePass&) = delete;
    ParserBasePass& operator=(const ParserBasePass&) = delete;

    int kind;
    std::string name;

  protected:
    explicit ParserBasePass(int passKind) : kind(passKind) {}
};

class ParserPass : public ParserBasePass
{
  public:
    // Name, state, tags and LOD from the record; no stages, no programs.
    explicit ParserPass(const PassStateRecord& record);
    // Deletes the programs.
    ~ParserPass() override;

    PassStateRecord state;
    std::vector<ParserTextureStage> textureStages;
    // Indexed by ShaderType (slot 0 always null).
    ParserProgram* programs[kShaderTypeCount] = {};
};

class ParserGrabPass : public ParserBasePass
{
  public:
    ParserGrabPass() : ParserBasePass(kParserPassGrab) {}

    std::string textureName;
    ShaderTagMap tags;
};

class ParserUsePass : public ParserBasePass
{
  public:
    // "<shader name>/<pass name>" as written.
    explicit ParserUsePass(const std::string& text) : ParserBasePass(kParserPassUse) { name = text; }
};

struct ParserSubShader
{
    ParserSubShader() = default;
    ~ParserSubShader();
    ParserSubShader(const ParserSubShader&) = delete;
    ParserSubShader& operator=(const ParserSubShader&) = delete;

    std::vector<ParserBasePass*> passes; // owned, in source order
    ShaderTagMap tags;
    int lod = 0;
};
} // namespace Shadeline

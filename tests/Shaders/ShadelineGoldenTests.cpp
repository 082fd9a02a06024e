/*
 * Dumps what the scanner, the parser and the runtime build make of shader texts and compares the
 * dumps with golden files. The grammar sample is scanned and parsed on its own; the sample bundle
 * runs in a fixture that supplies its error shader. Tag names live in a registry that outlasts a
 * single test, so both tests empty it before they parse.
 */
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Shaders/ParserShader.h"
#include "Runtime/Shaders/ShadelineParser.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Tools/ShadelineTool/Dump/ShadelineDump.h"
#include "tests/Shaders/ShadelineTestSupport.h"

#include <gtest/gtest.h>

namespace
{
std::string ReadGoldenInput(const std::string& name)
{
    std::string text;
    ReadFileToString(JoinPaths(JoinPaths(VORNA_SHADERS_TEST_DIR, "Goldens"), name), text);
    return text;
}

// The sample bundle's set, with its own error shader.
class SampleShaderSetTest : public ShadelineRuntimeTest
{
  protected:
    // Tag names print in the spelling registered first: start from an empty registry.
    void SetUp() override
    {
        // Goes before the base set-up, so that tags registered there stay in the registry.
        ClearShaderTags();
        ShadelineRuntimeTest::SetUp();
    }
    std::string GetErrorShaderText() const override
    {
        return ReadSampleShader("Internal-ErrorShader.shader");
    }
};
} // namespace

TEST(ShadelineGolden, GrammarCasesTokensAndParse)
{
    ClearShaderTags();
    const std::string text = ReadGoldenInput("GrammarCases.shader");
    ASSERT_FALSE(text.empty());
    ShaderErrors errors;
    ExpectMatchesGolden(DumpShadelineTokens(Shadeline::ScanShadelineTokens(text.data(), text.size(), errors)),
                        "GrammarCases.tokens");
    // One error list serves the scan and the parse; it must be empty here for the parse dump to
    // hold the parser's messages alone.
    EXPECT_TRUE(errors.IsEmpty());
    std::unique_ptr<Shadeline::ParserShader> shader = ParseTestShader(text, errors);
    ASSERT_TRUE(shader);
    ExpectMatchesGolden(DumpParserShader(*shader) + DumpShaderErrors(errors), "GrammarCases.parse");
}

// Every shader of the sample bundle parses and builds on the null device.
TEST_F(SampleShaderSetTest, BuildsOnTheNullDevice)
{
    std::vector<Shader*> shaders;
    for (const std::string& file : ListSampleShaders())
    {
        const std::string text = ReadSampleShader(file);
        ASSERT_FALSE(text.empty()) << file;
        ShaderErrors errors;
        std::unique_ptr<Shadeline::ParserShader> parsed = ParseTestShader(text, errors);
        ASSERT_TRUE(parsed) << file << "\n" << DumpShaderErrors(errors);
        // The trial parse supplies the name. Building waits for the second loop, when the whole
        // set exists and the file order no longer matters for references between shaders.
        shaders.push_back(MakeUnparsedShader(text, parsed->name));
    }
    std::string dump;
    for (Shader* shader : shaders)
    {
        shader->ParseIfNeeded();
        EXPECT_TRUE(shader->IsSupported()) << shader->GetName();
        dump += DumpRuntimeShader(*shader, {});
    }
    ExpectMatchesGolden(dump, "SampleShaders.runtime");
}

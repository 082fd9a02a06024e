/*
 * Follows a shader through its life: parsing a text, falling back to the shared error form, being
 * saved and loaded, parsed on demand, reloaded and searched by tag or dependency. The fixture
 * supplies the device, the mapper and the error shader, and destroys what the tests track. Several
 * checks compare form pointers with Shader::GetErrorForm(), because unusable shaders share that
 * one object instead of holding copies.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/ShadelineParser.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"
#include "tests/Shaders/ShadelineTestSupport.h"

#include <gtest/gtest.h>

using ShaderAssetTest = ShadelineRuntimeTest;

TEST_F(ShaderAssetTest, UnusableTextsFallBackToTheErrorForm)
{
    struct Row
    {
        const char* name;
        const char* text;
        // All printed lines that begin with "WARNING: " or "ERROR: ", in order and with their line
        // feeds.
        const char* console;
        // A piece of text that must occur somewhere in the log.
        const char* logged;
    };
    const Row rows[] = {
        {"a syntax error", "Shader \"Broken\" {\nSubShader { Pass { ! } } }",
         "WARNING: Shader Unsupported: 'Broken' - Setting to default shader.\n",
         "Shader 'Broken': Parse error: syntax error (line 2)"},
        {"no sub-shader can run", "Shader \"Unrunnable\" { SubShader { Pass { Blend SrcColor Zero } } }",
         "WARNING: Shader Unsupported: 'Unrunnable' - Pass '' shader state not supported\n"
         "WARNING: Shader Unsupported: 'Unrunnable' - Setting to default shader.\n",
         "Shader 'Unrunnable': No subshaders can run on this graphics card"},
        {"an empty text", "", "WARNING: Shader Unsupported: '' - Setting to default shader.\n",
         "Shader '': Parse error: syntax error (line 1)"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Made anew for each row and before the shader is parsed, so it holds the output of this
        // row alone.
        LogCapture log;
        // MakeShader is not used here, as it discards the result of SetScriptDefault that the next
        // line checks.
        Shader* shader = Track(CreateObjectFromCode<Shader>(MemoryLabel::Shader));
        EXPECT_FALSE(shader->SetScriptDefault(row.text));
        EXPECT_FALSE(shader->IsSupported());
        EXPECT_EQ(shader->GetParsedForm(), Shader::GetErrorForm());
        // The console also shows the logged messages; the printed lines come in this order.
        const std::string console = log.ConsoleText();
        std::string printed;
        // Cuts the console text into lines, keeping each line feed because the expectations
        // contain them. A last line without one is taken up to the end of the text, and start then
        // moves to the end so the loop stops.
        for (size_t start = 0; start < console.size();)
        {
            const size_t end = console.find('\n', start);
            const std::string line =
                console.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
            if (line.rfind("WARNING: ", 0) == 0 || line.rfind("ERROR: ", 0) == 0)
                printed += line;
            start = end == std::string::npos ? console.size() : end + 1;
        }
        EXPECT_EQ(printed, row.console);
        EXPECT_TRUE(log.Contains(row.logged)) << log.ConsoleText();
        // The text is kept as given.
        EXPECT_EQ(shader->GetScript(), row.text);
    }
}

TEST_F(ShaderAssetTest, NameComesFromTheText)
{
    Shader* shader = MakeShader("Shader \"From Text\" { SubShader { Pass { } } }");
    // Gives the object a name that differs from the one in the text, so the checks below can tell
    // which of the two is returned.
    shader->NamedObject::SetName("object name");
    EXPECT_STREQ(shader->GetName(), "From Text");
    EXPECT_EQ(shader->GetPathName(), "From Text");
    EXPECT_TRUE(shader->IsSupported());
}

TEST_F(ShaderAssetTest, QueuedShadersAreDemotedAtTheEndOfTheFrame)
{
    Shader* shader = MakeShader("Shader \"Q\" { SubShader { Pass { } } }");
    Shader::QueueForErrorShader(shader);
    Shader::QueueForErrorShader(shader);
    // Queueing alone changes nothing; the shader stays usable until the queue is released.
    EXPECT_TRUE(shader->IsSupported());
    Shader::ReleaseQueuedParsedShaders();
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_EQ(shader->GetParsedForm(), Shader::GetErrorForm());
    // Queued twice, demoted once; the error form itself stays.
    EXPECT_EQ(m_ErrorShader->GetParsedForm(), Shader::GetErrorForm());
    // Reads through the shared form to show that it is still alive: the error text declares one
    // sub-shader.
    EXPECT_EQ(Shader::GetErrorForm()->GetSubShaderCount(), 1);
}

TEST_F(ShaderAssetTest, BakedFlagIsAlwaysWrittenTrue)
{
    Shader* shader = MakeShader("Shader \"Baked\" { SubShader { Pass { } } }");
    EXPECT_FALSE(shader->IsBaked());
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    // The original's flag is false, yet the copy read from these bytes reports true, so the
    // written value does not come from the flag.
    WriteObjectToMemory(*shader, bytes, 0);
    Shader* copy = Track(CreateObjectFromCode<Shader>(MemoryLabel::Shader));
    ReadObjectFromMemory(*copy, bytes, 0);
    EXPECT_TRUE(copy->IsBaked());
    EXPECT_EQ(copy->GetScript(), shader->GetScript());
    // The name is checked only after this call, which completes loading from the text that was
    // read.
    copy->FinishLoading(kFinishLoadingFromFile);
    EXPECT_STREQ(copy->GetName(), "Baked");
}

TEST_F(ShaderAssetTest, ParsingOnDemandKeepsTheCurrentShaderName)
{
    Shader* lazy = MakeUnparsedShader("Shader \"Lazy\" { SubShader { Pass { } } }", "Lazy");
    EXPECT_TRUE(lazy->NeedsParsing());
    // Stands for another shader whose name is current when the parse on demand begins. That parse
    // handles a shader named "Lazy" and must leave "Somebody" in place afterwards.
    Shadeline::SetCurrentShaderName("Somebody");
    lazy->ParseIfNeeded();
    EXPECT_FALSE(lazy->NeedsParsing());
    EXPECT_STREQ(lazy->GetName(), "Lazy");
    EXPECT_EQ(Shadeline::GetCurrentShaderName(), "Somebody");
}

TEST_F(ShaderAssetTest, ReloadReparsesEveryShader)
{
    Shader* shader = MakeShader("Shader \"Reload\" { SubShader { Pass { } } }");
    // Taken before the reload to compare addresses afterwards. Shaders that have fallen back share
    // this pointer, so replacing the form would leave them with a stale one.
    const Shadeline::ParsedShader* errorForm = Shader::GetErrorForm();
    Shader::ReloadAllShaders();
    EXPECT_TRUE(shader->IsSupported());
    EXPECT_NE(shader->GetParsedForm(), nullptr);
    EXPECT_FALSE(shader->NeedsParsing());
    // The error shader keeps its form.
    EXPECT_EQ(Shader::GetErrorForm(), errorForm);
}

TEST_F(ShaderAssetTest, TagsAndDependenciesByName)
{
    // Made first, so that its name is already in the mapper when the shader that depends on it is
    // parsed and queried.
    Shader* billboard = MakeShader("Shader \"Hidden/Billboard\" { SubShader { Pass { } } }");
    Shader* shader = MakeShader(R"(Shader "Tree" {
Dependency "BillboardShader" = "Hidden/Billboard"
SubShader { Tags { "RenderType" = "Opaque" } Pass { } }
SubShader { Tags { "RenderType" = "Cutout" } Pass { } }
})");
    EXPECT_EQ(shader->GetDependency("BillboardShader"), billboard);
    EXPECT_EQ(shader->GetDependency("Other"), nullptr);
    // The result is a zero-based index: "Cutout" is on the second sub-shader, so it is 1. A value
    // that no sub-shader carries gives -1.
    EXPECT_EQ(shader->FindSubShaderWithTag(ShaderTagFromName("RenderType"), ShaderTagFromName("Cutout")), 1);
    EXPECT_EQ(shader->FindSubShaderWithTag(ShaderTagFromName("RenderType"), ShaderTagFromName("Nothing")),
              -1);
}

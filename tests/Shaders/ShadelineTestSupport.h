#pragma once

// What the Shadeline tests share: a null device as the current device, the error shader made
// from a small text and remembered, a script mapper in its table slot, and cleanup of every
// shader and material a test made (the tests run with leak checks).

#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Shaders/Shader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class GfxDevice;
class Material;
class ScriptMapper;
namespace Shadeline
{
class ParserShader;
}

// A device that makes program objects for "!!GLES" texts (renderer kind of the OpenGL ES 2.0
// device): a text containing "unsupported" gives a program that cannot run, one containing
// "glsl" a program of the GLSL kind (6).
GfxDevice* MakeProgramTestDevice();

// The error shader every fixture installs.
extern const char* const kTestErrorShaderText;

class ShadelineRuntimeTest : public ::testing::Test
{
  protected:
    // The text of the error shader the fixture installs.
    virtual std::string GetErrorShaderText() const { return kTestErrorShaderText; }
    // The current device for the test (made before any shader).
    virtual GfxDevice* CreateTestDevice();
    void SetUp() override;
    void TearDown() override;

    // A shader parsed from the text (SetScriptDefault); registered in the mapper under the
    // name its text declares.
    Shader* MakeShader(const std::string& text);
    // A shader that waits for its first use to parse (as one read by the loading thread).
    Shader* MakeUnparsedShader(const std::string& text, const std::string& registeredName);
    // A material made from code for the shader, destroyed with the fixture.
    Material* MakeMaterial(Shader* shader);
    // Destroyed with the fixture.
    template <class T> T* Track(T* object)
    {
        m_Objects.push_back(object->GetInstanceID());
        return object;
    }
    void RegisterShader(Shader* shader, const std::string& name);

    Shader* m_ErrorShader = nullptr;
    ScriptMapper* m_Mapper = nullptr;

  private:
    std::vector<int32_t> m_Objects; // instance IDs: a test may destroy some itself
};

// The parse result of a text on the null device type, and the messages.
std::unique_ptr<Shadeline::ParserShader> ParseTestShader(const std::string& text, ShaderErrors& errors,
                                                         int deviceType = 4);

// Compares text with a file of Goldens/; with VORNA_UPDATE_GOLDENS=1 in the environment the
// file is rewritten instead (look at the difference before committing it).
void ExpectMatchesGolden(const std::string& actual, const std::string& goldenName);

// The text of a file of the sample bundle's shaders.
std::string ReadSampleShader(const std::string& fileName);
std::vector<std::string> ListSampleShaders();

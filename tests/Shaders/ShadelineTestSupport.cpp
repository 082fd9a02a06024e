/*
 * Builds the surroundings a shader needs in a test and takes them down again in order of
 * dependence. SetUp installs the device, the script mapper and the error shader; the Make methods
 * create objects and note their instance IDs through Track; TearDown destroys whatever is still
 * alive under those IDs before it removes the shared parts. Free functions beside the fixture
 * parse a text directly, compare output with golden files and read sample shaders.
 */
#include "tests/Shaders/ShadelineTestSupport.h"

#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParserShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/ShadelineParser.h"

#include <algorithm>
#include <cstdlib>

// One unlit pass with a fixed colour, no GPU program and no fallback, so it parses without needing
// another shader. That matters because SetUp parses it before any other shader is registered.
const char* const kTestErrorShaderText = R"(Shader "Hidden/TestErrorShader" {
    SubShader { Pass { Lighting Off Color (1, 0, 1, 1) Cull Off } }
    Fallback Off
})";

namespace
{
class ShadelineTestGpuProgram : public GpuProgram
{
  public:
    ShadelineTestGpuProgram(bool supported, int type)
    {
        // The base class keeps the negative flag, so the argument is inverted.
        m_NotSupported = !supported;
        m_ProgramType = type;
    }
    void ReservedProgramHook(int) override {}
};

class ShadelineProgramTestDevice : public GfxDeviceNull
{
  public:
    ShadelineProgramTestDevice() { m_Renderer = kGfxRendererOpenGLES20; }
    GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output) override
    {
        // rfind with position 0 can match only at the start, which makes this a prefix test. Any
        // other text is left to the null device.
        if (source.rfind("!!GLES", 0) != 0)
            return GfxDeviceNull::CreateGpuProgram(source, output);
        // Both words are searched for in the whole text, comments included, and independently of
        // each other: "!!GLES glsl unsupported" gives a program of type 6 that is marked as not
        // supported.
        const bool glsl = source.find("glsl") != std::string::npos;
        return new ShadelineTestGpuProgram(source.find("unsupported") == std::string::npos, glsl ? 6 : 1);
    }
};

class TestBuiltinShaderProvider : public IBuiltinShaderProvider
{
  public:
    // Not owned. SetUp points it at the fixture's error shader and TearDown clears it.
    Shader* shader = nullptr;
    Shader* FindBuiltinShader(const char* name) override
    {
        // Answers for a single name and gives null for others. The name is turned into a
        // std::string, so it must not be null.
        return std::string(name) == "Internal-ErrorShader.shader" ? shader : nullptr;
    }
};

// Its address is handed to InstallBuiltinShaderProvider and stays in use after SetUp returns, so
// it needs static lifetime. All fixtures share it, one test at a time.
TestBuiltinShaderProvider s_TestBuiltinShaderProvider;
} // namespace

GfxDevice* MakeProgramTestDevice()
{
    return new ShadelineProgramTestDevice();
}

GfxDevice* ShadelineRuntimeTest::CreateTestDevice()
{
    return new GfxDeviceNull();
}

void ShadelineRuntimeTest::SetUp()
{
    // CreateTestDevice is virtual and is called from SetUp, not from a constructor, so the version
    // of a derived fixture is the one that runs.
    SetGfxDevice(CreateTestDevice());
    m_Mapper = CreateObjectFromCode<ScriptMapper>(MemoryLabel::BaseObject);
    SetManagerInTable(kScriptMapperSlot, m_Mapper);
    m_ErrorShader = CreateObjectFromCode<Shader>(MemoryLabel::Shader);
    m_ErrorShader->SetScriptDefault(GetErrorShaderText());
    // Filled in before the provider is installed, so a lookup through the provider cannot find an
    // empty pointer.
    s_TestBuiltinShaderProvider.shader = m_ErrorShader;
    InstallBuiltinShaderProvider(&s_TestBuiltinShaderProvider);
    // Besides checking the setup, this makes the lookup happen now, while the provider is known to
    // be in place. When it fails, the test body is skipped but TearDown still runs.
    ASSERT_EQ(Shader::GetErrorShader(), m_ErrorShader);
}

// Works from instance IDs because a test may have destroyed some objects itself; those look up as
// null and are passed over. The second round relies on this as well, since it meets the IDs of the
// materials deleted in the first.
void ShadelineRuntimeTest::TearDown()
{
    // Materials first, then the shaders that share the error form, then the error shader, which
    // owns the form again once it is forgotten.
    for (bool materials : {true, false})
        for (int32_t id : m_Objects)
            if (Object* object = Object::IDToPointer(id))
                if (object->IsDerivedFrom(Material::kClassID) == materials)
                    DeleteObjectAndUnpersist(object);
    m_Objects.clear();
    // Done while the error shader still exists, because demoting a queued shader gives it the
    // error form.
    Shader::ReleaseQueuedParsedShaders();
    ForgetErrorShader();
    DeleteObjectAndUnpersist(m_ErrorShader);
    InstallBuiltinShaderProvider(nullptr);
    s_TestBuiltinShaderProvider.shader = nullptr;
    // The slot is cleared before the mapper is deleted, so the table does not keep a pointer to a
    // dead object.
    SetManagerInTable(kScriptMapperSlot, nullptr);
    DeleteObjectAndUnpersist(m_Mapper);
    // The device goes last, after the objects that were made while it was current.
    SetGfxDevice(nullptr);
}

Shader* ShadelineRuntimeTest::MakeShader(const std::string& text)
{
    Shader* shader = Track(CreateObjectFromCode<Shader>(MemoryLabel::Shader));
    ShaderErrors errors;
    // The text is parsed once here just to learn its name, and a second time by SetScriptDefault,
    // so the shader is already registered when its real parse begins. A text that gives no result
    // is left unregistered, but the shader still receives it and is returned. Messages of this
    // first parse are dropped.
    if (std::unique_ptr<Shadeline::ParserShader> parsed = ParseTestShader(text, errors))
        RegisterShader(shader, parsed->name);
    shader->SetScriptDefault(text);
    return shader;
}

Shader* ShadelineRuntimeTest::MakeUnparsedShader(const std::string& text, const std::string& registeredName)
{
    Shader* shader = Track(CreateObjectFromCode<Shader>(MemoryLabel::Shader));
    // SetText and ThreadAwake leave the parse pending, unlike SetScriptDefault. As nothing is
    // parsed here, the caller has to supply the name.
    shader->SetText(text);
    shader->ThreadAwake();
    RegisterShader(shader, registeredName);
    return shader;
}

Material* ShadelineRuntimeTest::MakeMaterial(Shader* shader)
{
    return Track(Material::CreateMaterial(shader, 0));
}

void ShadelineRuntimeTest::RegisterShader(Shader* shader, const std::string& name)
{
    m_Mapper->GetShaders().GetObjectToName()[PPtr<Shader>(shader)] = name;
    // The name index is derived from the map changed above, so it has to be rebuilt after each
    // change or a search by name would work on old entries.
    m_Mapper->GetShaders().RebuildNameIndex();
}

std::unique_ptr<Shadeline::ParserShader> ParseTestShader(const std::string& text, ShaderErrors& errors,
                                                         int deviceType)
{
    return std::unique_ptr<Shadeline::ParserShader>(
        Shadeline::ParseShaderSource(text.data(), text.size(), deviceType, errors));
}

void ExpectMatchesGolden(const std::string& actual, const std::string& goldenName)
{
    const std::string path = JoinPaths(JoinPaths(VORNA_SHADERS_TEST_DIR, "Goldens"), goldenName);
    const char* update = std::getenv("VORNA_UPDATE_GOLDENS");
    // getenv gives null for an unset variable, so that is tested before a string is built from it.
    // Only the exact value "1" switches to rewriting.
    if (update && std::string(update) == "1")
    {
        // A rewriting run returns without comparing, so it passes whenever the file can be
        // written. The ASSERTs leave only this function; the calling test carries on after a
        // failure.
        ASSERT_TRUE(WriteBufferToFile(actual.data(), actual.size(), path)) << path;
        return;
    }
    std::string expected;
    ASSERT_TRUE(ReadFileToString(path, expected)) << "missing golden " << path;
    EXPECT_EQ(actual, expected) << "differs from " << path;
}

std::string ReadSampleShader(const std::string& fileName)
{
    std::string text;
    ReadFileToString(JoinPaths(VORNA_SAMPLE_SHADER_DIR, fileName), text);
    return text;
}

std::vector<std::string> ListSampleShaders()
{
    // A list kept by hand: a sample shader added to the directory is not covered until it is named
    // here.
    return {"Internal-ErrorShader.shader",
            "VertexLit.shader",
            "Diffuse.shader",
            "Unlit-Texture.shader",
            "Particle-AlphaBlended.shader",
            "Internal-BlitCopy.shader",
            "Internal-Halo.shader",
            "Internal-Flare.shader"};
}

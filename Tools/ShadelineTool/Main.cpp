// vorna-shadeline: what the engine makes of Shadeline shader texts, on the null device.
//
//   vorna-shadeline [--error <file>] [--keywords <A,B,...>] <file>...   parse result and runtime shader
//   vorna-shadeline --tokens <file>                                     the token stream
//   vorna-shadeline --parse <file>                                      the parse result only
//
// Every file is a shader; they find each other by name for fallbacks, dependencies and
// use-passes. --error names the error shader's text. Messages of the parse and the build follow
// each shader. Exit status 1 when a file cannot be read or a shader text is unusable.

#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Shaders/ParserShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/ShadelineParser.h"
#include "Runtime/Shaders/ShadelineRuntime.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/ShadelineTool/Dump/ShadelineDump.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Returns the exit status for a wrong command line, so that main can print the usage and leave in
// one statement.
int ShadelineToolUsage()
{
    std::fprintf(stderr, "usage: vorna-shadeline [--error <file>] [--keywords <A,B,...>] <file>...\n"
                         "       vorna-shadeline --tokens <file>\n"
                         "       vorna-shadeline --parse <file>\n");
    return 1;
}

// Reports the failure itself, so callers only have to return status 1.
bool ReadShaderFile(const std::string& path, std::string& text)
{
    if (ReadFileToString(path, text))
        return true;
    std::fprintf(stderr, "vorna-shadeline: cannot read %s\n", path.c_str());
    return false;
}

// Empty pieces are dropped: A,,B gives A and B, and an empty text gives no keywords. Spaces are
// kept as part of a name.
std::vector<std::string> SplitKeywordList(const std::string& text)
{
    std::vector<std::string> keywords;
    size_t start = 0;
    // After a trailing comma start equals the size, where substr is still valid and gives an empty
    // piece. For "A," the second round starts at 2, adds nothing and leaves the loop.
    while (start <= text.size())
    {
        const size_t comma = text.find(',', start);
        const std::string keyword =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!keyword.empty())
            keywords.push_back(keyword);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return keywords;
}

// Answers every request with the same shader, whatever the name. It stays null unless --error was
// given.
class ShadelineToolShaderProvider : public IBuiltinShaderProvider
{
  public:
    Shader* errorShader = nullptr;
    Shader* FindBuiltinShader(const char*) override { return errorShader; }
};

// A shader made as the loading path makes it: text stored, parsed on first use.
Shader* MakeUnparsedShader(const std::string& text)
{
    Shader* shader = CreateObjectFromCode<Shader>(MemoryLabel::Shader);
    shader->SetText(text);
    shader->ThreadAwake();
    return shader;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    // The engine is brought up in this order before the first object is made further down. The
    // null device stands in for a real one, so shaders are built without a graphics system.
    AttachCurrentThreadToMemoryManager();
    RunRegisteredInitializers();
    CallNativeClassRegistrars();
    InitializeClassRegistry();
    CallClassInitCallbacks();
    SetGfxDevice(new GfxDeviceNull());
    Shadeline::InitializeShadeline();

    // The two short modes need exactly one file. With any other count the arguments fall through
    // to the loop below, which refuses the option and prints the usage.
    if (args.size() == 2 && (args[0] == "--tokens" || args[0] == "--parse"))
    {
        std::string text;
        if (!ReadShaderFile(args[1], text))
            return 1;
        ShaderErrors errors;
        if (args[0] == "--tokens")
        {
            std::printf("%s",
                        DumpShadelineTokens(Shadeline::ScanShadelineTokens(text.data(), text.size(), errors))
                            .c_str());
            // Errors follow the tokens on standard output, so whatever the scanner returned is
            // shown even when it complained.
            std::printf("%s", DumpShaderErrors(errors).c_str());
            return errors.HasErrors() ? 1 : 0;
        }
        std::unique_ptr<Shadeline::ParserShader> parsed(
            Shadeline::ParseShaderSource(text.data(), text.size(), kGfxRendererNull, errors));
        if (parsed)
            std::printf("%s", DumpParserShader(*parsed).c_str());
        std::printf("%s", DumpShaderErrors(errors).c_str());
        // Stricter than the full mode: here an error fails the run even if a parse result came
        // back.
        return parsed && !errors.HasErrors() ? 0 : 1;
    }

    std::vector<std::string> files;
    std::string errorFile;
    std::vector<std::string> keywords;
    for (size_t i = 0; i < args.size(); ++i)
    {
        // An option given last has no value, fails this test and ends in the usage branch, as its
        // text begins with two dashes. A repeated option replaces the earlier value.
        if (args[i] == "--error" && i + 1 < args.size())
            errorFile = args[++i];
        else if (args[i] == "--keywords" && i + 1 < args.size())
            keywords = SplitKeywordList(args[++i]);
        else if (args[i].rfind("--", 0) == 0)
            return ShadelineToolUsage();
        else
            files.push_back(args[i]);
    }
    if (files.empty())
        return ShadelineToolUsage();

    // Installed by address, so it has to outlive the building of every shader; as a local of main
    // it does.
    ShadelineToolShaderProvider provider;
    InstallBuiltinShaderProvider(&provider);
    ScriptMapper* mapper = CreateObjectFromCode<ScriptMapper>(MemoryLabel::BaseObject);
    SetManagerInTable(kScriptMapperSlot, mapper);
    if (!errorFile.empty())
    {
        std::string text;
        if (!ReadShaderFile(errorFile, text))
            return 1;
        // The provider must hold the shader before GetErrorShader is called below; that call's
        // result is not used here.
        provider.errorShader = CreateObjectFromCode<Shader>(MemoryLabel::Shader);
        provider.errorShader->SetScriptDefault(text);
        Shader::GetErrorShader();
    }

    // Every shader is registered under the name its text declares before any is built.
    std::vector<std::string> texts(files.size());
    std::vector<Shader*> shaders;
    for (size_t i = 0; i < files.size(); ++i)
    {
        if (!ReadShaderFile(files[i], texts[i]))
            return 1;
        // This first parse serves only to learn the declared name. Its messages are dropped,
        // because the second loop parses the text again and prints them under the file's heading.
        ShaderErrors errors;
        std::unique_ptr<Shadeline::ParserShader> parsed(
            Shadeline::ParseShaderSource(texts[i].data(), texts[i].size(), kGfxRendererNull, errors));
        Shader* shader = MakeUnparsedShader(texts[i]);
        // Added even when the parse failed, which keeps files, texts and shaders aligned by index.
        // Such a shader gets no name in the mapper.
        shaders.push_back(shader);
        if (parsed)
            mapper->GetShaders().GetObjectToName()[PPtr<Shader>(shader)] = parsed->name;
    }
    // The loop wrote straight into the object-to-name map, so the index by name is rebuilt once
    // all entries are in and before any shader is built.
    mapper->GetShaders().RebuildNameIndex();

    int status = 0;
    for (size_t i = 0; i < files.size(); ++i)
    {
        std::printf("== %s\n", files[i].c_str());
        ShaderErrors errors;
        std::unique_ptr<Shadeline::ParserShader> parsed(
            Shadeline::ParseShaderSource(texts[i].data(), texts[i].size(), kGfxRendererNull, errors));
        if (parsed)
            std::printf("%s", DumpParserShader(*parsed).c_str());
        std::printf("%s", DumpShaderErrors(errors).c_str());
        // The deferred parse runs only now, when the names of the other shaders can be found.
        shaders[i]->ParseIfNeeded();
        std::printf("%s", DumpRuntimeShader(*shaders[i], keywords).c_str());
        // Messages alone do not fail the run; a missing parse result or an unsupported shader
        // does, and the remaining files are still dumped.
        if (!parsed || !shaders[i]->IsSupported())
            status = 1;
    }
    return status;
}

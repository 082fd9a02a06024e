/*
 * Builds a ParsedShader from shader text, from the outside in: ParseShaderText parses,
 * BuildParsedShader makes the shader, and sub-shaders, passes, programs and sub-programs are built
 * below it. One ShaderBuildContext goes down by reference, so the levels that need them share the
 * dependency lookup and the error list. Property IDs travel the other way: sub-programs and render
 * state record them in a per-pass usage object, which BuildPass copies into the pass at the end.
 * Support is settled on the way up, since an unsupported GPU program loses to supported variants
 * with the same keywords and unusable sub-shaders are removed last, after the fallback's have been
 * appended.
 */
#include "Runtime/Shaders/RuntimeShaderBuilder.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/GfxDevice/SubProgram.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/IShaderDependencies.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/ParserProgram.h"
#include "Runtime/Shaders/ParserShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassStateConversion.h"
#include "Runtime/Shaders/PassStateRecord.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShadelineParser.h"
#include "Runtime/Shaders/SubShader.h"

#include <map>
#include <memory>

namespace Shadeline
{
namespace
{
// What one build needs besides the parse result.
struct ShaderBuildContext
{
    IShaderDependencies& dependencies;
    ShaderErrors& errors;
    // Decides which program sources are usable; the capability limits come from
    // GetDeviceCapabilities instead.
    int deviceType;
    // Only handed on to Pass::SetProgram; may be null.
    Shader* shader;
};

// Copies in two steps: sources that feed a target, then sources that are in the mask but feed
// none, which are bound to target 0. With sources 0 and 3 in the mask and target 1 fed by source
// 0, the first loop binds 0 to 1 and the second binds 3 to 0.
void CopyParserChannelBindings(const ParserChannelBindings& from, VertexChannelBindings& to)
{
    for (int target = 1; target < ParserChannelBindings::kTargetCount; ++target)
        if (from.targetMask & (1u << target))
            to.Bind(from.sources[target], target);
    // Needs the first loop finished: the source mask of the destination tells which sources
    // already have a target.
    for (int source = 0; source < 32; ++source)
        if ((from.sourceMask & (1u << source)) && !(to.GetSourceMask() & (1u << source)))
            to.Bind(source, 0);
    // Comes after the last Bind, so that the mapping is worked out from the complete set.
    to.RecomputeDirectMapping();
}

// The caller owns the result. Every parameter added here also gets the pass's usage object,
// through which BuildPass learns the property IDs.
SubProgram* BuildSubProgram(const ParserSubProgram& parsed, ShaderErrors& errors,
                            GpuProgramPropertyUsage& usage)
{
    SubProgram* subProgram = new SubProgram(parsed.programText, errors);
    VertexChannelBindings& bindings = subProgram->GetChannelBindings();
    // Bindings that exist once the program text has been taken in win; the parser's are used only
    // when there are none. If those give no target either, the vertex position is bound so that
    // the sub-program never stays without a target.
    if (bindings.GetTargetMask() == 0)
    {
        CopyParserChannelBindings(parsed.channelBindings, bindings);
        if (bindings.GetTargetMask() == 0)
            bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    }
    GpuProgramParamSet& params = subProgram->GetParams(0);
    // Index -1 marks parameters outside any constant buffer; those of a buffer get the index from
    // AddConstantBuffer below.
    for (const ParserValueParam& param : parsed.valueParams)
        params.AddVectorParam(param.index, param.type, param.componentCount, param.name.c_str(), -1, &usage);
    for (const ParserMatrixParam& param : parsed.matrixParams)
        params.AddMatrixParam(param.index, param.name.c_str(), param.rowCount, 4, -1, &usage);
    GfxDevice* device = PeekGfxDevice();
    for (const ParserConstantBuffer& buffer : parsed.constantBuffers)
    {
        const int nameID = FastPropertyName::GetID(buffer.name.c_str());
        // Rounds up to a multiple of 16 bytes: 20 becomes 35 and, with the low four bits cleared,
        // 32, while 16 stays 16. Zero and negative sizes become 0. The sum is done in 64 bits so
        // that adding 15 cannot overflow an int.
        const int size = buffer.size <= 0 ? 0 : (int)(((int64_t)buffer.size + 15) & ~int64_t(15));
        // Buffers and bindings are matched by name and the first match counts; -1 remains when no
        // binding names the buffer.
        int bindPoint = -1;
        for (const ParserBufferBinding& binding : parsed.constantBufferBindings)
            if (binding.name == buffer.name)
            {
                bindPoint = binding.index;
                break;
            }
        // Without a device the registration is skipped, but the buffer is still described in the
        // parameters.
        if (device)
            device->RegisterConstantBuffer(nameID, size);
        const int index = params.AddConstantBuffer(nameID, size);
        params.SetConstantBufferBindIndex(index, bindPoint);
        for (const ParserValueParam& param : buffer.valueParams)
            params.AddVectorParam(param.index, param.type, param.componentCount, param.name.c_str(), index,
                                  &usage);
        for (const ParserMatrixParam& param : buffer.matrixParams)
            params.AddMatrixParam(param.index, param.name.c_str(), param.rowCount, 4, index, &usage);
    }
    params.Finalize();
    for (const ParserTextureParam& param : parsed.textureParams)
        params.AddTextureParam(param.unit, param.samplerIndex, param.name.c_str(), param.dimension, &usage);
    // Must follow the texture parameters, which it counts. With a limit of 16 units, 16 textures
    // pass and 17 mark the program unsupported; BuildProgram then sorts the sub-program by that
    // mark.
    if (GpuProgram* program = subProgram->GetGpuProgram())
        if ((int)params.GetTextureParams().size() > GetDeviceCapabilities().maxTextureImageUnits)
            program->SetNotSupported();
    for (const ParserBufferBinding& param : parsed.bufferBindings)
        params.AddBufferParam(param.index, param.name.c_str(), &usage);
    return subProgram;
}

// Variants with the same keyword mask compete: if at least one is supported, only the supported
// ones are kept, otherwise all the unsupported ones are. Of three variants with one mask and one
// supported, the program gets one and two are deleted. The caller receives a reference to release.
Program* BuildProgram(const ParserProgram& parsed, int type, int gpuProgramID, ShaderBuildContext& build,
                      GpuProgramPropertyUsage& usage)
{
    static const int s_ShadowsNativeKeyword = ShaderKeywordFromName("SHADOWS_NATIVE");
    struct KeywordGroup
    {
        uint64_t keywords;
        std::vector<SubProgram*> supported;
        std::vector<SubProgram*> unsupported;
    };
    std::vector<KeywordGroup> groups; // in order of first appearance
    std::map<uint64_t, size_t> groupIndex;
    // The null renderer counts as having shadow samplers, so SHADOWS_NATIVE variants are not
    // skipped there.
    const bool shadowSamplers =
        build.deviceType == kGfxRendererNull || GetDeviceCapabilities().hasShadowSamplers;
    for (const ParserSubProgram* sub : parsed.subPrograms)
    {
        const uint64_t keywords = sub->GetKeywordMask();
        // An existing mask keeps its old index, since emplace does not overwrite. Indices are
        // stored because growing the vector would invalidate pointers to its groups.
        auto inserted = groupIndex.emplace(keywords, groups.size());
        if (inserted.second)
            groups.push_back(KeywordGroup{keywords, {}, {}});
        const bool nativeShadows = ShaderKeywordSet(keywords).IsEnabled(s_ShadowsNativeKeyword);
        // The group already exists at this point, so a mask whose variants are all skipped leaves
        // an empty group; it adds 0 to the count and no sub-program.
        if ((nativeShadows && !shadowSamplers) ||
            !IsGpuProgramSourceUsable(sub->programText, build.deviceType))
            continue;
        SubProgram* built = BuildSubProgram(*sub, build.errors, usage);
        KeywordGroup& group = groups[inserted.first->second];
        const GpuProgram* gpuProgram = built->GetGpuProgram();
        (gpuProgram && gpuProgram->IsSupported() ? group.supported : group.unsupported).push_back(built);
    }
    // Has to use the same choice as the loop below, so that the size given to Program equals the
    // number of sub-programs added.
    size_t count = 0;
    for (const KeywordGroup& group : groups)
        count += group.supported.empty() ? group.unsupported.size() : group.supported.size();
    Program* program = new Program((int)count, type);
    program->SetGpuProgramID(gpuProgramID);
    for (KeywordGroup& group : groups)
    {
        std::vector<SubProgram*>& chosen = group.supported.empty() ? group.unsupported : group.supported;
        // When nothing is supported this is the empty supported list, so nothing is deleted;
        // sub-programs in the chosen list now belong to the program.
        std::vector<SubProgram*>& dropped = group.supported.empty() ? group.supported : group.unsupported;
        for (SubProgram* subProgram : chosen)
            program->AddSubProgram(subProgram, ShaderKeywordSet(group.keywords));
        for (SubProgram* subProgram : dropped)
            delete subProgram;
    }
    return program;
}

// The usage object is new for each pass, while subShaderProperties is shared by all normal passes
// of the sub-shader and keeps growing from one to the next.
Pass* BuildPass(const ParserPass& parsed, ShaderBuildContext& build, std::vector<int>& subShaderProperties)
{
    Pass* pass = new Pass(kPassNormal);
    GpuProgramPropertyUsage usage;
    ConvertPassState(parsed.state, subShaderProperties, usage, pass->GetState());
    CopyParserChannelBindings(parsed.state.channelBindings, pass->GetChannelBindings());
    pass->GetTags() = parsed.state.tags;
    pass->SetName(parsed.name);
    for (int type = 0; type < kShaderTypeCount; ++type)
    {
        if (!parsed.programs[type])
            continue;
        Program* program =
            BuildProgram(*parsed.programs[type], type, parsed.state.gpuProgramID, build, usage);
        pass->AddUsedChannels(Pass::SetProgram(pass->GetState(), type, program, build.shader));
        // Gives up the reference held since BuildProgram. It must come after SetProgram, which
        // still needs the program alive.
        program->Release();
    }
    dynamic_array<TextureStage>& stages = pass->GetTextureStageArray();
    stages.reserve(parsed.textureStages.size());
    for (const ParserTextureStage& parsedStage : parsed.textureStages)
    {
        TextureStage stage;
        stage.textureProperty = parsedStage.textureProperty;
        RegisterStateProperty(subShaderProperties, usage, stage.textureProperty, 80);
        stage.matrixProperty = parsedStage.matrixProperty;
        RegisterStateProperty(subShaderProperties, usage, stage.matrixProperty, 64);
        stage.colorCombiner = parsedStage.colorCombiner;
        stage.alphaCombiner = parsedStage.alphaCombiner;
        stage.constantColor = VectorParam(0.0f, 0.0f, 0.0f, 0.0f);
        // Without the flag the colour stays zero, hasConstantColor is left alone and no property
        // is registered for it.
        if (parsedStage.constantColorFlag)
        {
            stage.constantColor = CopyVectorParam(parsedStage.constantColor);
            RegisterVectorParam(subShaderProperties, usage, stage.constantColor);
            stage.hasConstantColor = true;
        }
        stages.push_back(stage);
    }
    // Has to stay last: the render state, the programs and the texture stages above all add IDs to
    // usage, and later additions would be missing from the pass.
    pass->GetStateProperties().assign(usage.propertyIDs.begin(), usage.propertyIDs.end());
    return pass;
}

// With an empty texture name the pass keeps the name it was constructed with.
Pass* BuildGrabPass(const ParserGrabPass& parsed)
{
    Pass* pass = new Pass(kPassGrab);
    pass->SetName(parsed.name);
    pass->GetTags() = parsed.tags;
    if (!parsed.textureName.empty())
        pass->SetGrabTextureName(FastPropertyName::GetID(parsed.textureName.c_str()));
    return pass;
}

// False when the use-pass took no pass over.
bool AddUsePasses(const std::string& text, SubShader& subShader, ShaderBuildContext& build)
{
    // The last slash separates the parts because shader names contain slashes themselves:
    // "Reflective/Specular/BASE" gives "Reflective/Specular" and "BASE". A slash at position 0
    // leaves no shader name and is an error like a missing one.
    const size_t slash = text.rfind('/');
    if (slash == std::string::npos || slash == 0)
    {
        build.errors.AddError("UsePass: unable to separate shader/passname part in '" + text + "'", -1, false,
                              false);
        return false;
    }
    std::string shaderName = text.substr(0, slash);
    if (shaderName.size() > 255)
        shaderName.resize(255);
    const std::string passName = text.substr(slash + 1);
    const ParsedShader* form = nullptr;
    // The result is not needed: a shader that is not found and one without a parsed form both
    // leave form null and fail the use-pass.
    build.dependencies.Find(shaderName, form);
    if (!form)
        return false;
    std::vector<Pass*> passes;
    // Matches are collected from every sub-shader of the other shader, so one use-pass can add
    // several passes. They are that shader's own Pass objects, not newly built ones.
    for (int i = 0; i < form->GetSubShaderCount(); ++i)
        form->GetSubShader(i)->FindPassesByName(passName, passes);
    for (Pass* pass : passes)
        subShader.AddPass(pass);
    return !passes.empty();
}

SubShader* BuildSubShader(const ParserSubShader& parsed, ShaderBuildContext& build)
{
    SubShader* subShader = new SubShader();
    std::vector<int> subShaderProperties;
    for (const ParserBasePass* parsedPass : parsed.passes)
    {
        switch (parsedPass->kind)
        {
        case kParserPassNormal:
            subShader->AddPass(
                BuildPass(*static_cast<const ParserPass*>(parsedPass), build, subShaderProperties));
            break;
        case kParserPassGrab:
            subShader->AddPass(BuildGrabPass(*static_cast<const ParserGrabPass*>(parsedPass)));
            break;
        case kParserPassUse:
            // One use-pass that brings in nothing discards the whole sub-shader, including passes
            // added before it. BuildParsedShader skips the null and goes on with the next one.
            if (!AddUsePasses(parsedPass->name, *subShader, build))
            {
                delete subShader;
                return nullptr;
            }
            break;
        default:
            break;
        }
    }
    subShader->GetTags() = parsed.tags;
    subShader->SetLOD(parsed.lod);
    return subShader;
}

// Colours are stored as vectors and also entered in the colour set, ranges as plain floats from
// the first value. When a name is declared twice with the same kind, the later value overwrites
// the earlier.
PropertySheet* BuildDefaultSheet(const ParserShader& parsed)
{
    PropertySheet* sheet = new PropertySheet();
    for (const ParserProperty& property : parsed.properties)
    {
        const int id = FastPropertyName::GetID(property.name.c_str());
        const Vector4f vector(property.values[0], property.values[1], property.values[2], property.values[3]);
        switch (property.kind)
        {
        case kPropertyColor:
            sheet->AddColorProperty(id);
            sheet->SetVector(id, vector);
            break;
        case kPropertyVector:
            sheet->SetVector(id, vector);
            break;
        case kPropertyFloat:
        case kPropertyRange:
            sheet->SetFloat(id, property.values[0]);
            break;
        case kPropertyTexture:
            sheet->SetTexEnvFromOptions(id, property.textureOptions);
            break;
        default:
            break;
        }
    }
    return sheet;
}

// The fallback's sub-shaders after the built ones.
void AppendFallbackSubShaders(ParsedShader& shader, ShaderBuildContext& build)
{
    const std::string& name = shader.GetFallbackName();
    if (name.empty())
        return;
    const ParsedShader* fallback = nullptr;
    // Only an unknown name is reported. A shader that is found but has no parsed form appends
    // nothing, without a message.
    if (!build.dependencies.Find(name, fallback))
    {
        PrintConsole("Shader '%s': fallback shader '%s' not found\n", GetCurrentShaderName().c_str(),
                     name.c_str());
        return;
    }
    if (fallback)
        shader.AppendFallbackSubShaders(*fallback);
}

// Only prints, and the build goes on. The lookup has an effect of its own, though:
// ShaderDependencyLookup records found shaders in its list when not baked.
void ReportMissingDependencies(const ParsedShader& shader, ShaderBuildContext& build)
{
    for (const auto& dependency : shader.GetDependencies())
    {
        const ParsedShader* form = nullptr;
        if (!build.dependencies.Find(dependency.second, form))
            PrintConsole("Shader '%s': dependency '%s' shader '%s' not found\n",
                         GetCurrentShaderName().c_str(), dependency.first.c_str(), dependency.second.c_str());
    }
}

ParsedShader* BuildParsedShader(const ParserShader& parsed, ShaderBuildContext& build)
{
    // Must precede the first Find, which use-passes can trigger, because an unbaked lookup empties
    // its list here.
    build.dependencies.BeginBuild();
    ParsedShader* shader = new ParsedShader();
    shader->SetName(parsed.name);
    // The test for an empty fallback comes first, so that a nameless shader without a fallback is
    // not reported as falling back to itself. A refused fallback is never set, and the build
    // continues without it.
    if (parsed.fallback.empty() || parsed.fallback != parsed.name)
        shader->SetFallbackName(parsed.fallback);
    else
        build.errors.AddError(
            FormatString("can't fallback to the same shader name '%s'", parsed.name.c_str()), 0, true, false);
    shader->SetCustomEditorName(parsed.customEditor);
    shader->GetDependencies() = parsed.dependencies;
    shader->SetDefaultSheet(BuildDefaultSheet(parsed));
    for (const ParserSubShader* parsedSubShader : parsed.subShaders)
        if (SubShader* subShader = BuildSubShader(*parsedSubShader, build))
            shader->AddSubShader(subShader);
    AppendFallbackSubShaders(*shader, build);
    ReportMissingDependencies(*shader, build);
    // Runs after the fallback was appended, so the fallback's sub-shaders are checked too and can
    // be all that remains.
    shader->RemoveUnusableSubShaders();
    return shader;
}
} // namespace

ParsedShader* ParseShaderText(const char* text, size_t length, IShaderDependencies& dependencies,
                              ParserShader** parseResult, ShaderErrors& errors, int deviceType,
                              Shader* shader)
{
    errors.ClearUnretained();
    ParserShader* parsed = ParseShaderSource(text, length, deviceType, errors);
    // Frees the parse result on every return path, but only when the caller did not ask for it. A
    // caller that did gets it before the error check, and so also when the build is refused.
    std::unique_ptr<ParserShader> owned;
    if (parseResult)
        *parseResult = parsed;
    else
        owned.reset(parsed);
    if (!parsed || errors.HasErrors())
        return nullptr;
    ShaderBuildContext build{dependencies, errors, deviceType, shader};
    ParsedShader* built = BuildParsedShader(*parsed, build);
    // Counted after the unusable ones were removed, so 0 means that neither the shader nor its
    // fallback has one that can run.
    if (built->GetSubShaderCount() > 0)
        return built;
    if (!parsed->fallbackOff)
        errors.AddError("No subshaders can run on this graphics card", -1, true, false);
    delete built;
    return nullptr;
}
} // namespace Shadeline

/*
 * Turns tokens, error lists, parse results and built shaders into indented plain text. The small
 * helpers return a fragment for one value, while the larger ones append whole lines to the string
 * their caller passes in, so nested data comes out in the order it is walked. A value that may be
 * a literal or a property reference goes through the same few helpers, which put a property's name
 * in brackets to tell it from a number. No state is kept between calls. The runtime dump stops
 * early when the shader has no parsed form, so the tool has the shader parsed first.
 */
#include "Tools/ShadelineTool/Dump/ShadelineDump.h"

#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/GfxDevice/SubProgram.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/ParserProgram.h"
#include "Runtime/Shaders/ParserShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/ShadelineParser.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"

namespace
{
// Indexed by a property's kind, 0 to 4, so the order must match the kind constants;
// DumpParserShader checks the range before it looks up a name.
const char* const kDumpPropertyKinds[] = {"color", "vector", "float", "range", "texture"};
// Indexed by shader type. The loops that use it start at 1, so the first entry only holds the
// place of type 0, and a new shader type needs a name here or the lookup runs past the end.
const char* const kDumpProgramTypes[] = {"-", "vp", "fp", "gp", "hp", "dp"};

std::string DumpNumber(float value)
{
    // %g keeps six significant digits and drops trailing zeros, so a state held as a float prints
    // like an integer: 4.0f gives 4, 0.5f gives 0.5 and 1234567.0f gives 1.23457e+06.
    return FormatString("%g", (double)value);
}

std::string DumpPropertyName(int id)
{
    // An ID of -1 means that no property is set and prints as a dash. The brackets keep a property
    // name distinct from a literal in the same position.
    return id == -1 ? std::string("-") : "[" + std::string(FastPropertyName::GetName(id)) + "]";
}

// Either the number written in the shader or the bracketed name of the property that supplies it,
// never both.
std::string DumpFloatParam(const Shadeline::FloatParam& param)
{
    return param.IsLiteral() ? DumpNumber(param.value) : DumpPropertyName(param.propertyID);
}

std::string DumpVectorParam(const Shadeline::VectorParam& param)
{
    // A property that supplies the whole vector takes precedence, and the components are then not
    // printed.
    if (param.vectorPropertyID != -1)
        return DumpPropertyName(param.vectorPropertyID);
    // Each component is a parameter of its own, so literals and properties can mix: three literals
    // and a property in the last place print as (1, 0.5, 0, [name]).
    std::string text = "(";
    for (int i = 0; i < 4; ++i)
        text += (i ? ", " : "") + DumpFloatParam(param.components[i]);
    return text + ")";
}

// Pairs appear in the map's own iteration order, as nothing is sorted here. An empty map prints as
// {}.
std::string DumpTags(const ShaderTagMap& tags)
{
    std::string text = "{";
    bool first = true;
    for (const auto& [tag, value] : tags)
    {
        text += FormatString("%s%s=%s", first ? "" : " ", ShaderTagToName(tag), ShaderTagToName(value));
        first = false;
    }
    return text + "}";
}

// Bit i of the mask stands for keyword number i, so names come out in ascending number whatever
// order they were enabled in. A mask of 0x5 lists keywords 0 and 2, and a mask of 0 gives {}.
std::string DumpKeywordMask(uint64_t mask)
{
    std::string text = "{";
    bool first = true;
    // The one is widened to 64 bits before the shift, since shifting a plain int by 32 or more is
    // undefined. For the same reason kMaxShaderKeywords must not exceed 64.
    for (int i = 0; i < kMaxShaderKeywords; ++i)
        if (mask & (uint64_t(1) << i))
        {
            // A set bit whose number has no name still shows, as a question mark, so that the
            // count of keywords in the output stays true to the mask.
            const char* name = GetShaderKeywordName(i);
            text += (first ? "" : " ") + std::string(name ? name : "?");
            first = false;
        }
    return text + "}";
}

std::string DumpStencilSide(const char* label, const Shadeline::PassStateStencilSide& side)
{
    // The strings returned by DumpFloatParam are temporaries that live until the end of the full
    // expression, so their c_str() pointers stay valid during this call. The same holds for the
    // other calls in this style; storing such a pointer for later would leave it dangling.
    return FormatString("%s(comp=%s pass=%s fail=%s zfail=%s)", label,
                        DumpFloatParam(side.comparison).c_str(), DumpFloatParam(side.pass).c_str(),
                        DumpFloatParam(side.fail).c_str(), DumpFloatParam(side.zFail).c_str());
}

std::string DumpChannels(const Shadeline::ParserChannelBindings& bindings)
{
    // Both masks print in full, then one target<-source pair for each bound target. With a target
    // mask of 0x6, sources[1] = 0 and sources[2] = 3, the pairs read 1<-0 2<-3.
    std::string text = FormatString("targets=0x%x sources=0x%x", bindings.targetMask, bindings.sourceMask);
    // The listing starts at target 1, so a binding of target 0 shows only as bit 0 of the target
    // mask.
    for (int target = 1; target < Shadeline::ParserChannelBindings::kTargetCount; ++target)
        if (bindings.targetMask & (1u << target))
            text += FormatString(" %d<-%d", target, bindings.sources[target]);
    return text;
}

// Every group of states is written even where the shader text left it alone, so each normal pass
// yields the same set of lines and a changed default shows up in the dump. The indent is put
// before each line by the caller's choice.
void DumpPassState(std::string& out, const Shadeline::PassStateRecord& state, const char* indent)
{
    out += FormatString("%sdepth: test=%s write=%s\n", indent, DumpFloatParam(state.depthFunc).c_str(),
                        DumpFloatParam(state.depthWrite).c_str());
    out += FormatString(
        "%salphatest: func=%s ref=%s alphatomask=%s\n", indent, DumpFloatParam(state.alphaTestFunc).c_str(),
        DumpFloatParam(state.alphaTestRef).c_str(), DumpFloatParam(state.alphaToMask).c_str());
    out +=
        FormatString("%scull=%s offset: factor=%s units=%s\n", indent, DumpFloatParam(state.cullMode).c_str(),
                     DumpFloatParam(state.offsetFactor).c_str(), DumpFloatParam(state.offsetUnits).c_str());
    out += FormatString("%sblend: %s %s, %s %s op=%s,%s mask=%s\n", indent,
                        DumpFloatParam(state.blendSrc).c_str(), DumpFloatParam(state.blendDst).c_str(),
                        DumpFloatParam(state.blendSrcAlpha).c_str(),
                        DumpFloatParam(state.blendDstAlpha).c_str(), DumpFloatParam(state.blendOp).c_str(),
                        DumpFloatParam(state.blendOpAlpha).c_str(), DumpFloatParam(state.colorMask).c_str());
    // The three switches print as plain integers because they are not float parameters and cannot
    // refer to a property; the colours beside them can, and go through DumpVectorParam.
    out +=
        FormatString("%slighting=%d separatespecular=%d colormaterial=%d color=%s\n", indent, state.lighting,
                     state.separateSpecular, state.colorMaterial, DumpVectorParam(state.color).c_str());
    out += FormatString("%smaterial: diffuse=%s ambient=%s specular=%s emission=%s shininess=%s\n", indent,
                        DumpVectorParam(state.diffuse).c_str(), DumpVectorParam(state.ambient).c_str(),
                        DumpVectorParam(state.specular).c_str(), DumpVectorParam(state.emission).c_str(),
                        DumpFloatParam(state.shininess).c_str());
    // The state for both faces and the states for front and back print separately, as parsed.
    // Which of them applies to a face is not resolved here; the device state sets of the runtime
    // dump show separate front and back values.
    out += FormatString(
        "%sstencil: ref=%s read=%s write=%s %s %s %s\n", indent, DumpFloatParam(state.stencilRef).c_str(),
        DumpFloatParam(state.stencilReadMask).c_str(), DumpFloatParam(state.stencilWriteMask).c_str(),
        DumpStencilSide("both", state.stencilBoth).c_str(),
        DumpStencilSide("front", state.stencilFront).c_str(),
        DumpStencilSide("back", state.stencilBack).c_str());
    out += FormatString("%sfog: mode=%d start=%s end=%s density=%s color=%s\n", indent, state.fogMode,
                        DumpFloatParam(state.fogStart).c_str(), DumpFloatParam(state.fogEnd).c_str(),
                        DumpFloatParam(state.fogDensity).c_str(), DumpVectorParam(state.fogColor).c_str());
    // The channel bindings printed here belong to the pass; each sub-program prints its own set as
    // well.
    out += FormatString("%sgpuprogramid=%d lod=%d channels: %s\n", indent, state.gpuProgramID, state.lod,
                        DumpChannels(state.channelBindings).c_str());
}

void DumpSubProgram(std::string& out, const Shadeline::ParserSubProgram& sub)
{
    // The program text is only sampled: at most its first 40 characters appear, enough to tell
    // variants apart without flooding the dump. substr accepts a text shorter than that.
    std::string text = sub.programText.substr(0, 40);
    // Line breaks become spaces so that the sample stays on its one line; the replacement works on
    // the copy, not on the parsed text.
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    // The dots are added only when something was cut: a text of exactly 40 characters prints whole
    // and without them, one of 41 loses its last character and gets them.
    out += FormatString("        subprogram keywords=%s text=\"%s%s\" channels: %s\n",
                        DumpKeywordMask(sub.GetKeywordMask()).c_str(), text.c_str(),
                        sub.programText.size() > 40 ? "..." : "", DumpChannels(sub.channelBindings).c_str());
    for (const Shadeline::ParserValueParam& param : sub.valueParams)
        out += FormatString("          value [%s] type=%d index=%d count=%d\n", param.name.c_str(),
                            param.type, param.index, param.componentCount);
    for (const Shadeline::ParserMatrixParam& param : sub.matrixParams)
        out += FormatString("          matrix [%s] index=%d rows=%d\n", param.name.c_str(), param.index,
                            param.rowCount);
    for (const Shadeline::ParserTextureParam& param : sub.textureParams)
        out += FormatString("          texture [%s] unit=%d sampler=%d dimension=%d\n", param.name.c_str(),
                            param.unit, param.samplerIndex, param.dimension);
    for (const Shadeline::ParserBufferBinding& param : sub.bufferBindings)
        out += FormatString("          buffer [%s] index=%d\n", param.name.c_str(), param.index);
    // Parameters inside a constant buffer are indented one step deeper than the loose ones above,
    // which is what shows the buffer they belong to.
    for (const Shadeline::ParserConstantBuffer& buffer : sub.constantBuffers)
    {
        out += FormatString("          constbuffer \"%s\" size=%d\n", buffer.name.c_str(), buffer.size);
        for (const Shadeline::ParserValueParam& param : buffer.valueParams)
            out += FormatString("            value [%s] type=%d index=%d count=%d\n", param.name.c_str(),
                                param.type, param.index, param.componentCount);
        for (const Shadeline::ParserMatrixParam& param : buffer.matrixParams)
            out += FormatString("            matrix [%s] index=%d rows=%d\n", param.name.c_str(), param.index,
                                param.rowCount);
    }
    // The bindings are a list of their own, apart from the buffers' layouts, and are printed by
    // name without checking that a buffer of that name was listed.
    for (const Shadeline::ParserBufferBinding& binding : sub.constantBufferBindings)
        out += FormatString("          bindcb \"%s\" %d\n", binding.name.c_str(), binding.index);
}

// One line for each state set. A block whose pointer is null is left out, so a missing word such
// as depth( means that the set has no such state, not that it has default values.
void DumpDeviceStateSet(std::string& out, const Shadeline::PassRenderState::DeviceStateSet& set)
{
    out += FormatString("      state set key=0x%08x", (uint32_t)set.key);
    if (set.blend)
    {
        // The values come from the description kept with the device state, so they are resolved
        // numbers, unlike the parameters in DumpPassState, which may still name properties.
        const GfxBlendStateDesc& b = set.blend->sourceState;
        out += FormatString(" blend(%d %d, %d %d op=%d,%d mask=%d alphatest=%d a2m=%d)", b.srcBlend,
                            b.dstBlend, b.srcBlendAlpha, b.dstBlendAlpha, b.blendOp, b.blendOpAlpha,
                            b.writeMask, b.alphaTest, b.alphaToMask ? 1 : 0);
    }
    if (set.depth)
        out += FormatString(" depth(write=%d func=%d)", set.depth->sourceState.depthWrite ? 1 : 0,
                            set.depth->sourceState.depthFunc);
    if (set.raster)
        out += FormatString(" raster(cull=%d bias=%d slope=%s)", set.raster->sourceState.cullMode,
                            set.raster->sourceState.depthBias,
                            DumpNumber(set.raster->sourceState.slopeDepthBias).c_str());
    if (set.stencil)
    {
        // The four numbers for each face are comparison, pass, fail and depth fail, in the same
        // order as in DumpStencilSide.
        const GfxStencilStateDesc& s = set.stencil->sourceState;
        out += FormatString(" stencil(on=%d read=%d write=%d front=%d,%d,%d,%d back=%d,%d,%d,%d)",
                            s.stencilEnable ? 1 : 0, s.readMask, s.writeMask, s.funcFront, s.passFront,
                            s.failFront, s.zFailFront, s.funcBack, s.passBack, s.failBack, s.zFailBack);
    }
    // The line is ended here, once, because each of the blocks above is optional.
    out += "\n";
}
} // namespace

std::string DumpShadelineTokens(const std::vector<Shadeline::ShadelineToken>& tokens)
{
    std::string out;
    // The space before the value is written only when there is a value, so a token without one
    // leaves no trailing blank.
    for (const Shadeline::ShadelineToken& token : tokens)
        out += FormatString("%d: %s%s%s\n", token.line, token.name.c_str(), token.value.empty() ? "" : " ",
                            token.value.c_str());
    return out;
}

std::string DumpShaderErrors(const ShaderErrors& errors)
{
    std::string out;
    // Entries come in the order of the entry set. With no entries the result is an empty string,
    // so callers can print it unconditionally.
    for (const ShaderError& entry : errors.GetEntrySet())
        out += FormatString("%s line %d: %s\n", entry.warning ? "warning" : "error", entry.line,
                            entry.message.c_str());
    return out;
}

std::string DumpParserShader(const Shadeline::ParserShader& shader)
{
    std::string out = FormatString("Shader \"%s\"\n", shader.name.c_str());
    if (!shader.fallback.empty())
        out += FormatString("  Fallback \"%s\"\n", shader.fallback.c_str());
    // Tested apart from the fallback's name: a shader that turns its fallback off says so
    // explicitly, while one that mentions no fallback prints neither line.
    if (shader.fallbackOff)
        out += "  Fallback Off\n";
    if (!shader.customEditor.empty())
        out += FormatString("  CustomEditor \"%s\"\n", shader.customEditor.c_str());
    for (const auto& dependency : shader.dependencies)
        out += FormatString("  Dependency \"%s\" = \"%s\"\n", dependency.first.c_str(),
                            dependency.second.c_str());
    for (const Shadeline::ParserProperty& property : shader.properties)
    {
        // The kind is range-checked before it indexes the name table, and one outside 0 to 4
        // prints as a question mark. The line is left open here; attributes and the default value
        // follow on it.
        out += FormatString(
            "  Property %s \"%s\" %s flags=%d", property.name.c_str(), property.description.c_str(),
            property.kind >= 0 && property.kind <= 4 ? kDumpPropertyKinds[property.kind] : "?",
            property.flags);
        for (const std::string& attribute : property.attributes)
            out += " [" + attribute + "]";
        // A texture's default is a name with options, other kinds have numbers. All four values
        // print for those, even for a float.
        if (property.kind == Shadeline::kPropertyTexture)
        {
            const Shadeline::TextureOptions& options = property.textureOptions;
            out += FormatString(" default=\"%s\" dimension=%d texgen=%d matrix=\"%s\"\n",
                                options.defaultTextureName.c_str(), options.dimension, options.texGen,
                                options.matrixName.c_str());
        }
        else
        {
            out +=
                FormatString(" values=(%s, %s, %s, %s)\n", DumpNumber(property.values[0]).c_str(),
                             DumpNumber(property.values[1]).c_str(), DumpNumber(property.values[2]).c_str(),
                             DumpNumber(property.values[3]).c_str());
        }
    }
    for (size_t s = 0; s < shader.subShaders.size(); ++s)
    {
        const Shadeline::ParserSubShader& subShader = *shader.subShaders[s];
        out += FormatString("  SubShader %zu lod=%d tags=%s\n", s, subShader.lod,
                            DumpTags(subShader.tags).c_str());
        for (size_t p = 0; p < subShader.passes.size(); ++p)
        {
            const Shadeline::ParserBasePass& base = *subShader.passes[p];
            // The kind has to be tested before any cast, since the passes are stored through their
            // base class. A use pass is only a reference by name at this stage, so it has no state
            // or programs to print.
            if (base.kind == Shadeline::kParserPassUse)
            {
                out += FormatString("    Pass %zu use \"%s\"\n", p, base.name.c_str());
                continue;
            }
            if (base.kind == Shadeline::kParserPassGrab)
            {
                const auto& grab = static_cast<const Shadeline::ParserGrabPass&>(base);
                out += FormatString("    Pass %zu grab name=\"%s\" texture=\"%s\" tags=%s\n", p,
                                    grab.name.c_str(), grab.textureName.c_str(), DumpTags(grab.tags).c_str());
                continue;
            }
            // Whatever is neither a use nor a grab pass is taken to be a ParserPass. A further
            // kind of pass would need its own branch above this cast.
            const auto& pass = static_cast<const Shadeline::ParserPass&>(base);
            out += FormatString("    Pass %zu normal name=\"%s\" tags=%s\n", p, pass.name.c_str(),
                                DumpTags(pass.state.tags).c_str());
            DumpPassState(out, pass.state, "      ");
            // The combiners print as raw hexadecimal words, and (set) marks a constant colour
            // whose flag is on, which tells it from one that merely holds its initial value.
            for (size_t t = 0; t < pass.textureStages.size(); ++t)
            {
                const Shadeline::ParserTextureStage& stage = pass.textureStages[t];
                out += FormatString(
                    "      stage %zu texture=%s matrix=%s color=0x%08x alpha=0x%08x constant=%s%s\n", t,
                    DumpPropertyName(stage.textureProperty).c_str(),
                    DumpPropertyName(stage.matrixProperty).c_str(), stage.colorCombiner, stage.alphaCombiner,
                    DumpVectorParam(stage.constantColor).c_str(), stage.constantColorFlag ? " (set)" : "");
            }
            // Slot 0 is skipped, matching the placeholder in kDumpProgramTypes, and a null slot
            // means that the pass has no program of that type.
            for (int type = 1; type < kShaderTypeCount; ++type)
            {
                const Shadeline::ParserProgram* program = pass.programs[type];
                if (!program)
                    continue;
                out += FormatString("      program %s\n", kDumpProgramTypes[type]);
                for (const Shadeline::ParserSubProgram* sub : program->subPrograms)
                    DumpSubProgram(out, *sub);
            }
        }
    }
    return out;
}

std::string DumpRuntimeShader(Shader& shader, const std::vector<std::string>& keywords)
{
    std::string out =
        FormatString("Runtime shader \"%s\" supported=%d\n", shader.GetName(), shader.IsSupported() ? 1 : 0);
    // Without a parsed form there is nothing below the heading to read, so the dump ends with a
    // note instead of following a null pointer.
    const Shadeline::ParsedShader* form = shader.GetParsedForm();
    if (!form)
        return out + "  no parsed form\n";
    out += FormatString(
        "  active=%d paths=[%d %d %d %d] queue=%d ignoreprojector=%d lod=%d fallback=\"%s\"\n",
        form->GetActiveSubShaderIndex(), form->GetPathSubShaderIndex(0), form->GetPathSubShaderIndex(1),
        form->GetPathSubShaderIndex(2), form->GetPathSubShaderIndex(3), form->GetRenderQueue(),
        form->GetIgnoreProjector() ? 1 : 0, form->GetLOD(), form->GetFallbackName().c_str());
    out += "  render-state properties:";
    for (int id : form->GetRenderStateProperties())
        out += " " + DumpPropertyName(id);
    out += "\n";
    // The names are gathered into one set, which is then used for every program below. An empty
    // list leaves the set empty, and the choice shown is then the one made with no keywords on.
    ShaderKeywordSet active;
    for (const std::string& keyword : keywords)
        active.Enable(ShaderKeywordFromName(keyword));
    for (int s = 0; s < form->GetSubShaderCount(); ++s)
    {
        const Shadeline::SubShader& subShader = *form->GetSubShader(s);
        // The pair after passes= is the pass count and the total pass count. The loop below runs
        // to the total, so it can list more passes than the first number says.
        out += FormatString(
            "  SubShader %d passes=%d/%d lod=%d paths=%d forwardadd=%d castsshadows=%d caster=%d "
            "collector=%d queue=%d channels=0x%x tags=%s\n",
            s, subShader.GetPassCount(), subShader.GetTotalPassCount(), subShader.GetLOD(),
            subShader.GetRenderingPaths(), subShader.HasForwardAddPass() ? 1 : 0,
            subShader.CastsShadows() ? 1 : 0, subShader.GetShadowCasterPassIndex(),
            subShader.GetShadowCollectorPassIndex(), subShader.GetRenderQueue(), subShader.GetUsedChannels(),
            DumpTags(subShader.GetTags()).c_str());
        for (int p = 0; p < subShader.GetTotalPassCount(); ++p)
        {
            Shadeline::Pass& pass = *subShader.GetPass(p);
            out += FormatString("    Pass %d %s name=\"%s\" lightmode=%s options=%d channels=0x%x tags=%s\n",
                                p, pass.GetKind() == Shadeline::kPassGrab ? "grab" : "normal",
                                pass.GetName().c_str(), Shadeline::GetLightModeName(pass.GetLightMode()),
                                pass.GetLightModeOptions(), pass.GetUsedChannels(),
                                DumpTags(pass.GetTags()).c_str());
            const Shadeline::PassRenderState& state = pass.GetState();
            for (const Shadeline::PassRenderState::DeviceStateSet& set : state.stateSets)
                DumpDeviceStateSet(out, set);
            for (int type = 1; type < kShaderTypeCount; ++type)
            {
                Shadeline::Program* program = state.programs[type];
                if (!program)
                    continue;
                out += FormatString("      program %s variants=%zu\n", kDumpProgramTypes[type],
                                    program->GetSubProgramCount());
                int chosen = -1;
                // The search returns a pointer, while the dump wants a number, so the loop
                // compares each variant with it. The number stays -1 when no variant matches.
                Shadeline::SubProgram* best = program->FindBestSubProgram(active);
                for (size_t v = 0; v < program->GetSubProgramCount(); ++v)
                {
                    out += FormatString("        variant %zu keywords=%s\n", v,
                                        DumpKeywordMask(program->GetKeywordSet(v).GetMask()).c_str());
                    if (program->GetSubProgram(v) == best)
                        chosen = (int)v;
                }
                // The requested keywords are printed beside the choice because the chosen
                // variant's own set, listed above, may differ from them.
                out += FormatString("        chosen for %s: %d\n", DumpKeywordMask(active.GetMask()).c_str(),
                                    chosen);
            }
            for (int t = 0; t < pass.GetTextureStageCount(); ++t)
            {
                const Shadeline::TextureStage& stage = pass.GetTextureStages()[t];
                out += FormatString("      stage %d texture=%s color=0x%08x alpha=0x%08x\n", t,
                                    DumpPropertyName(stage.textureProperty).c_str(), stage.colorCombiner,
                                    stage.alphaCombiner);
            }
        }
    }
    return out;
}

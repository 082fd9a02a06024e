/*
 * Sorts program texts by the prefix they start with, decides from that kind and the renderer
 * whether a device can run a text, and cuts the prefix off the GLSL ES ones. The kind found by
 * classification is what the body function expects along with the same text. The rest is the
 * container for the results of program creation, whose parts are allocated on first request and
 * deleted with it.
 */
#include "Runtime/GfxDevice/GpuProgram.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

namespace
{
const char* const kDesktopGLProgramPrefixes[] = {"!!ARBvp1.0", "3.0-!!ARBvp1.0", "!!ARBfp1.0",
                                                 "3.0-!!ARBfp1.0", "!!GLSL"};
const char* const kOtherApiProgramPrefixes[] = {
    "vs_1_1",         "vs_2_0",     "vs_3_0",     "ps_2_0",  "ps_3_0",  "vs_4_0_level_9",
    "ps_4_0_level_9", "vs_dx11",    "vs_4_0",     "vs_5_0",  "ps_dx11", "ps_4_0",
    "ps_5_0",         "gs_4_0",     "gs_5_0",     "hs_5_0",  "ds_5_0",  "vs_360",
    "ps_360",         "sce_vp_rsx", "sce_fp_rsx", "agal_vs", "agal_ps", "sce_vp_psp2",
    "sce_fp_psp2",    "sce_vs",     "sce_ps",     "sce_hs",  "sce_ds",  "sce_gs"};

bool GpuProgramSourceStartsWith(const std::string& source, const char* prefix)
{
    // compare stops at the end of the text, so a text shorter than the prefix is simply unequal.
    return source.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}
} // namespace

GpuProgramSourceKind ClassifyGpuProgramSource(const std::string& source)
{
    for (const char* prefix : kDesktopGLProgramPrefixes)
        if (GpuProgramSourceStartsWith(source, prefix))
            return kGpuProgramSourceDesktopGL;
    // Has to come before the "!!GLES" test, which these texts pass as well; the other way round a
    // 3.0 text would be classed as kGpuProgramSourceGLES.
    if (GpuProgramSourceStartsWith(source, "!!GLES3"))
        return kGpuProgramSourceGLES3;
    if (GpuProgramSourceStartsWith(source, "!!GLES"))
        return kGpuProgramSourceGLES;
    if (GpuProgramSourceStartsWith(source, "!!ATIfs1.0"))
        return kGpuProgramSourceRetiredATI;
    for (const char* prefix : kOtherApiProgramPrefixes)
        if (GpuProgramSourceStartsWith(source, prefix))
            return kGpuProgramSourceOtherAPI;
    return kGpuProgramSourceUnknown;
}

bool IsGpuProgramSourceUsable(const std::string& source, int renderer)
{
    if (renderer == kGfxRendererNull)
        return true;
    switch (ClassifyGpuProgramSource(source))
    {
    case kGpuProgramSourceGLES3:
        return renderer == kGfxRendererOpenGLES30;
    case kGpuProgramSourceGLES:
        // GLSL ES 1.00 compiles on an OpenGL ES 3.0 context too, so content without 3.0 programs
        // draws the same on both devices.
        return renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES20Alternate ||
               renderer == kGfxRendererOpenGLES30;
    case kGpuProgramSourceRetiredATI:
        PrintConsole("@TODO: found ATIfs1.0 shader; those are not supported anymore\n");
        return false;
    case kGpuProgramSourceDesktopGL:
    case kGpuProgramSourceOtherAPI:
        return false;
    case kGpuProgramSourceUnknown:
        break;
    }
    // Reached only by a text without a listed prefix, whatever the renderer.
    return true;
}

std::string GetGpuProgramSourceBody(const std::string& source, GpuProgramSourceKind kind)
{
    // Other kinds get length 0 and come back whole. The kind has to be the one found for this
    // text: a "!!GLES3" text passed as kGpuProgramSourceGLES would keep a leading 3 in its body.
    const size_t prefix = kind == kGpuProgramSourceGLES3 ? 7 : kind == kGpuProgramSourceGLES ? 6 : 0;
    return source.size() >= prefix ? source.substr(prefix) : std::string();
}

CreateGpuProgramOutput::~CreateGpuProgramOutput()
{
    delete m_Params;
    delete m_Errors;
    delete m_ChannelBindings;
}

GpuProgramParamSet& CreateGpuProgramOutput::GetOrCreateParams()
{
    // Until the first call GetParams returns null, so a reader can tell that no parameters were
    // asked for. The reference is valid no longer than the object it points to.
    if (!m_Params)
        m_Params = new GpuProgramParamSet();
    return *m_Params;
}

VertexChannelBindings& CreateGpuProgramOutput::GetOrCreateChannelBindings()
{
    if (!m_ChannelBindings)
        m_ChannelBindings = new VertexChannelBindings();
    return *m_ChannelBindings;
}

ShaderErrors& CreateGpuProgramOutput::GetOrCreateErrors()
{
    if (!m_Errors)
        m_Errors = new ShaderErrors();
    return *m_Errors;
}

// The OpenGL ES devices' state objects: made once per description and cached, applied with the
// GL values compared against their shadows first, so a repeated state sends nothing.

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GLES20/GlesDeviceCore.h"

#include <cstring>

namespace
{
// GL_ALPHA_TEST_QCOM.
constexpr GLenum kGlesAlphaTestQCOM = 0x0BC0;
} // namespace

// Sends only the parts of the depth state that differ from m_DepthFunc, m_DepthTest and
// m_DepthWrite. func decides whether the test runs and glFunc is the same comparison already
// translated for GL, so a caller must pass a matching pair.
void GlesDeviceCore::ApplyDepthState(bool write, int func, uint32_t glFunc)
{
    const bool test = func != kFuncDisabled;
    // A disabled test leaves the function as it was; only an unknown one (after an invalidation)
    // is set, to GL_NEVER.
    if (test)
    {
        // The function is also sent when the test is not known to be on, even if the shadow
        // already matches: going from a disabled test back to the same function sends glDepthFunc
        // once more.
        if (m_DepthFunc != (int)glFunc || m_DepthTest != 1)
        {
            GLES_CALL(glDepthFunc)((GLenum)glFunc);
            m_DepthFunc = (int)glFunc;
        }
    }
    else if (m_DepthFunc == -1)
    {
        GLES_CALL(glDepthFunc)(GL_NEVER);
        m_DepthFunc = GL_NEVER;
    }
    if (m_DepthTest != (int)test)
    {
        if (test)
            GLES_CALL(glEnable)(GL_DEPTH_TEST);
        else
            GLES_CALL(glDisable)(GL_DEPTH_TEST);
        m_DepthTest = test;
    }
    // The shadow is compared as an int, so a value that is neither 0 nor 1 forces the call. The
    // mask is tracked apart from the test because either can change alone.
    if (m_DepthWrite != (int)write)
    {
        GLES_CALL(glDepthMask)(write ? GL_TRUE : GL_FALSE);
        m_DepthWrite = write;
    }
}

// The returned pointer belongs to m_StateCache and serves as the state's identity: SetBlendState,
// SetDepthState and SetStencilState compare pointers, not descriptions, to notice a repeat.
const DeviceBlendState* GlesDeviceCore::CreateBlendState(const GfxBlendStateDesc& desc)
{
    return m_StateCache.CreateBlendState(desc);
}

const DeviceDepthState* GlesDeviceCore::CreateDepthState(const GfxDepthStateDesc& desc)
{
    return m_StateCache.CreateDepthState(desc);
}

const DeviceStencilState* GlesDeviceCore::CreateStencilState(const GfxStencilStateDesc& desc)
{
    return m_StateCache.CreateStencilState(desc);
}

const DeviceRasterState* GlesDeviceCore::CreateRasterState(const GfxRasterStateDesc& desc)
{
    return m_StateCache.CreateRasterState(desc);
}

void GlesDeviceCore::SetBlendState(const DeviceBlendState* state, float alphaRef, bool depthOnlyTarget,
                                   bool multisampledTarget)
{
    if (state == m_AppliedBlend && alphaRef == m_AlphaRef)
        return;
    // A null state is remembered but changes nothing in GL. The next real state then differs from
    // the null pointer, passes the early return and is compared value by value.
    m_AppliedBlend = state;
    if (!state)
        return;
    const GfxBlendStateDesc& desc = state->sourceState;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const bool es2 = m_Renderer != kGfxRendererOpenGLES30;
    int mask = depthOnlyTarget ? 0 : desc.writeMask & 15;
    // Factors of One and Zero for both colour and alpha count as blending off. The factor and
    // equation shadows are then left as they are, still matching GL, and are compared again once
    // blending returns.
    const bool enabled = !(desc.srcBlend == kBlendOne && desc.dstBlend == kBlendZero &&
                           desc.srcBlendAlpha == kBlendOne && desc.dstBlendAlpha == kBlendZero);
    // A driver fault of one GPU generation: partial masks on multisampled targets.
    if (es2 && mask != 0 && mask != 15 && enabled && caps.quirkMultisampleColorMask && multisampledTarget)
        mask = 15;
    if (mask != m_ColorMask)
    {
        // Bit 8 is red, 4 green, 2 blue and 1 alpha, the reverse of the usual low-bit-first order.
        // A mask of 7 therefore writes green, blue and alpha but not red.
        GLES_CALL(glColorMask)((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);
        m_ColorMask = mask;
    }
    if (enabled)
    {
        const int factors[4] = {
            (int)TranslateBlendFactorGL(desc.srcBlend), (int)TranslateBlendFactorGL(desc.dstBlend),
            (int)TranslateBlendFactorGL(desc.srcBlendAlpha), (int)TranslateBlendFactorGL(desc.dstBlendAlpha)};
        if (std::memcmp(factors, m_BlendFactors, sizeof(factors)) != 0)
        {
            GLES_CALL(glBlendFuncSeparate)
            ((GLenum)factors[0], (GLenum)factors[1], (GLenum)factors[2], (GLenum)factors[3]);
            std::memcpy(m_BlendFactors, factors, sizeof(factors));
        }
        // Logical operations have no OpenGL ES equation: they blend as additions.
        const int equations[2] = {(int)TranslateBlendEquationGL(desc.blendOp),
                                  (int)TranslateBlendEquationGL(desc.blendOpAlpha)};
        // Min and Max need the extension on 2.0; without it the equations sent before stay.
        const auto minMax = [](int op) { return op == kBlendOpMin || op == kBlendOpMax; };
        // One GL call carries both equations, so it is all or nothing: Min for colour with Add for
        // alpha sends neither. m_BlendEquations is left alone in that case and keeps describing
        // what GL holds.
        const bool sendable =
            !es2 || caps.hasBlendMinMax || !(minMax(desc.blendOp) || minMax(desc.blendOpAlpha));
        if (sendable && (equations[0] != m_BlendEquations[0] || equations[1] != m_BlendEquations[1]))
        {
            GLES_CALL(glBlendEquationSeparate)((GLenum)equations[0], (GLenum)equations[1]);
            m_BlendEquations[0] = equations[0];
            m_BlendEquations[1] = equations[1];
        }
        if (m_BlendEnabled != 1)
        {
            GLES_CALL(glEnable)(GL_BLEND);
            m_BlendEnabled = 1;
        }
    }
    else if (m_BlendEnabled != 0)
    {
        GLES_CALL(glDisable)(GL_BLEND);
        m_BlendEnabled = 0;
    }
    int alphaTest = desc.alphaTest;
    // These GPUs skip a Greater test against a reference that lets almost everything through.
    if (es2 && caps.isPowerVROrAdreno && alphaTest == kFuncGreater && (double)alphaRef <= 0.01)
        alphaTest = kFuncDisabled;
    if (caps.hasAlphaTestQCOM && (alphaTest != m_AlphaFunc || alphaRef != m_AlphaRef))
    {
        if (alphaTest != kFuncDisabled)
        {
            typedef void(GL_APIENTRY * AlphaFuncQCOM)(GLenum, GLclampf);
            // The extension's entry point is looked up by name when the test changes, and called
            // only if the lookup finds one.
            if (auto alphaFunc = reinterpret_cast<AlphaFuncQCOM>(LookupGLEntryPoint("glAlphaFuncQCOM")))
                alphaFunc(TranslateCompareFunctionGL(alphaTest, m_StateCache.GetFlavor()), alphaRef);
            GLES_CALL(glEnable)(kGlesAlphaTestQCOM);
        }
        else
            GLES_CALL(glDisable)(kGlesAlphaTestQCOM);
    }
    // The shadow keeps the function after the substitution above, not the one in the description.
    // Both values are stored even without the extension, since the early return compares alphaRef
    // with m_AlphaRef and would otherwise miss repeats.
    m_AlphaFunc = alphaTest;
    m_AlphaRef = alphaRef;
}

// There is no early return on a repeated pointer here; the cull mode and the offset pair are each
// compared with their shadows instead. A null state is recorded and leaves GL untouched.
void GlesDeviceCore::SetRasterState(const DeviceRasterState* state)
{
    m_AppliedRaster = state;
    if (!state)
        return;
    const GfxRasterStateDesc& desc = state->sourceState;
    if (desc.cullMode != m_CullFace)
    {
        // Any mode other than back or front disables culling. The face is then not sent, which is
        // harmless because glCullFace is sent again whenever culling is switched back on.
        if (desc.cullMode == kCullBack || desc.cullMode == kCullFront)
        {
            GLES_CALL(glCullFace)(desc.cullMode == kCullFront ? GL_FRONT : GL_BACK);
            GLES_CALL(glEnable)(GL_CULL_FACE);
        }
        else
            GLES_CALL(glDisable)(GL_CULL_FACE);
        m_CullFace = desc.cullMode;
    }
    // The slope bias is GL's factor and the constant bias its units, in that order: a slope bias
    // of 1.5 with a depth bias of 2 becomes glPolygonOffset(1.5, 2.0).
    const float offset[2] = {desc.slopeDepthBias, (float)desc.depthBias};
    if (offset[0] != m_PolygonOffset[0] || offset[1] != m_PolygonOffset[1])
    {
        // The pair is sent even when it turns the offset off, so the GL values match the cache.
        GLES_CALL(glPolygonOffset)(offset[0], offset[1]);
        if (offset[0] == 0.0f && offset[1] == 0.0f)
            GLES_CALL(glDisable)(GL_POLYGON_OFFSET_FILL);
        else
            GLES_CALL(glEnable)(GL_POLYGON_OFFSET_FILL);
        m_PolygonOffset[0] = offset[0];
        m_PolygonOffset[1] = offset[1];
    }
}

void GlesDeviceCore::SetDepthState(const DeviceDepthState* state)
{
    // Null is ignored rather than recorded, unlike in the other setters, so the sequence A, null,
    // A sends nothing for the second A.
    if (!state || state == m_AppliedDepth)
        return;
    m_AppliedDepth = state;
    ApplyDepthState(state->sourceState.depthWrite, state->sourceState.depthFunc, state->glDepthFunc);
}

void GlesDeviceCore::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    // Stencil values have no shadows of their own: a new pointer or a new reference resends the
    // whole state. The reference is part of the test because glStencilFunc takes it together with
    // the function and read mask.
    if (state == m_AppliedStencil && stencilRef == m_AppliedStencilRef)
        return;
    m_AppliedStencil = state;
    if (!state)
        return;
    const GfxStencilStateDesc& desc = state->sourceState;
    if (desc.stencilEnable)
        GLES_CALL(glEnable)(GL_STENCIL_TEST);
    else
        GLES_CALL(glDisable)(GL_STENCIL_TEST);
    if (GetDeviceCapabilities().hasTwoSidedStencil)
    {
        GLES_CALL(glStencilFuncSeparate)(GL_FRONT, state->glFuncFront, stencilRef, desc.readMask);
        GLES_CALL(glStencilOpSeparate)(GL_FRONT, state->glFailFront, state->glZFailFront, state->glPassFront);
        GLES_CALL(glStencilFuncSeparate)(GL_BACK, state->glFuncBack, stencilRef, desc.readMask);
        GLES_CALL(glStencilOpSeparate)(GL_BACK, state->glFailBack, state->glZFailBack, state->glPassBack);
    }
    else
    {
        // Without two-sided stencil the front values serve both faces, and the back values of the
        // state go unused.
        GLES_CALL(glStencilFunc)(state->glFuncFront, stencilRef, desc.readMask);
        GLES_CALL(glStencilOp)(state->glFailFront, state->glZFailFront, state->glPassFront);
    }
    GLES_CALL(glStencilMask)(desc.writeMask);
    m_AppliedStencilRef = stencilRef;
}

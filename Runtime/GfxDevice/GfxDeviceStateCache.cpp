/*
 * Turns state descriptions into shared device objects and engine enumerants into OpenGL ES ones.
 * Each create method looks the description up in its own map and adds an object only when none is
 * there, so repeated requests return the same address. Depth and stencil objects get their
 * enumerants from the translation functions at that moment, using the flavour fixed when the cache
 * was constructed. The translators keep no state and answer out-of-range input with a fallback, so
 * creation has no error path for bad values.
 */
#include "Runtime/GfxDevice/GfxDeviceStateCache.h"

#include "Runtime/GfxDevice/Internal/GLStateEnums.h"

#include <iterator>

namespace
{
using namespace GLStateEnums;

// Indexed directly by the function number, so the order must follow the enumeration: 4 reads
// kLEqual. Inserting a value in the enumeration without a matching entry here would shift the
// later ones silently.
constexpr uint32_t kCompareFunctionGL[kFuncCount] = {kAlways,  kNever,    kLess,   kEqual, kLEqual,
                                                     kGreater, kNotEqual, kGEqual, kAlways};
// Also indexed by number. Ordinary alpha blending, with factors 5 and 10, reads kSrcAlpha and
// kOneMinusSrcAlpha.
constexpr uint32_t kBlendFactorGL[kBlendFactorCount] = {kZero,
                                                        kOne,
                                                        kDstColor,
                                                        kSrcColor,
                                                        kOneMinusDstColor,
                                                        kSrcAlpha,
                                                        kOneMinusSrcColor,
                                                        kDstAlpha,
                                                        kOneMinusDstAlpha,
                                                        kSrcAlphaSaturate,
                                                        kOneMinusSrcAlpha};
constexpr uint32_t kBlendEquationGL[] = {kFuncAdd, kFuncSubtract, kFuncReverseSubtract, kMin, kMax};
constexpr uint32_t kStencilOperationGL[] = {kKeep, kZero,   kReplace,  kIncr,
                                            kDecr, kInvert, kIncrWrap, kDecrWrap};
} // namespace

uint32_t TranslateCompareFunctionGL(int function, GfxStateTableFlavor flavor)
{
    // Tested before the table because this is the one input whose result depends on the flavour.
    // Without this branch both flavours would give the same answer for it.
    if (function == kFuncDisabled)
        return flavor == kGfxStateTablesGLES30 ? GLStateEnums::kNever : GLStateEnums::kAlways;
    if (function < 0 || function >= kFuncCount)
        return GLStateEnums::kAlways;
    return kCompareFunctionGL[function];
}

uint32_t TranslateBlendFactorGL(int factor)
{
    if (factor < 0 || factor >= kBlendFactorCount)
        return GLStateEnums::kOne;
    return kBlendFactorGL[factor];
}

uint32_t TranslateBlendEquationGL(int equation)
{
    // The table's own length is the limit, so adding an entry extends the range by itself. With
    // five entries, 4 gives kMax and 5 falls back to kFuncAdd. The cast keeps the comparison
    // signed.
    if (equation < 0 || equation >= (int)std::size(kBlendEquationGL))
        return GLStateEnums::kFuncAdd;
    return kBlendEquationGL[equation];
}

uint32_t TranslateStencilOperationGL(int operation)
{
    // Eight entries make 7, kDecrWrap, the last valid operation; 8 or -1 leaves the stencil value
    // unchanged through kKeep.
    if (operation < 0 || operation >= (int)std::size(kStencilOperationGL))
        return GLStateEnums::kKeep;
    return kStencilOperationGL[operation];
}

uint32_t TranslateCullFaceGL(int cullMode)
{
    if (cullMode == kCullFront)
        return GLStateEnums::kFront;
    if (cullMode == kCullBack)
        return GLStateEnums::kBack;
    // Zero is not a face, so a caller has to test for it and switch culling off rather than pass
    // it on as one.
    return 0;
}

const DeviceBlendState* GfxDeviceStateCache::CreateBlendState(const GfxBlendStateDesc& desc)
{
    // try_emplace leaves an existing entry as it is and returns it, so the temporary built here is
    // used only for a new description. That costs little because nothing is translated for blend
    // states.
    return &m_BlendStates.try_emplace(desc, DeviceBlendState{desc}).first->second;
}

const DeviceDepthState* GfxDeviceStateCache::CreateDepthState(const GfxDepthStateDesc& desc)
{
    // Looked up first so that a repeated description skips the translation. The pointer is to the
    // object inside the map, not to the local one built below.
    auto found = m_DepthStates.find(desc);
    if (found != m_DepthStates.end())
        return &found->second;
    DeviceDepthState state;
    state.sourceState = desc;
    state.glDepthFunc = TranslateCompareFunctionGL(desc.depthFunc, m_Flavor);
    return &m_DepthStates.emplace(desc, state).first->second;
}

const DeviceStencilState* GfxDeviceStateCache::CreateStencilState(const GfxStencilStateDesc& desc)
{
    auto found = m_StencilStates.find(desc);
    if (found != m_StencilStates.end())
        return &found->second;
    DeviceStencilState state;
    state.sourceState = desc;
    // Front and back faces are translated separately, since a description may treat them
    // differently. Both compare functions need the flavour; the operations do not.
    state.glFuncFront = TranslateCompareFunctionGL(desc.funcFront, m_Flavor);
    state.glFailFront = TranslateStencilOperationGL(desc.failFront);
    state.glZFailFront = TranslateStencilOperationGL(desc.zFailFront);
    state.glPassFront = TranslateStencilOperationGL(desc.passFront);
    state.glFuncBack = TranslateCompareFunctionGL(desc.funcBack, m_Flavor);
    state.glFailBack = TranslateStencilOperationGL(desc.failBack);
    state.glZFailBack = TranslateStencilOperationGL(desc.zFailBack);
    state.glPassBack = TranslateStencilOperationGL(desc.passBack);
    return &m_StencilStates.emplace(desc, state).first->second;
}

const DeviceRasterState* GfxDeviceStateCache::CreateRasterState(const GfxRasterStateDesc& desc)
{
    return &m_RasterStates.try_emplace(desc, DeviceRasterState{desc}).first->second;
}

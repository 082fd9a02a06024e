/*
 * Checks that the state cache hands out one shared object per distinct description and that these
 * objects carry the right OpenGL ES enumerants. A description goes into a Create call, its fields
 * are translated using the table flavor given to the cache, and the result is compared by pointer
 * or by enumerant. The last test calls the translation functions directly to pin down what
 * out-of-range input gives.
 */
#include "Runtime/GfxDevice/GfxDeviceStateCache.h"
#include "Runtime/GfxDevice/Internal/GLStateEnums.h"

#include <gtest/gtest.h>

TEST(GfxDeviceStateCache, EqualDescriptionsShareOneObject)
{
    GfxDeviceStateCache cache(kGfxStateTablesGLES20);
    GfxBlendStateDesc blend;
    blend.srcBlend = kBlendSrcAlpha;
    const DeviceBlendState* first = cache.CreateBlendState(blend);
    EXPECT_EQ(cache.CreateBlendState(blend), first);
    // One differing field is enough to get a separate object, even though the blend factors are
    // the same.
    GfxBlendStateDesc toMask = blend;
    toMask.alphaToMask = true;
    EXPECT_NE(cache.CreateBlendState(toMask), first);
    // The first object must still hold its own description after a second one has been created.
    EXPECT_EQ(first->sourceState.srcBlend, kBlendSrcAlpha);

    const DeviceDepthState* depth = cache.CreateDepthState(GfxDepthStateDesc());
    const DeviceRasterState* raster = cache.CreateRasterState(GfxRasterStateDesc());
    const DeviceStencilState* stencil = cache.CreateStencilState(GfxStencilStateDesc());
    EXPECT_EQ(cache.CreateDepthState(GfxDepthStateDesc()), depth);
    EXPECT_EQ(cache.CreateRasterState(GfxRasterStateDesc()), raster);
    EXPECT_EQ(cache.CreateStencilState(GfxStencilStateDesc()), stencil);
    // Two blend objects plus one each for depth, raster and stencil make 5; the repeated requests
    // add nothing.
    EXPECT_EQ(cache.GetObjectCount(), 5u);
}

TEST(GfxDeviceStateCache, DepthAndStencilObjectsCarryTheirEnumerants)
{
    struct Row
    {
        const char* name;
        GfxStateTableFlavor flavor;
        int function;
        uint32_t gl;
    };
    // The disabled function is the one whose result depends on the flavor: it becomes always on ES
    // 2.0 but never on ES 3.0.
    const Row rows[] = {
        {"disabled on ES 2.0", kGfxStateTablesGLES20, kFuncDisabled, GLStateEnums::kAlways},
        {"disabled on ES 3.0", kGfxStateTablesGLES30, kFuncDisabled, GLStateEnums::kNever},
        {"less-equal", kGfxStateTablesGLES20, kFuncLEqual, GLStateEnums::kLEqual},
        {"always", kGfxStateTablesGLES30, kFuncAlways, GLStateEnums::kAlways},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The flavor is fixed at construction, so each row needs its own cache.
        GfxDeviceStateCache cache(row.flavor);
        GfxDepthStateDesc depth;
        depth.depthFunc = row.function;
        EXPECT_EQ(cache.CreateDepthState(depth)->glDepthFunc, row.gl);
    }
    GfxDeviceStateCache cache(kGfxStateTablesGLES20);
    // All eight values differ, so a swap of faces or of fail, depth-fail and pass shows up. For
    // example, operation 6 on the front must become increment with wrap, while 7 on the back must
    // become decrement with wrap.
    GfxStencilStateDesc desc;
    desc.funcFront = kFuncEqual;
    desc.failFront = 1;
    desc.zFailFront = 6;
    desc.passFront = 2;
    desc.funcBack = kFuncNever;
    desc.failBack = 5;
    desc.zFailBack = 7;
    desc.passBack = 3;
    const DeviceStencilState* stencil = cache.CreateStencilState(desc);
    const uint32_t front[4] = {stencil->glFuncFront, stencil->glFailFront, stencil->glZFailFront,
                               stencil->glPassFront};
    const uint32_t back[4] = {stencil->glFuncBack, stencil->glFailBack, stencil->glZFailBack,
                              stencil->glPassBack};
    const uint32_t expectedFront[4] = {GLStateEnums::kEqual, GLStateEnums::kZero, GLStateEnums::kIncrWrap,
                                       GLStateEnums::kReplace};
    const uint32_t expectedBack[4] = {GLStateEnums::kNever, GLStateEnums::kInvert, GLStateEnums::kDecrWrap,
                                      GLStateEnums::kIncr};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(front[i], expectedFront[i]) << i;
        EXPECT_EQ(back[i], expectedBack[i]) << i;
    }
}

TEST(GfxDeviceStateCache, TranslationsOutsideTheirTables)
{
    EXPECT_EQ(TranslateBlendFactorGL(kBlendOneMinusSrcAlpha), GLStateEnums::kOneMinusSrcAlpha);
    // Each translation has its own fallback for values beyond its table: one for blend factors,
    // add for equations, keep for stencil operations and always for comparisons.
    EXPECT_EQ(TranslateBlendFactorGL(11), GLStateEnums::kOne);
    EXPECT_EQ(TranslateBlendEquationGL(kBlendOpMax), GLStateEnums::kMax);
    // Logical operations have no OpenGL ES equation.
    EXPECT_EQ(TranslateBlendEquationGL(kBlendOpLogicalFirst), GLStateEnums::kFuncAdd);
    EXPECT_EQ(TranslateBlendEquationGL(kBlendOpLogicalLast), GLStateEnums::kFuncAdd);
    EXPECT_EQ(TranslateBlendEquationGL(-1), GLStateEnums::kFuncAdd);
    EXPECT_EQ(TranslateStencilOperationGL(8), GLStateEnums::kKeep);
    EXPECT_EQ(TranslateCompareFunctionGL(9, kGfxStateTablesGLES20), GLStateEnums::kAlways);
    EXPECT_EQ(TranslateCullFaceGL(kCullFront), GLStateEnums::kFront);
    EXPECT_EQ(TranslateCullFaceGL(kCullBack), GLStateEnums::kBack);
    // Culling off has no face enumerant, so zero stands for no face.
    EXPECT_EQ(TranslateCullFaceGL(kCullOff), 0u);
}

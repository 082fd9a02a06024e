#pragma once

// The device state objects of one device: four caches, one per kind, from the complete
// description (compared as raw bytes) to the immutable state object. Map nodes never move, so a
// returned pointer stays valid until the cache is destroyed with its device; equal descriptions
// always give the same pointer. Depth and stencil objects carry their OpenGL ES enumerants, so a
// device never translates a description twice. Main thread.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>
#include <map>

// The two OpenGL ES translation tables differ only in what the disabled compare function and
// the min/max equations become.
enum GfxStateTableFlavor : int
{
    kGfxStateTablesGLES20 = 0,
    kGfxStateTablesGLES30 = 1,
};

class GfxDeviceStateCache
{
  public:
    explicit GfxDeviceStateCache(GfxStateTableFlavor flavor) : m_Flavor(flavor) {}

    // Find or create; never fails.
    const DeviceBlendState* CreateBlendState(const GfxBlendStateDesc& desc);
    const DeviceDepthState* CreateDepthState(const GfxDepthStateDesc& desc);
    const DeviceStencilState* CreateStencilState(const GfxStencilStateDesc& desc);
    const DeviceRasterState* CreateRasterState(const GfxRasterStateDesc& desc);

    size_t GetObjectCount() const
    {
        return m_BlendStates.size() + m_DepthStates.size() + m_StencilStates.size() + m_RasterStates.size();
    }
    GfxStateTableFlavor GetFlavor() const { return m_Flavor; }

  private:
    GfxStateTableFlavor m_Flavor;
    std::map<GfxBlendStateDesc, DeviceBlendState, GfxStateDescLess<GfxBlendStateDesc>> m_BlendStates;
    std::map<GfxDepthStateDesc, DeviceDepthState, GfxStateDescLess<GfxDepthStateDesc>> m_DepthStates;
    std::map<GfxStencilStateDesc, DeviceStencilState, GfxStateDescLess<GfxStencilStateDesc>> m_StencilStates;
    std::map<GfxRasterStateDesc, DeviceRasterState, GfxStateDescLess<GfxRasterStateDesc>> m_RasterStates;
};

// OpenGL ES values of the state enumerations. A value outside its table (descriptions made by
// code rather than by the pass state, which clamps) takes the table's neutral entry: compare
// Always, factor One, operation Keep, equation Add. Equations 5-20 (logical operations) have no
// OpenGL ES form and also become Add.
uint32_t TranslateCompareFunctionGL(int function, GfxStateTableFlavor flavor);
uint32_t TranslateBlendFactorGL(int factor);
uint32_t TranslateBlendEquationGL(int equation);
uint32_t TranslateStencilOperationGL(int operation);
// GL_FRONT or GL_BACK; 0 for Off (no culling) and anything else.
uint32_t TranslateCullFaceGL(int cullMode);

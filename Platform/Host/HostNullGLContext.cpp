/*
 * Stands in for a GL context by recording the requested settings and doing no drawing, so its GL
 * names stay 0.
 */
#include "Platform/Host/HostGLContext.h"

namespace
{
class HostNullGLContext : public HostGLContext
{
  public:
    bool Create(int api, int width, int height, std::string&) override
    {
        m_API = api == 3 ? 3 : 2;
        return ResizeBackBuffer(width, height, m_32BitColor, m_24BitDepth);
    }
    bool ResizeBackBuffer(int width, int height, bool use32BitColor, bool use24BitDepth) override
    {
        // Sizes are kept at 1 or more: 0 x 480 is recorded as 1 x 480.
        m_Width = width > 0 ? width : 1;
        m_Height = height > 0 ? height : 1;
        m_32BitColor = use32BitColor;
        m_24BitDepth = use24BitDepth;
        return true;
    }
    void MakeCurrent() override {}
    void Present() override {}
    // Only the API is reset; the recorded size and formats remain.
    void Destroy() override { m_API = 0; }
    bool HasGL() const override { return false; }
};
} // namespace

std::unique_ptr<HostGLContext> CreateNullGLContext()
{
    return std::make_unique<HostNullGLContext>();
}

/*
 * Converts float rects to pixel viewports, builds orthographic projections and keeps the device's
 * world clip planes in step with its matrices. The pixel projection is built first, then shifted
 * by the half-texel offset, then handed to the device. Functions that set matrices overwrite the
 * device state, so a caller that needs the old transforms puts a saver scope around them. The
 * savers recompute the clip planes on exit from the matrices they have just restored.
 */
#include "Runtime/Camera/ViewportUtilities.h"

#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"

#include <algorithm>
#include <cmath>

void ClipRect(Rectf& rect, const Rectf& clip)
{
    // All edges are taken before rect is written, since its maximum depends on the old position
    // and size. Spans 10..30 and 25..45 give x 25 and width 5; 0..10 and 20..30 give x 20 and
    // width 0.
    const float x0 = std::max(rect.x, clip.x);
    const float y0 = std::max(rect.y, clip.y);
    const float x1 = std::min(rect.GetXMax(), clip.GetXMax());
    const float y1 = std::min(rect.GetYMax(), clip.GetYMax());
    rect.x = x0;
    rect.y = y0;
    rect.width = std::max(0.0f, x1 - x0);
    rect.height = std::max(0.0f, y1 - y0);
}

RectInt RoundRectToPixels(const Rectf& rect)
{
    RectInt out;
    out.x = static_cast<int>(std::floor(rect.x + 0.5f));
    out.y = static_cast<int>(std::floor(rect.y + 0.5f));
    // The far edge is rounded, not the size, so adjoining rects meet without a gap. For x 0.4 and
    // width 1.2 the edges become 0 and 2, and a neighbour starting at 1.6 also begins at 2.
    out.width = static_cast<int>(rect.x + rect.width + 0.5f) - out.x;
    out.height = static_cast<int>(rect.y + rect.height + 0.5f) - out.y;
    return out;
}

void FlipViewportForDevice(const GfxDevice& device, RectInt& rect, int screenHeight)
{
    // A device with bottom-up conventions that does not flip its projection takes the rect as
    // it is; so does a render-texture target.
    if ((device.UsesOpenGLTextureCoords() && !device.GetFlipProjectionY()) ||
        device.GetActiveRenderTexture() != nullptr)
        return;
    // With a screen height of 600, y 100 and height 200 give edges 500 and 300, so y 300 and
    // height 200. Taking min and max also turns a negative height positive. A rect reaching past
    // the top is cut: y 500 and height 200 end as y 0 and height 100.
    const int a = screenHeight - rect.y;
    const int b = a - rect.height;
    rect.y = std::max(0, std::min(a, b));
    rect.height = std::max(a, b) - rect.y;
}

void SetViewportFromRect(GfxDevice& device, const Rectf& rect, int screenHeight)
{
    RectInt pixels;
    pixels.x = static_cast<int>(std::floor(rect.x + 0.5f));
    pixels.y = static_cast<int>(std::floor(rect.y + 0.5f));
    pixels.width = static_cast<int>(rect.width + 0.5f);
    pixels.height = static_cast<int>(rect.height + 0.5f);
    FlipViewportForDevice(device, pixels, screenHeight);
    device.SetViewport(pixels.x, pixels.y, pixels.width, pixels.height);
}

Matrix4x4f SetupPixelProjection(const Rectf& rect)
{
    Matrix4x4f matrix;
    matrix.SetOrtho(rect.x, rect.GetXMax(), rect.y, rect.GetYMax(), -1.0f, 100.0f);
    return matrix;
}

void GetHalfTexelOffset(const GfxDevice& /*device*/, float& x, float& y)
{
    x = 0.0f;
    y = 0.0f;
}

void ApplyHalfTexelOffset(const GfxDevice& device, bool flip, Matrix4x4f& matrix)
{
    float x, y;
    GetHalfTexelOffset(device, x, y);
    if (flip)
        y = -y;
    // Elements 12 and 13 are the translation of the column-major matrix. Multiplying by the x and
    // y scale turns the pixel offset into projected units; a zero offset leaves the matrix
    // unchanged.
    matrix[12] -= matrix[0] * x;
    matrix[13] -= matrix[5] * y;
}

void SetupPixelOrthoProjection(const Rectf& rect, GfxDevice& device, bool loadIdentityView, bool flip)
{
    Matrix4x4f matrix = SetupPixelProjection(rect);
    ApplyHalfTexelOffset(device, flip, matrix);
    device.SetProjectionMatrix(matrix);
    if (loadIdentityView)
    {
        Matrix4x4f identity;
        identity.SetIdentity();
        device.SetViewMatrix(identity);
    }
}

void LoadFullScreenOrthoMatrix(float zNear, float zFar, bool ignoreOffset, GfxDevice& device)
{
    float ox = 0.0f, oy = 0.0f;
    float texelX, texelY;
    GetHalfTexelOffset(device, texelX, texelY);
    if (!ignoreOffset && (texelX != 0.0f || texelY != 0.0f))
    {
        int viewport[4];
        device.GetViewport(viewport);
        // Half a pixel in the 0..1 range: a viewport 800 wide gives 0.000625. An empty viewport
        // gives 0 instead of a division by zero.
        ox = viewport[2] != 0 ? 0.5f / static_cast<float>(viewport[2]) : 0.0f;
        oy = viewport[3] != 0 ? 0.5f / static_cast<float>(viewport[3]) : 0.0f;
        if (device.GetActiveRenderTexture() == nullptr)
            oy = -oy;
    }
    Matrix4x4f projection;
    projection.SetOrtho(ox, ox + 1.0f, oy, oy + 1.0f, zNear, zFar);
    device.SetProjectionMatrix(projection);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity);
}

void ExtractProjectionPlanes(const Matrix4x4f& m, Plane outPlanes[6])
{
    auto row = [&m](int r) { return Vector4f(m.Get(r, 0), m.Get(r, 1), m.Get(r, 2), m.Get(r, 3)); };
    const Vector4f r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside the clip volume when x, y and z each lie between -w and w. Each sum or
    // difference with the last row is one of those conditions, so the plane normals point inward.
    const Vector4f combined[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i)
    {
        outPlanes[i] = Plane(combined[i].x, combined[i].y, combined[i].z, combined[i].w);
        outPlanes[i].Normalize();
    }
}

void UpdateDeviceFrustumPlanes(GfxDevice& device)
{
    const Matrix4x4f view(device.GetViewMatrix());
    const Matrix4x4f projection(device.GetDeviceProjectionMatrix());
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(&projection, &view, &viewProjection);
    Plane planes[6];
    ExtractProjectionPlanes(viewProjection, planes);
    // The index is looked up once and kept: -2 means not looked up yet, -1 means the name is
    // unknown and nothing is written. The six planes go into consecutive vectors starting at that
    // index.
    static int s_FirstClipPlaneVector = -2;
    if (s_FirstClipPlaneVector == -2 &&
        !IsBuiltinVectorParamName("vorna_CameraWorldClipPlanes0", &s_FirstClipPlaneVector))
        s_FirstClipPlaneVector = -1;
    if (s_FirstClipPlaneVector < 0)
        return;
    for (int i = 0; i < 6; ++i)
        device.GetBuiltinParamValues().SetVectorParam(
            s_FirstClipPlaneVector + i,
            Vector4f(planes[i].normal.x, planes[i].normal.y, planes[i].normal.z, planes[i].distance));
}

GfxMatrixStateSaver::GfxMatrixStateSaver(GfxDevice& device)
    : m_Device(device), m_View(device.GetViewMatrix()), m_World(device.GetWorldMatrix()),
      m_Projection(device.GetProjectionMatrix())
{
}

GfxMatrixStateSaver::~GfxMatrixStateSaver()
{
    m_Device.SetViewMatrix(m_View);
    m_Device.SetWorldMatrix(m_World);
    m_Device.SetProjectionMatrix(m_Projection);
    // Has to come after the view and projection are restored, because it reads both back from the
    // device.
    UpdateDeviceFrustumPlanes(m_Device);
}

GfxViewProjectionSaver::GfxViewProjectionSaver(GfxDevice& device)
    : m_Device(device), m_View(device.GetViewMatrix()), m_Projection(device.GetProjectionMatrix())
{
}

// The world matrix stays as the scope left it.
GfxViewProjectionSaver::~GfxViewProjectionSaver()
{
    m_Device.SetViewMatrix(m_View);
    m_Device.SetProjectionMatrix(m_Projection);
    UpdateDeviceFrustumPlanes(m_Device);
}

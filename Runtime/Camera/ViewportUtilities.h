#pragma once

// Small shared operations of the camera code: float rects to device viewports, pixel-space
// orthographic projections, frustum planes from a matrix, and scopes that save and restore the
// device's transforms.

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rectf.h"

class GfxDevice;
struct Plane;

// x, y, width, height in pixels.
struct RectInt
{
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const RectInt& r) const
    {
        return x == r.x && y == r.y && width == r.width && height == r.height;
    }
};

// The intersection, in place; width and height 0 when the rects do not overlap.
void ClipRect(Rectf& rect, const Rectf& clip);
// Edges rounded half up: x0 = floor(x + 0.5), width = trunc(x + width + 0.5) - x0.
RectInt RoundRectToPixels(const Rectf& rect);
// Turns a bottom-up viewport into the device's top-down one on the back buffer of the given
// height; a render-texture target, and a bottom-up device that does not flip its projection,
// keep it as it is.
void FlipViewportForDevice(const GfxDevice& device, RectInt& rect, int screenHeight);
// Rounds the rect (size rounded on its own), flips it and sets it as the device viewport.
void SetViewportFromRect(GfxDevice& device, const Rectf& rect, int screenHeight);
// Orthographic over the rect, near -1, far 100.
Matrix4x4f SetupPixelProjection(const Rectf& rect);
// The half-texel offset the device needs. The GL devices sample at texel centres: (0, 0).
void GetHalfTexelOffset(const GfxDevice& device, float& x, float& y);
// Shifts the projection by the offset (y negated when flip is set).
void ApplyHalfTexelOffset(const GfxDevice& device, bool flip, Matrix4x4f& matrix);
// The pixel projection with the half-texel offset; with loadIdentityView also the identity view.
void SetupPixelOrthoProjection(const Rectf& rect, GfxDevice& device, bool loadIdentityView, bool flip);
// Orthographic (0..1, 0..1) and identity view, for full-screen quads.
void LoadFullScreenOrthoMatrix(float zNear, float zFar, bool ignoreOffset, GfxDevice& device);
// Left, right, bottom, top, near, far, each with a unit normal (column-major matrix rows).
void ExtractProjectionPlanes(const Matrix4x4f& matrix, Plane outPlanes[6]);
// The six world clip planes of the device's projection x view into its built-in vectors.
void UpdateDeviceFrustumPlanes(GfxDevice& device);

// Saves view, world and projection; restores them (and the clip planes) when it goes.
class GfxMatrixStateSaver
{
  public:
    explicit GfxMatrixStateSaver(GfxDevice& device);
    ~GfxMatrixStateSaver();
    GfxMatrixStateSaver(const GfxMatrixStateSaver&) = delete;
    GfxMatrixStateSaver& operator=(const GfxMatrixStateSaver&) = delete;

  private:
    GfxDevice& m_Device;
    Matrix4x4f m_View, m_World, m_Projection;
};

// The same for view and projection only.
class GfxViewProjectionSaver
{
  public:
    explicit GfxViewProjectionSaver(GfxDevice& device);
    ~GfxViewProjectionSaver();
    GfxViewProjectionSaver(const GfxViewProjectionSaver&) = delete;
    GfxViewProjectionSaver& operator=(const GfxViewProjectionSaver&) = delete;

  private:
    GfxDevice& m_Device;
    Matrix4x4f m_View, m_Projection;
};

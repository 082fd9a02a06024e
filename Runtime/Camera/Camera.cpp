/*
 * Holds a camera's lens, viewport and target settings and derives from them the matrices,
 * coordinate conversions, rendering path and culling planes that rendering uses. Setters store a
 * value and mark what depends on it dirty; the const getters rebuild the matrices on demand and
 * cache them. Matrices given explicitly replace the derived ones until reset. An implicit aspect
 * ratio follows the pixel rectangle, so it is recomputed when the viewport, target or window
 * changes. While registered, the camera is removed from the render manager and added again when
 * its depth or target changes.
 */
#include "Runtime/Camera/Camera.h"

#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializationRegistries.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(Camera, kConcreteClass, &Camera::InitializeClass, nullptr,
                                            nullptr)
VORNA_IMPLEMENT_SERIALIZE(Camera)

namespace
{
constexpr ColorRGBAf kCameraDefaultBackground(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f);
// This platform drives one display.
constexpr uint32_t kCameraDisplayCount = 1;

// True when the x, y and z rows mix axes, as in an off-centre, sheared or oblique projection. The
// near and far getters then fall back to the stored clip distances.
bool IsNonStandardProjection(const Matrix4x4f& m)
{
    return m.Get(0, 1) != 0.0f || m.Get(0, 2) != 0.0f || m.Get(1, 0) != 0.0f || m.Get(1, 2) != 0.0f ||
           m.Get(2, 0) != 0.0f || m.Get(2, 1) != 0.0f;
}

// The texture given surfaces most likely belong to: the owner, else the target texture.
RenderTexture* LikelySurfaceOwner(RenderTexture* texture, RenderTexture* owner)
{
    return owner != nullptr ? owner : texture;
}

// A matrix that cannot be inverted yields the identity, so callers always receive an initialised
// matrix and no error.
Matrix4x4f InvertCameraMatrix(const Matrix4x4f& m)
{
    Matrix4x4f inverse;
    if (!InvertMatrix4x4General(m, inverse))
        inverse.SetIdentity();
    return inverse;
}
} // namespace

Camera::Camera(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), m_BackgroundColor(kCameraDefaultBackground)
{
    m_WorldToCameraMatrix.SetIdentity();
    m_ProjectionMatrix.SetIdentity();
    m_WorldToClipMatrix.SetIdentity();
    m_StoredCustomProjection.SetIdentity();
    CreateRenderState();
}

Camera::~Camera()
{
    DestroyRenderState();
}

void Camera::InitializeClass()
{
    RegisterRenamedField("Camera", "is ortho graphic", "orthographic");
    RegisterEngineMessageHandler(kClassID, kOnTransformChanged, &Camera::OnTransformChangedMessage,
                                 kIntParameter);
}

void Camera::OnTransformChangedMessage(Object* receiver, int, MessageData&)
{
    Camera& camera = *static_cast<Camera*>(receiver);
    // The world-to-clip matrix contains the view matrix, so both go stale when the transform
    // moves.
    camera.m_WorldToCameraDirty = camera.m_WorldToClipDirty = true;
}

void Camera::Reset()
{
    Super::Reset();
    m_ClearFlags = kClearSkybox;
    m_BackgroundColor = kCameraDefaultBackground;
    m_NormalizedViewPortRect = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
    m_NearClip = 0.3f;
    m_FarClip = 1000.0f;
    m_FieldOfView = 60.0f;
    m_Orthographic = false;
    m_OrthographicSize = 5.0f;
    m_Depth = 0.0f;
    // Counts writes to the depth; FinishLoading and SetDepth raise it too, so a new place that
    // writes m_Depth has to do the same.
    ++s_DepthChangeCount;
    m_RenderingPath = -1;
    m_TargetDisplay = 0;
    m_HDR = false;
    m_Aspect = 1.0f;
    m_TransparencySortMode = 0;
    m_WorldToCameraDirty = m_ProjectionDirty = m_WorldToClipDirty = true;
}

// The near plane is fixed first because the far limit depends on it: a perspective camera loaded
// with near 0 and far 0 ends at 0.01 and 0.02. An orthographic camera may keep a near plane at or
// below zero. A rendering path of -1 is legal and defers to the render loop settings.
void Camera::CheckConsistency()
{
    Super::CheckConsistency();
    m_RenderingPath = std::clamp(m_RenderingPath, -1, 2);
    if (!m_Orthographic && m_NearClip < 0.01f)
        m_NearClip = 0.01f;
    if (m_FarClip < m_NearClip + 0.01f)
        m_FarClip = m_NearClip + 0.01f;
}

void Camera::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // A read may have set the depth in place.
    ++s_DepthChangeCount;
    if ((mode & 1) == 0 && m_IsRegistered)
    {
        GetRenderManager().RemoveCamera(this);
        GetRenderManager().AddCamera(this);
    }
    m_WorldToCameraDirty = m_ProjectionDirty = m_WorldToClipDirty = true;
    // Comes after the base class has finished loading, since the ratio depends on the viewport and
    // target.
    if (m_ImplicitAspect)
        ResetAspect();
    if (m_HDR)
        CheckHDRSupport();
}

// Only logs: m_HDR keeps its value, and both warnings can appear for one camera.
void Camera::CheckHDRSupport() const
{
    // Without a device (tools loading scenes) there is nothing to render with, so nothing to say.
    if (!HasGfxDevice())
        return;
    if (GetRenderLoopSettings().antiAliasing > 0 && CalculateRenderingPath() == kRenderPathForward)
        ReportLogMessage(
            "HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. This camera "
            "will render without HDR buffers. Disable Antialiasing in the Quality settings if you "
            "want to use HDR.",
            0, __FILE__, __LINE__, kLogModeWarning, GetInstanceID());
    if (!IsDefaultHDRFormatSupported())
        ReportLogMessage(
            "HDR RenderTexture format is not supported on this platform. This camera will render "
            "without HDR buffers.",
            0, __FILE__, __LINE__, kLogModeWarning, GetInstanceID());
}

bool Camera::IsDefaultHDRFormatSupported()
{
    const int format = GetGfxDevice().GetDefaultHDRRTFormat();
    // The range test comes first because the format is used as an array index.
    return format >= 0 && format < DeviceCapabilities::kRenderTextureFormatCount &&
           GetDeviceCapabilities().renderTextureFormats[format];
}

void Camera::RegisterWithManager()
{
    m_IsRegistered = true;
    GetRenderManager().AddCamera(this);
    if (m_ImplicitAspect)
        ResetAspect();
    // Starting the last position at the current one, with zero velocity, keeps a newly registered
    // camera from seeming to have jumped from an old place.
    m_LastPosition = GetPosition();
    m_Velocity = Vector3f(0.0f, 0.0f, 0.0f);
    // No surface for other displays here: such a camera switches itself off.
    if (m_TargetDisplay >= kCameraDisplayCount)
        SetEnabled(false);
}

void Camera::UnregisterFromManager()
{
    m_IsRegistered = false;
    GetRenderManager().RemoveCamera(this);
}

void Camera::SetFov(float degrees)
{
    m_FieldOfView = degrees;
    MarkProjectionDirty();
}

// Stored as given. CheckConsistency applies the 0.01 minimum, and IsValidToRender turns down a
// perspective camera whose near plane is not positive.
void Camera::SetNear(float value)
{
    m_NearClip = value;
    MarkProjectionDirty();
}

void Camera::SetFar(float value)
{
    m_FarClip = value;
    MarkProjectionDirty();
}

void Camera::SetOrthographicSize(float value)
{
    m_OrthographicSize = value;
    MarkProjectionDirty();
}

void Camera::SetOrthographic(bool value)
{
    m_Orthographic = value;
    MarkProjectionDirty();
}

void Camera::SetDepth(float depth)
{
    m_Depth = depth;
    ++s_DepthChangeCount;
    // Registering again also zeroes the velocity and recomputes an implicit aspect, so a depth
    // change does more than reorder the camera.
    if (IsActiveInHierarchy() && GetEnabled())
    {
        UnregisterFromManager();
        RegisterWithManager();
    }
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    // The ratio comes from pixels, not from the normalized rectangle: the left half of a 1920 by
    // 1080 window gives 960 / 1080, about 0.89.
    if (m_ImplicitAspect)
        ResetAspect();
}

// An explicit ratio survives window, viewport and target changes until ResetAspect makes it
// implicit again.
void Camera::SetAspect(float aspect)
{
    m_Aspect = aspect;
    m_ImplicitAspect = false;
    MarkProjectionDirty();
}

void Camera::ResetAspect()
{
    const Rectf rect = GetPixelRect(true);
    // A rectangle without height, as with a minimised window, gives 1 instead of a division by
    // zero.
    m_Aspect = rect.height != 0.0f ? rect.width / rect.height : 1.0f;
    m_ImplicitAspect = true;
    MarkProjectionDirty();
}

void Camera::WindowSizeHasChanged()
{
    if (m_ImplicitAspect)
        ResetAspect();
}

RenderTexture* Camera::GetTargetTexture() const
{
    return m_TargetTexture;
}

// A null texture passes one null colour surface and a null depth surface, which leaves the camera
// without a texture target.
void Camera::SetTargetTexture(RenderTexture* texture)
{
    // A texture not made yet has no surfaces to keep.
    RenderSurfaceHandle color = texture != nullptr ? texture->GetColorSurface() : nullptr;
    RenderSurfaceHandle depth = texture != nullptr ? texture->GetDepthSurface() : nullptr;
    StoreTargetBuffers(texture, 1, &color, depth, nullptr);
}

bool Camera::SetTargetBuffers(RenderTexture* texture, int count, const RenderSurfaceHandle* colors,
                              RenderSurfaceHandle depth, RenderTexture* owner)
{
    // The check runs before anything is stored, so a refusal leaves the old target, registration
    // and aspect untouched.
    const std::string error =
        CameraTargetBuffers::Check(count, colors, depth, LikelySurfaceOwner(texture, owner));
    if (!error.empty())
    {
        ErrorStringObject("Camera target buffers refused: " + error + "; the camera keeps its target.",
                          GetInstanceID());
        return false;
    }
    StoreTargetBuffers(texture, count, colors, depth, owner);
    return true;
}

void Camera::StoreTargetBuffers(RenderTexture* texture, int count, const RenderSurfaceHandle* colors,
                                RenderSurfaceHandle depth, RenderTexture* owner)
{
    const int32_t id = texture != nullptr ? texture->GetInstanceID() : 0;
    // Without a texture the ID is 0 both for the window and for bare surfaces, so the surfaces
    // must be compared as well; otherwise switching between the two would look like no change.
    if (id == m_TargetTexture.GetInstanceID() && (id != 0 || m_TargetBuffers.Equals(count, colors, depth)))
        return;
    m_TargetTexture = PPtr<RenderTexture>(texture);
    m_TargetBuffers.Set(count, colors, depth, owner, LikelySurfaceOwner(texture, owner));
    // Moves between the on-screen and off-screen lists.
    if (m_IsRegistered)
    {
        GetRenderManager().RemoveCamera(this);
        GetRenderManager().AddCamera(this);
    }
    // Follows the target assignment because the pixel rectangle is measured on the new target.
    if (m_ImplicitAspect)
        ResetAspect();
}

bool Camera::SetTargetCubeFace(int face)
{
    if (face < -1 || face > 5)
    {
        ErrorStringObject("Camera target cube face " + std::to_string(face) +
                              " refused: a face is 0 to 5, or -1 for none.",
                          GetInstanceID());
        return false;
    }
    m_TargetCubeFace = face;
    return true;
}

// The orthographic size is half the view's height: size 5 with aspect 2 spans -10 to 10 across and
// -5 to 5 up. The clip distances are parameters so that GetProjectionMatrixWithNear can ask for
// another near plane.
Matrix4x4f Camera::GetImplicitProjectionMatrix(float zNear, float zFar) const
{
    Matrix4x4f matrix;
    if (m_Orthographic)
        matrix.SetOrtho(-m_OrthographicSize * m_Aspect, m_OrthographicSize * m_Aspect, -m_OrthographicSize,
                        m_OrthographicSize, zNear, zFar);
    else
        matrix.SetPerspective(m_FieldOfView, m_Aspect, zNear, zFar);
    return matrix;
}

const Matrix4x4f& Camera::GetProjectionMatrix() const
{
    // A custom projection is returned as it was set, whatever the flag says; lens changes reach
    // the matrix again after ResetProjectionMatrix.
    if (m_ProjectionDirty && m_ImplicitProjection)
    {
        m_ProjectionMatrix = GetImplicitProjectionMatrix(m_NearClip, m_FarClip);
        m_ProjectionDirty = false;
    }
    return m_ProjectionMatrix;
}

const Matrix4x4f& Camera::GetWorldToCameraMatrix() const
{
    if (m_WorldToCameraDirty && m_ImplicitWorldToCamera)
    {
        Matrix4x4f flip;
        // View space looks down negative Z while the transform looks along positive Z, so a point
        // 10 units ahead has local z 10 and view z -10. Code below negates the camera's Z axis for
        // the same reason.
        flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
        Matrix4x4f worldToLocal;
        worldToLocal.SetIdentity();
        if (const GameObject* gameObject = GetGameObject())
            if (const Transform* transform = gameObject->QueryTransform())
                worldToLocal = transform->GetWorldToLocalMatrix();
        MultiplyMatrices4x4(&flip, &worldToLocal, &m_WorldToCameraMatrix);
        m_WorldToCameraDirty = false;
    }
    return m_WorldToCameraMatrix;
}

Matrix4x4f Camera::GetCameraToWorldMatrix() const
{
    return InvertCameraMatrix(GetWorldToCameraMatrix());
}

const Matrix4x4f& Camera::GetWorldToClipMatrix() const
{
    // Reading the parts first lets their own dirtiness reach the product.
    if (m_WorldToCameraDirty || (m_ProjectionDirty && m_ImplicitProjection))
        m_WorldToClipDirty = true;
    if (m_WorldToClipDirty)
    {
        const Matrix4x4f& projection = GetProjectionMatrix();
        const Matrix4x4f& view = GetWorldToCameraMatrix();
        MultiplyMatrices4x4(&projection, &view, &m_WorldToClipMatrix);
        m_WorldToClipDirty = false;
    }
    return m_WorldToClipMatrix;
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_ProjectionMatrix = matrix;
    m_ImplicitProjection = false;
    m_WorldToClipDirty = true;
    // Elements 2 and 6 are the x and y terms of the depth row; both are zero unless the near plane
    // is tilted. A tilted matrix is used for rendering but does not replace the base that
    // GetProjectionMatrixWithNear works from.
    if (matrix[2] == 0.0f && matrix[6] == 0.0f)
    {
        m_StoredCustomProjection = matrix;
        m_ImplicitProjectionBase = false;
    }
}

void Camera::ResetProjectionMatrix()
{
    m_ImplicitProjection = true;
    m_ImplicitProjectionBase = true;
    MarkProjectionDirty();
}

// Rebuilds the projection with another near distance and the same view angles. For a custom base
// it recovers the near rectangle from the matrix, scales it by n over the old near, and composes a
// new matrix. With near 1, p[0] = 1 and p[8] = 0 the width a is 2; for n = 2 the sides become -2
// and 2, so out[0] is 4 / 4 = 1 again.
Matrix4x4f Camera::GetProjectionMatrixWithNear(float n) const
{
    if (m_ImplicitProjectionBase)
        return GetImplicitProjectionMatrix(n, m_FarClip);
    const Matrix4x4f& p = m_StoredCustomProjection;
    const float s = n / m_NearClip;
    const float a = 2.0f * m_NearClip / p[0];
    const float b = 2.0f * m_NearClip / p[5];
    const float right = s * a * (p[8] + 1.0f) / 2.0f;
    const float left = s * a * ((p[8] + 1.0f) / 2.0f - 1.0f);
    const float top = s * b * (p[9] + 1.0f) / 2.0f;
    const float bottom = s * b * ((p[9] + 1.0f) / 2.0f - 1.0f);
    const float f = m_FarClip;
    Matrix4x4f out;
    out.SetZero();
    out[0] = 2.0f * n / (right - left);
    out[8] = (right + left) / (right - left);
    out[5] = 2.0f * n / (top - bottom);
    out[9] = (top + bottom) / (top - bottom);
    out[10] = -(f + n) / (f - n);
    out[14] = -2.0f * f * n / (f - n);
    out[11] = -1.0f;
    return out;
}

float Camera::GetProjectionNear() const
{
    const Matrix4x4f& m = GetProjectionMatrix();
    if (m_ImplicitProjection || IsNonStandardProjection(m))
        return m_NearClip;
    // The near plane is the sum of the matrix's third and fourth rows, and its offset over its
    // normal's length is the distance. For near 1 and far 3, m[10] = -2, m[11] = -1 and m[14] =
    // -3, giving 3 / 3 = 1.
    return -(m[14] + m[15]) / Magnitude(Vector3f(m[2] + m[3], m[6] + m[7], m[10] + m[11]));
}

float Camera::GetProjectionFar() const
{
    const Matrix4x4f& m = GetProjectionMatrix();
    if (m_ImplicitProjection || IsNonStandardProjection(m))
        return m_FarClip;
    // The far plane is the fourth row minus the third: with the same matrix, 3 / 1 = 3.
    return (m[15] - m[14]) / Magnitude(Vector3f(m[3] - m[2], m[7] - m[6], m[11] - m[10]));
}

Vector3f Camera::GetPosition() const
{
    if (const GameObject* gameObject = GetGameObject())
        if (const Transform* transform = gameObject->QueryTransform())
            return transform->GetPosition();
    return Vector3f(0.0f, 0.0f, 0.0f);
}

// A target texture wins over bare surfaces, and live surfaces win over the window. zeroOrigin
// matters only for the window, as the other two already start at zero.
Rectf Camera::GetTargetRect(bool zeroOrigin) const
{
    if (const RenderTexture* texture = GetTargetTexture())
        return Rectf(0.0f, 0.0f, static_cast<float>(texture->GetGLWidth()),
                     static_cast<float>(texture->GetGLHeight()));
    if (const RenderSurfaceHandle color = m_TargetBuffers.GetLiveColor())
        return Rectf(0.0f, 0.0f, static_cast<float>(color->width), static_cast<float>(color->height));
    Rectf window = GetRenderManager().GetWindowRect();
    if (zeroOrigin)
        window.x = window.y = 0.0f;
    return window;
}

Rectf Camera::GetPixelRect(bool zeroOrigin) const
{
    const Rectf target = GetTargetRect(zeroOrigin);
    const Rectf& v = m_NormalizedViewPortRect;
    Rectf rect(target.x + v.x * target.width, target.y + v.y * target.height, v.width * target.width,
               v.height * target.height);
    // A viewport may reach past its target: x 0.5 and width 1 on an 800-pixel target cover 400 to
    // 1200 and are cut to 400 to 800.
    ClipRect(rect, target);
    return rect;
}

bool Camera::IsValidToRender() const
{
    const Rectf& v = m_NormalizedViewPortRect;
    // Refuses a viewport that is empty or lies wholly outside the unit square; one that overlaps
    // it partly is accepted and clipped later.
    if (v.width <= 0.00001f || v.height <= 0.00001f || v.x >= 1.0f || v.y >= 1.0f || v.GetXMax() <= 0.0f ||
        v.GetYMax() <= 0.0f)
        return false;
    if (m_FarClip <= m_NearClip)
        return false;
    // Returns before the near-plane test, since an orthographic view has no eye point and may
    // start at or behind the camera.
    if (m_Orthographic)
        return std::fabs(m_OrthographicSize) >= 0.000001f;
    return m_NearClip > 0.0f && std::fabs(m_FieldOfView) >= 0.000001f;
}

// Slot 0 holds camera-to-world and slot 1 clip-to-world. UnprojectPoint uses references to both at
// once, so the two must not share a slot: a miss overwrites the matrix that an earlier reference
// points to.
const Matrix4x4f& Camera::CachedInverse(int slot, const Matrix4x4f& matrix) const
{
    InverseCache& cache = m_Inverses[slot];
    // Compared bit for bit: the same bits invert to the same bits, so a hit changes no result.
    if (!cache.valid || std::memcmp(&cache.source, &matrix, sizeof(Matrix4x4f)) != 0)
    {
        cache.source = matrix;
        cache.inverse = InvertCameraMatrix(matrix);
        cache.valid = true;
    }
    return cache.inverse;
}

Vector3f Camera::WorldToScreenPoint(const Vector3f& point, bool* canProject) const
{
    const RectInt pixels = RoundRectToPixels(GetPixelRect(true));
    const Matrix4x4f& clip = GetWorldToClipMatrix();
    const Matrix4x4f& cameraToWorld = CachedInverse(0, GetWorldToCameraMatrix());
    const float w =
        clip.Get(3, 0) * point.x + clip.Get(3, 1) * point.y + clip.Get(3, 2) * point.z + clip.Get(3, 3);
    // In a perspective view w is zero in the plane through the eye, where the division below has
    // no result.
    if (std::fabs(w) <= 0.0000001f)
    {
        if (canProject != nullptr)
            *canProject = false;
        return Vector3f(0.0f, 0.0f, 0.0f);
    }
    const float cx =
        clip.Get(0, 0) * point.x + clip.Get(0, 1) * point.y + clip.Get(0, 2) * point.z + clip.Get(0, 3);
    const float cy =
        clip.Get(1, 0) * point.x + clip.Get(1, 1) * point.y + clip.Get(1, 2) * point.z + clip.Get(1, 3);
    if (canProject != nullptr)
        *canProject = true;
    // Clip x / w runs from -1 to 1 across the rectangle, so 0 lands on pixel 400 of 800. The
    // returned z is the distance along the view direction in world units, negative behind the
    // camera; such points still report canProject as true.
    return Vector3f(static_cast<float>(pixels.x) + static_cast<float>(pixels.width) * (cx / w + 1.0f) * 0.5f,
                    static_cast<float>(pixels.y) + static_cast<float>(pixels.height) * (cy / w + 1.0f) * 0.5f,
                    -Dot(point - cameraToWorld.GetPosition(), cameraToWorld.GetAxisZ()));
}

// The inverse of WorldToScreenPoint: point.z is a distance along the view direction, not a clip
// depth. On failure out is zero and the result is false.
bool Camera::UnprojectPoint(const Vector3f& point, const Rectf& rect, Vector3f& out) const
{
    // The depth 0.95 just picks some point on the pixel's ray inside the clip volume; the
    // perspective branch rescales it, so the choice does not set the result's depth.
    const Vector3f normalized((point.x - rect.x) * 2.0f / rect.width - 1.0f,
                              (point.y - rect.y) * 2.0f / rect.height - 1.0f, 0.95f);
    const Matrix4x4f& clipToWorld = CachedInverse(1, GetWorldToClipMatrix());
    if (m_Orthographic)
    {
        // No eye point to scale from: the depth along the view axis runs linearly between the
        // pixel's points on the near and far planes.
        Vector3f nearPoint, farPoint;
        const Matrix4x4f& toWorld = CachedInverse(0, GetWorldToCameraMatrix());
        if (!clipToWorld.PerspectiveMultiplyPoint3(Vector3f(normalized.x, normalized.y, -1.0f), nearPoint) ||
            !clipToWorld.PerspectiveMultiplyPoint3(Vector3f(normalized.x, normalized.y, 1.0f), farPoint))
        {
            out = Vector3f(0.0f, 0.0f, 0.0f);
            return false;
        }
        const float nearDepth = -Dot(nearPoint - toWorld.GetPosition(), toWorld.GetAxisZ());
        const float farDepth = -Dot(farPoint - toWorld.GetPosition(), toWorld.GetAxisZ());
        if (std::fabs(farDepth - nearDepth) < 0.000001f)
        {
            out = Vector3f(0.0f, 0.0f, 0.0f);
            return false;
        }
        // With the planes at depths 1 and 101, a requested depth of 26 lies a quarter of the way
        // from the near point to the far one.
        out = nearPoint + (farPoint - nearPoint) * ((point.z - nearDepth) / (farDepth - nearDepth));
        return true;
    }
    Vector3f world;
    if (!clipToWorld.PerspectiveMultiplyPoint3(normalized, world))
    {
        out = Vector3f(0.0f, 0.0f, 0.0f);
        return false;
    }
    const Matrix4x4f& cameraToWorld = CachedInverse(0, GetWorldToCameraMatrix());
    const Vector3f position = cameraToWorld.GetPosition();
    const Vector3f d = world - position;
    // The depth of the sample point along the view axis. If it is 20 and point.z is 5, the offset
    // from the eye is scaled by a quarter, which puts the result at depth 5.
    const float t = -Dot(d, cameraToWorld.GetAxisZ());
    if (std::fabs(t) < 0.000001f)
    {
        out = Vector3f(0.0f, 0.0f, 0.0f);
        return false;
    }
    out = position + d * (point.z / t);
    return true;
}

Vector3f Camera::ScreenToWorldPoint(const Vector3f& point) const
{
    const RectInt pixels = RoundRectToPixels(GetPixelRect(true));
    const Rectf rect(static_cast<float>(pixels.x), static_cast<float>(pixels.y),
                     static_cast<float>(pixels.width), static_cast<float>(pixels.height));
    Vector3f out;
    // The result is not tested, so a point that cannot be unprojected comes back as the world
    // origin.
    UnprojectPoint(point, rect, out);
    return out;
}

// Measured between the two corners of one horizontal edge, both unprojected at the far clip
// distance.
float Camera::GetFarPlaneWidth() const
{
    const Rectf pixels = GetPixelRect();
    const Vector3f left = ScreenToWorldPoint(Vector3f(pixels.x, pixels.y, m_FarClip));
    const Vector3f right = ScreenToWorldPoint(Vector3f(pixels.x + pixels.width, pixels.y, m_FarClip));
    return Magnitude(right - left);
}

// The ray starts on the near plane, not at the eye, and its direction comes from a second point
// one unit deeper. This works for orthographic views too, where rays are parallel. If either point
// fails, the ray starts at the camera and runs along world Z.
Ray Camera::ScreenPointToRay(const Vector3f& point) const
{
    const RectInt pixels = RoundRectToPixels(GetPixelRect(true));
    const Rectf rect(static_cast<float>(pixels.x), static_cast<float>(pixels.y),
                     static_cast<float>(pixels.width), static_cast<float>(pixels.height));
    Vector3f a, b;
    const float zNear = GetNear();
    Ray ray;
    if (UnprojectPoint(Vector3f(point.x, point.y, zNear), rect, a) &&
        UnprojectPoint(Vector3f(point.x, point.y, zNear + 1.0f), rect, b))
    {
        ray.origin = a;
        ray.direction = Normalize(b - a);
    }
    else
    {
        ray.origin = GetPosition();
        ray.direction = Vector3f(0.0f, 0.0f, 1.0f);
    }
    return ray;
}

Vector3f Camera::WorldToViewportPoint(const Vector3f& point) const
{
    return ScreenToViewportPoint(WorldToScreenPoint(point));
}

Vector3f Camera::ScreenToViewportPoint(const Vector3f& point) const
{
    const Rectf pixel = GetPixelRect(true);
    return Vector3f((point.x - pixel.x) / pixel.width, (point.y - pixel.y) / pixel.height, point.z);
}

Vector3f Camera::ViewportToWorldPoint(const Vector3f& point) const
{
    const Rectf pixel = GetPixelRect(true);
    return ScreenToWorldPoint(
        Vector3f(pixel.x + point.x * pixel.width, pixel.y + point.y * pixel.height, point.z));
}

// Undoes the projection's scale and centre shift at a given depth, without the view matrix. At
// depth 10 with a horizontal scale of 1 and no shift, viewport x 0.5 gives 0 and x 1 gives 10. The
// returned z is the positive depth, not the negative z of view space.
Vector3f Camera::ViewportToCameraPoint(const Vector3f& point) const
{
    const Matrix4x4f& projection = GetProjectionMatrix();
    const float depth = point.z;
    if (std::fabs(projection.Get(0, 0)) <= 0.0000001f || std::fabs(projection.Get(1, 1)) <= 0.0000001f)
        return Vector3f(0.0f, 0.0f, depth);
    const float x = ((2.0f * point.x - 1.0f) + projection.Get(0, 2)) * depth / projection.Get(0, 0);
    const float y = ((2.0f * point.y - 1.0f) + projection.Get(1, 2)) * depth / projection.Get(1, 1);
    return Vector3f(x, y, depth);
}

// The fallbacks run in order, so an orthographic camera asking for the pre-pass drops to forward
// and, below shader level 20, on to vertex lit. A path value that is neither vertex lit nor
// pre-pass comes out as forward.
int Camera::CalculateRenderingPath() const
{
    int path = m_RenderingPath;
    if (path == -1)
        path = GetRenderLoopSettings().mobileRenderingPath;
    // The pre-pass needs a device that runs it, a perspective camera and render textures.
    if (path == kRenderPathPrePass &&
        !(GetDeviceCapabilities().hasLightPrePass && !m_Orthographic && RenderTexture::IsEnabled()))
        path = kRenderPathForward;
    if (path == kRenderPathForward && GetDeviceCapabilities().shaderLevel < 20)
        path = kRenderPathVertexLit;
    return path == kRenderPathVertexLit || path == kRenderPathPrePass ? path : kRenderPathForward;
}

void Camera::CalculateCullingParameters(CullingParameters& parameters) const
{
    parameters.position = GetPosition();
    parameters.lodPosition = parameters.position;
    parameters.fieldOfView = m_FieldOfView;
    parameters.orthographicSize = m_OrthographicSize;
    parameters.orthographic = m_Orthographic;
    parameters.pixelHeight = static_cast<int>(GetPixelRect(true).height);
    parameters.cullingMask = m_CullingMask.m_Bits;
    parameters.worldToClip = GetWorldToClipMatrix();
    float layerBase = 0.0f;
    CalculateFrustumPlanes(parameters.worldToClip, m_FarClip, parameters.planes, layerBase, false);
    parameters.planeCount = 6;
    // Every layer culls at the far plane unless given its own view distance, turned here into the
    // distance term of a plane parallel to the far plane.
    parameters.layerCullMode = kLayerCullPlanar;
    for (int layer = 0; layer < 32; ++layer)
    {
        const float distance = m_LayerCullDistances[layer];
        // A layer distance of 0 means the far clip distance. If the camera stands 10 units along
        // its own view direction, layerBase is 10, and a layer limit of 50 gives the plane term
        // 60.
        parameters.layerCullDistances[layer] = layerBase + (distance == 0.0f ? m_FarClip : distance);
    }
}

// layerBase is the far plane's distance term with the far distance taken out, so adding another
// distance gives a parallel plane that far from the camera.
void Camera::CalculateFrustumPlanes(const Matrix4x4f& worldToClip, float farDistance, Plane planes[6],
                                    float& layerBase, bool exact) const
{
    ExtractProjectionPlanes(worldToClip, planes);
    layerBase = planes[5].distance - farDistance;
    // A custom view matrix need not agree with the transform, so its planes stay as extracted
    // unless the caller asks for exact ones.
    if (!m_ImplicitWorldToCamera && !exact)
        return;
    // Near and far straight from the transform: exact, whatever the matrix rounds.
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    const Vector3f zAxis = cameraToWorld.GetAxisZ();
    const float length = Magnitude(zAxis);
    // The Z axis of camera-to-world points backwards, hence the minus. Dividing by its length
    // removes scale, which would otherwise stretch the clip distances; a collapsed axis gives a
    // zero normal instead of a division by zero.
    const Vector3f view = length > 0.00001f ? -zAxis / length : Vector3f(0.0f, 0.0f, 0.0f);
    // The camera's position along its own (unit) Z axis.
    const float along = -Dot(view, GetPosition());
    planes[4] = Plane(view, along - m_NearClip);
    planes[5] = Plane(-view, farDistance - along);
    layerBase = -along;
}

Rectf GetCameraOrWindowRect(const Camera* camera)
{
    if (camera != nullptr)
        return camera->GetPixelRect(true);
    // The origin is dropped to match GetPixelRect(true), so callers get the same kind of rectangle
    // with or without a camera.
    const Rectf& window = GetRenderManager().GetWindowRect();
    return Rectf(0.0f, 0.0f, window.width, window.height);
}

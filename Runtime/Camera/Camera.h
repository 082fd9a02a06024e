#pragma once

// The component through which the scene is seen: view settings saved with a level, the
// projection, world-to-camera and world-to-clip matrices derived on demand, point conversions
// between world, screen (pixels) and viewport (0..1) spaces, and registration with the render
// manager while it is enabled on an active game object (Camera.cpp). Culling and drawing through
// the render loops are CameraRendering.cpp's. Main thread only.

#include "Runtime/Camera/CameraTargetBuffers.h"
#include "Runtime/Camera/IntermediateRenderers.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Math/BitField.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>
#include <string>

class RenderTexture;
class Shader;
class Texture;
struct ImageFilter;
struct CullingOutput;
struct CullingParameters;
struct RenderLoopState;
struct MessageData;

enum CameraClearFlags : uint32_t
{
    kClearSkybox = 1,
    kClearSolidColor = 2,
    kClearDepthOnly = 3,
    kClearNothing = 4,
};

enum CameraRenderFlags : int
{
    kRenderFlagEvenWhenDisabled = 1,
    kRenderFlagSetRenderTarget = 2,
    kRenderFlagPrepareImageFilters = 4,
    kRenderFlagDontRestoreState = 8,
    kRenderFlagOpaqueFilterTarget = 0x10,
    kRenderFlagReplacementShader = 0x20,
};

// Culling options: cull a disabled or inactive camera too; occlusion data; shadow casters.
// Depth texture modes: a depth texture, and one of view-space normals with depth.
enum DepthTextureMode : int
{
    kDepthTextureDepth = 1,
    kDepthTextureDepthNormals = 2,
};

enum CameraCullOptions : int
{
    kCullOptionEvenWhenDisabled = 1,
    kCullOptionOcclusion = 2,
    kCullOptionShadows = 4,
};

struct Ray
{
    Vector3f origin;
    Vector3f direction;
};

class Camera : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(Camera, Behaviour, 20)
  public:
    Camera(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void FinishLoading(int mode) override;

    static void InitializeClass();
    static void OnTransformChangedMessage(Object* receiver, int messageID, MessageData& data);

    VORNA_DECLARE_SERIALIZE(Camera)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // Settings; the projection setters mark projection and world-to-clip dirty.
    float GetFov() const { return m_FieldOfView; }
    void SetFov(float degrees);
    float GetNear() const { return m_NearClip; }
    void SetNear(float value);
    float GetFar() const { return m_FarClip; }
    void SetFar(float value);
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float value);
    bool GetOrthographic() const { return m_Orthographic; }
    void SetOrthographic(bool value);
    float GetDepth() const { return m_Depth; }
    // Re-registers an active camera so that the list order follows the depth.
    void SetDepth(float depth);
    // Grows whenever any camera's depth may have changed (set, reset or loaded), so that an order
    // kept by depth can be checked without reading every depth.
    static uint32_t GetDepthChangeCount() { return s_DepthChangeCount; }
    uint32_t GetCullingMask() const { return m_CullingMask.m_Bits; }
    // 32 view distances, one per layer (0: the far clip).
    const float* GetLayerCullDistances() const { return m_LayerCullDistances; }
    void SetCullingMask(uint32_t mask) { m_CullingMask.m_Bits = mask; }
    // The layers whose objects take pointer events through this camera; nothing changes it.
    uint32_t GetEventMask() const { return m_EventMask; }
    uint32_t GetClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(uint32_t flags) { m_ClearFlags = flags; }
    const ColorRGBAf& GetBackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(const ColorRGBAf& color) { m_BackgroundColor = color; }
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    void SetNormalizedViewportRect(const Rectf& rect);
    int GetRenderingPath() const { return m_RenderingPath; }
    uint32_t GetTargetDisplay() const { return m_TargetDisplay; }
    void SetTargetDisplay(uint32_t display) { m_TargetDisplay = display; }

    float GetAspect() const { return m_Aspect; }
    void SetAspect(float aspect);
    void ResetAspect();
    void WindowSizeHasChanged();

    // The target; a camera with one renders before every on-screen camera.
    RenderTexture* GetTargetTexture() const;
    // Its colour and depth surfaces (the back buffer's for none) become the target buffers.
    void SetTargetTexture(RenderTexture* texture);
    // The target texture (or none) and the surfaces drawn into when there is none, with the
    // render texture that owns them; a registered camera is registered again, which moves it
    // between the on-screen and off-screen lists. Nothing changes for the same texture, or for
    // no texture and the same surfaces. false, logged with the camera, for surfaces that cannot
    // be bound together (CameraTargetBuffers::Check), keeping the old target.
    bool SetTargetBuffers(RenderTexture* texture, int count, const RenderSurfaceHandle* colors,
                          RenderSurfaceHandle depth, RenderTexture* owner);
    const CameraTargetBuffers& GetTargetBuffers() const { return m_TargetBuffers; }
    // The face of a cube-map target drawn into: 0-5 (+X, -X, +Y, -Y, +Z, -Z), -1 none (the
    // device's first). false, logged, for any other value, which is not kept.
    int GetTargetCubeFace() const { return m_TargetCubeFace; }
    bool SetTargetCubeFace(int face);
    // Binds the texture (none: the target buffers) at mip 0, on the target cube face when the
    // target is a cube map.
    void SetActiveTarget(RenderTexture* texture);
    bool HasTargetTexture() const { return GetTargetTexture() != nullptr; }

    const Matrix4x4f& GetProjectionMatrix() const;
    const Matrix4x4f& GetWorldToCameraMatrix() const;
    Matrix4x4f GetCameraToWorldMatrix() const;
    const Matrix4x4f& GetWorldToClipMatrix() const;
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void ResetProjectionMatrix();
    Matrix4x4f GetImplicitProjectionMatrix(float zNear, float zFar) const;
    Matrix4x4f GetProjectionMatrixWithNear(float zNear) const;
    float GetProjectionNear() const;
    float GetProjectionFar() const;
    Vector3f GetPosition() const;

    // The target's size; the window rect when there is no target. zeroOrigin drops the offset.
    Rectf GetTargetRect(bool zeroOrigin) const;
    // The normalized viewport on the target, clipped to it.
    Rectf GetPixelRect(bool zeroOrigin = true) const;
    bool IsValidToRender() const;

    Vector3f WorldToScreenPoint(const Vector3f& point, bool* canProject = nullptr) const;
    Vector3f ScreenToWorldPoint(const Vector3f& point) const;
    Ray ScreenPointToRay(const Vector3f& point) const;
    // The view's width in world units at the far clip distance.
    float GetFarPlaneWidth() const;
    Vector3f WorldToViewportPoint(const Vector3f& point) const;
    Vector3f ScreenToViewportPoint(const Vector3f& point) const;
    Vector3f ViewportToWorldPoint(const Vector3f& point) const;
    // The camera-space x and y at view depth point.z under the viewport point (x, y in 0..1) of a
    // perspective projection, with that depth as z (positive in front of the camera, which looks
    // down -Z); x and y 0 when the projection has no scale.
    Vector3f ViewportToCameraPoint(const Vector3f& point) const;

    // Culling of this camera against the renderer scene (no occlusion data on this platform).
    void Cull(CullingOutput& output);
    // Culling without a replacement of its own gives the output this one (none: empty shader).
    void SetReplacementShader(Shader* shader, const std::string& tag);
    // The six planes of the clip matrix (left, right, bottom, top, near, far); with exact, near and
    // far come from the camera's transform instead. layerBase is the far plane's distance term
    // without the far clip.
    void CalculateFrustumPlanes(const Matrix4x4f& worldToClip, float farDistance, Plane planes[6],
                                float& layerBase, bool exact) const;
    // With a replacement shader; the tag picks each material's sub-shader (empty: sub-shader 0).
    void CullWithReplacement(Shader* replacement, const std::string& tag, CullingOutput& output);
    void CustomCull(int optionFlags, Shader* replacement, const std::string& tag, CullingOutput& output);
    // Culls and renders at once, outside the camera loops, keeping the device's state unless
    // asked not to.
    void RenderImmediately(int renderFlags, Shader* replacement, const std::string& tag);
    // Current camera, viewport, matrices and constants for drawing by hand.
    void SetupForImmediateUse();
    // Renders the culled output: viewport, matrices and built-in constants, then the render loop
    // of the camera's rendering path between OnPreRender and OnPostRender.
    void Render(CullingOutput& output, int renderFlags);
    // One-frame renderers drawn by this camera only, deleted once it has rendered.
    IntermediateRenderers& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    // Viewport (with kRenderFlagSetRenderTarget), matrices and the built-in shader constants.
    void SetupRender(int renderFlags);
    void SetupShaderParams();
    // Clears as the clear flags say; colorOnly keeps depth and stencil.
    void ClearScreen(bool colorOnly);
    // The skybox when the clear flags ask for it: the camera's enabled Skybox, else the render
    // settings' material.
    void RenderSkybox();
    // The pixel rect with its origin at 0, 0 (the whole target while drawing into a texture).
    Rectf GetRenderRectangle() const;
    // The path the loops use: -1 takes the player settings' path; the light pre-pass needs a
    // device that can run it; forward needs programmable shaders.
    int CalculateRenderingPath() const;
    void SetRenderingPath(int path) { m_RenderingPath = path; }
    int GetTransparencySortMode() const { return m_TransparencySortMode; }
    void SetTransparencySortMode(int mode) { m_TransparencySortMode = mode; }
    RenderLoopState& GetRenderLoopState() { return *m_RenderLoop; }

    // Scripts with OnRenderImage on the camera's game object.
    void AddImageFilter(const ImageFilter& filter);
    void RemoveImageFilter(const ImageFilter& filter);
    // Where the camera draws now: its target texture, an image-filter texture or none (the
    // back buffer). Set by SetupRender, back to the target texture at the end of Render.
    RenderTexture* GetCurrentTargetTexture() const { return m_CurrentTargetTexture; }
    void SetCurrentTargetTexture(RenderTexture* texture) { m_CurrentTargetTexture = texture; }
    // HDR buffers: asked for, supported, and either no anti-aliasing or the light pre-pass.
    bool CalculateUsingHDR() const;
    // Warns, with the camera as context, when HDR cannot be used here (loading runs it for HDR cameras).
    void CheckHDRSupport() const;
    // Needs a device.
    static bool IsDefaultHDRFormatSupported();
    bool GetUsingHDR() const { return m_UsingHDR; }
    bool GetHDR() const { return m_HDR; }
    void SetHDR(bool hdr) { m_HDR = hdr; }
    // Whether the frame must be drawn into a texture before the filters see it.
    bool NeedsIntermediateTexture() const;
    int GetIntermediateAntiAliasing() const;
    bool RendersDirectlyToBackBuffer(bool forceIntoTexture) const;
    int GetDepthTextureMode() const { return m_DepthTextureMode; }
    void SetDepthTextureMode(int mode) { m_DepthTextureMode = mode; }
    // Renders the depth textures the mode asks for and publishes them to shaders.
    void UpdateDepthTextures(const CullingOutput& output);
    void ReleaseDepthTextures();
    RenderTexture* GetDepthTexture() const { return m_DepthTexture; }
    RenderTexture* GetDepthNormalsTexture() const { return m_DepthNormalsTexture; }
    // The hidden depth shaders, when they exist and run on the device.
    static Shader* GetDepthTextureShader();
    static Shader* GetDepthNormalsTextureShader();
    const Vector3f& GetVelocity() const { return m_Velocity; }

  protected:
    ~Camera() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

  private:
    // The loops' state and depth textures the camera owns (CameraRendering.cpp).
    void CreateRenderState();
    void DestroyRenderState();
    void MarkProjectionDirty() { m_ProjectionDirty = m_WorldToClipDirty = true; }
    bool UnprojectPoint(const Vector3f& point, const Rectf& rect, Vector3f& out) const;
    // The inverse of the camera-to-world (slot 0) or world-to-clip (slot 1) matrix, kept with
    // the matrix it was made from: a script converting many points between the screen and the
    // world inverts once per camera pose rather than once or twice a point. Main thread only.
    const Matrix4x4f& CachedInverse(int slot, const Matrix4x4f& matrix) const;
    void RenderDepthTexture(const CullingOutput& output, RenderTexture*& slot, int colorFormat,
                            Shader* shader, const ColorRGBAf& clearColor, const char* property);
    void RenderFlaresAndRenderObjects();
    // Clears the camera's rectangle of the target, scissored to it.
    void ClearScreenRect(uint32_t flags, const float rgba[4]);
    void StoreTargetBuffers(RenderTexture* texture, int count, const RenderSurfaceHandle* colors,
                            RenderSurfaceHandle depth, RenderTexture* owner);
    // The view's planes, layer distances and the rest the camera itself decides.
    void CalculateCullingParameters(CullingParameters& parameters) const;
    // Those, then the scene's node ranges and this camera's LOD masks into the output.
    void PrepareCullingParameters(CullingParameters& parameters, CullingOutput& output);

    // Serialized
    uint32_t m_ClearFlags = kClearSkybox;
    ColorRGBAf m_BackgroundColor;
    Rectf m_NormalizedViewPortRect{0.0f, 0.0f, 1.0f, 1.0f};
    float m_NearClip = 0.3f;
    float m_FarClip = 1000.0f;
    float m_FieldOfView = 60.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 5.0f;
    float m_Depth = 0.0f;
    static inline uint32_t s_DepthChangeCount = 0;
    BitField m_CullingMask;
    int m_RenderingPath = -1;
    PPtr<RenderTexture> m_TargetTexture;
    uint32_t m_TargetDisplay = 0;
    bool m_HDR = false;
    bool m_OcclusionCulling = true;
    float m_StereoConvergence = 10.0f;
    float m_StereoSeparation = 0.022f;
    PPtr<Shader> m_ReplacementShader;
    std::string m_ReplacementTag;

    // Run time
    mutable Matrix4x4f m_WorldToCameraMatrix;
    mutable Matrix4x4f m_ProjectionMatrix;
    mutable Matrix4x4f m_WorldToClipMatrix;
    Matrix4x4f m_StoredCustomProjection;
    float m_Aspect = 1.0f;
    uint32_t m_EventMask = 0xFFFFFFFFu;
    int m_TransparencySortMode = 0;
    float m_LayerCullDistances[32] = {};
    IntermediateRenderers m_IntermediateRenderers;
    Vector3f m_Velocity;
    Vector3f m_LastPosition;
    struct InverseCache
    {
        Matrix4x4f source;
        Matrix4x4f inverse;
        bool valid = false;
    };
    mutable InverseCache m_Inverses[2];
    mutable bool m_WorldToCameraDirty = true;
    mutable bool m_ProjectionDirty = true;
    mutable bool m_WorldToClipDirty = true;
    bool m_ImplicitWorldToCamera = true;
    bool m_ImplicitProjection = true;
    bool m_ImplicitProjectionBase = true;
    bool m_ImplicitAspect = true;
    bool m_IsRegistered = false;
    bool m_IsCulling = false;
    bool m_IsRendering = false;
    RenderLoopState* m_RenderLoop = nullptr;
    RenderTexture* m_CurrentTargetTexture = nullptr;
    CameraTargetBuffers m_TargetBuffers;
    int m_TargetCubeFace = -1;
    RenderTexture* m_DepthTexture = nullptr;
    RenderTexture* m_DepthNormalsTexture = nullptr;
    int m_DepthTextureMode = 0;
    bool m_UsingHDR = false;
};
VORNA_DECLARE_CLASS_REGISTRAR(Camera)

// The camera's pixel rect on its target counted from the target's origin, or the render manager's
// window from 0,0 without a camera.
Rectf GetCameraOrWindowRect(const Camera* camera);

template <class TransferFunction> void Camera::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_ClearFlags, "m_ClearFlags", 2048);
    transfer.Transfer(m_BackgroundColor, "m_BackGroundColor", 2048);
    transfer.Transfer(m_NormalizedViewPortRect, "m_NormalizedViewPortRect");
    transfer.Transfer(m_NearClip, "near clip plane");
    transfer.Transfer(m_FarClip, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view", 2048);
    transfer.Transfer(m_Orthographic, "orthographic");
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    transfer.Transfer(m_Depth, "m_Depth");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_TargetTexture, "m_TargetTexture");
    transfer.Transfer(m_TargetDisplay, "m_TargetDisplay");
    transfer.Transfer(m_HDR, "m_HDR");
    transfer.Transfer(m_OcclusionCulling, "m_OcclusionCulling");
    transfer.Align();
    transfer.Transfer(m_StereoConvergence, "m_StereoConvergence");
    transfer.Transfer(m_StereoSeparation, "m_StereoSeparation");
}

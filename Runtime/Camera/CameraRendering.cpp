// The camera's rendering: culling the scene for it, setting up its target and shader values,
// running its path's loops, clearing, the skybox and the depth textures. The view (matrices,
// rects, point conversions) is Camera.cpp's; the loops, lights and shadows are reached from here
// only, so they may read the view without reaching back into rendering.

#include "Runtime/Camera/Camera.h"

#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/LODManager.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderLoopDispatch.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RenderLoopTrace.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Modules/IGUI.h"
#include "Runtime/Modules/ITerrainManager.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Textures/ClearRenderTarget.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempBufferPool.h"
#include "Runtime/Textures/Texture.h"

#include <algorithm>
#include <cmath>

// Must run before SetupRender, Render or the image filter methods, which use m_RenderLoop without
// testing it for null.
void Camera::CreateRenderState()
{
    m_RenderLoop = CreateRenderLoopState(*this);
}

void Camera::DestroyRenderState()
{
    ReleaseDepthTextures();
    DestroyRenderLoopState(m_RenderLoop);
    m_RenderLoop = nullptr;
}

// Leaves out kCullOptionEvenWhenDisabled, so a camera found disabled or inactive after OnPreCull
// gets no culling. With no shader passed, CustomCull falls back on the one stored by
// SetReplacementShader.
void Camera::Cull(CullingOutput& output)
{
    CustomCull(kCullOptionShadows | (m_OcclusionCulling ? kCullOptionOcclusion : 0), nullptr, std::string(),
               output);
}

// For renders asked for explicitly: the extra flag lets a disabled camera cull as well. A null
// replacement is allowed and means the camera's own replacement, if it has one.
void Camera::CullWithReplacement(Shader* replacement, const std::string& tag, CullingOutput& output)
{
    CustomCull(kCullOptionShadows | kCullOptionEvenWhenDisabled |
                   (m_OcclusionCulling ? kCullOptionOcclusion : 0),
               replacement, tag, output);
}

void Camera::SetReplacementShader(Shader* shader, const std::string& tag)
{
    // Kept by instance ID, with 0 for none, not as a raw pointer. A tag stored beside a null
    // shader has no effect, because CustomCull reads the tag only once it has a shader.
    m_ReplacementShader = PPtr<Shader>(shader != nullptr ? shader->GetInstanceID() : 0);
    m_ReplacementTag = tag;
}

void Camera::CustomCull(int optionFlags, Shader* replacement, const std::string& tag, CullingOutput& output)
{
    // Catches code that runs during this camera's culling, such as terrain submission, and asks
    // the same camera to cull again. The output is left as the caller passed it.
    if (m_IsCulling)
    {
        ErrorStringObject("Recursive culling with the same camera is not possible.", GetInstanceID());
        return;
    }
    if (!IsValidToRender())
        return;
    // The message goes out before the enabled test below, so a script can still switch the camera
    // on or off for this very cull. A camera without a game object sends nothing, and goes on only
    // with kCullOptionEvenWhenDisabled.
    if (GetGameObject() != nullptr)
    {
        MessageData data;
        SendEngineMessage(kOnPreCull, data);
    }
    // A script in OnPreCull may have switched the camera off.
    if ((optionFlags & kCullOptionEvenWhenDisabled) == 0 &&
        (GetGameObject() == nullptr || !IsActiveInHierarchy() || !GetEnabled()))
        return;
    // No path returns between here and the reset at the end. An early return added in between
    // would leave the flag set and make every later cull of this camera fail as recursive.
    m_IsCulling = true;
    // Terrains submit this frame's patches before the scene is culled; they read the current
    // camera, which rendering makes this one right after.
    if (m_CullingMask.m_Bits != 0)
    {
        GetRenderManager().SetCurrentCamera(this);
        GetTerrainManager().CullAndSubmitTerrains(m_CullingMask.m_Bits);
    }
    RendererScene& scene = GetRendererScene();
    // Bounds are brought up to date before PrepareCullingParameters takes the node ranges, so
    // culling tests objects where they are now.
    scene.UpdateDirtyBounds();
    CullingParameters parameters;
    PrepareCullingParameters(parameters, output);
    // The camera's own replacement serves when the caller gives none.
    const std::string& replacementTag = replacement != nullptr ? tag : m_ReplacementTag;
    // The tag was chosen above while replacement still held the caller's value. In the other order
    // the camera's own shader would be paired with the caller's tag, which is empty when the call
    // comes from Cull.
    if (replacement == nullptr)
        replacement = m_ReplacementShader;
    if (replacement != nullptr)
    {
        output.replacementShader = replacement;
        // An empty tag is recorded as -1 with replacementTagGiven false; a tag such as
        // "RenderType" gives its ID and true. The separate flag lets later code tell that no tag
        // was asked for.
        output.replacementTag = replacementTag.empty() ? -1 : ShaderTagFromName(replacementTag.c_str());
        output.replacementTagGiven = !replacementTag.empty();
    }
    // The shadow record first: the scene's culling culls the lights with it.
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    parameters.cullLightsAndShadows = true;
    parameters.dualLightmaps = lightmaps != nullptr && lightmaps->GetLightmapsMode() == 1;
    // From here on the work is done on the output's own copy, which outlives this call. Changes
    // made to the local parameters after this line would not reach the culling.
    output.cullingParameters = parameters;
    SetupShadowCullData(*this, parameters.position, output.replacementShader, output.replacementTag,
                        output.replacementTagGiven, &output.cullingParameters, output.shadowCullData);
    // The record is filled in either way; the flag in the options decides whether it is marked as
    // present.
    output.hasShadowCullData = (optionFlags & kCullOptionShadows) != 0;
    CullScene(output.cullingParameters, output, GetJobScheduler());
    m_IsCulling = false;
}

// Collects what CullScene needs: the view's culling values, the node ranges, the LOD results and
// the rendering path. CustomCull calls it after the terrains have submitted their patches, so the
// one-frame ranges read here already include them.
void Camera::PrepareCullingParameters(CullingParameters& parameters, CullingOutput& output)
{
    RendererScene& scene = GetRendererScene();
    CalculateCullingParameters(parameters);
    parameters.ranges[0] = scene.GetStaticRange();
    parameters.ranges[1] = scene.GetDynamicRange();
    parameters.ranges[2] = GetSceneIntermediateRenderers().GetRange();
    parameters.ranges[3] = m_IntermediateRenderers.GetRange();
    // Same test as for the terrain submission in CustomCull: a camera whose mask is empty asks for
    // neither patches nor trees, and slot 4 stays as it was constructed.
    if (m_CullingMask.m_Bits != 0)
    {
        SceneNodeRange& trees = parameters.ranges[4];
        trees.count = GetTerrainManager().CollectTreeSceneNodes(trees.nodes, trees.bounds);
    }
    GetLODManager().ComputeLODMasks(parameters, output.lodMasks, output.lodFades);
    // A raw pointer into the output's array. It holds only while lodMasks is not resized or
    // destroyed, so the output must outlive the parameters and keep this array unchanged until
    // culling ends.
    parameters.lodMasks = output.lodMasks.data();
    parameters.lodGroupCount = static_cast<int>(output.lodMasks.size());
    output.renderingPath = CalculateRenderingPath();
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    // True on the forward path unless the lightmap settings ask for dual lightmaps there; having
    // no settings object also gives true. On any other path it is false.
    parameters.singleLightmap = output.renderingPath == kRenderPathForward &&
                                !(lightmaps != nullptr && lightmaps->UseDualLightmapsInForward());
}

namespace
{
// What rendering a camera outside the camera loop puts back afterwards.
struct SavedRenderState
{
    int viewport[4] = {};
    Matrix4x4f view, world, projection;
    RenderTexture* target = nullptr;
    PPtr<Camera> camera;
};

// The matrices are copied by value because rendering the camera overwrites the device's own. The
// camera is held as a PPtr since scripts that run during the render may destroy it.
void SaveRenderState(GfxDevice& device, SavedRenderState& saved)
{
    device.GetViewport(saved.viewport);
    saved.target = device.GetActiveRenderTexture();
    saved.camera = GetRenderManager().GetCurrentCamera();
    saved.view = Matrix4x4f(device.GetViewMatrix());
    saved.world = Matrix4x4f(device.GetWorldMatrix());
    saved.projection = Matrix4x4f(device.GetProjectionMatrix());
}

// The saved camera (when it still exists) sets itself up again.
void RestoreRenderState(GfxDevice& device, const SavedRenderState& saved)
{
    // Null when the saved camera has been destroyed in the meantime; its setup is then skipped,
    // but the target, viewport and matrices are still put back.
    Camera* previous = saved.camera;
    GetRenderManager().SetCurrentCamera(previous);
    if (previous != nullptr)
        previous->SetupRender(0);
    // SetupRender(0) binds no target but does write view, projection and shader values. The saved
    // device state therefore goes on top of it, not before it.
    RenderTexture::SetActive(saved.target);
    device.SetViewport(saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]);
    device.SetViewMatrix(saved.view);
    device.SetWorldMatrix(saved.world);
    device.SetProjectionMatrix(saved.projection);
    // The planes depend on the matrices, so they are rebuilt after all three have been restored.
    UpdateDeviceFrustumPlanes(device);
}
} // namespace

// Renders the camera on demand, outside the camera loop: it saves the device state, makes this
// camera current, culls, opens a frame if none is open, renders and restores. With
// kRenderFlagDontRestoreState nothing is saved and the camera stays current.
void Camera::RenderImmediately(int renderFlags, Shader* replacement, const std::string& tag)
{
    // Outstanding renderer updates have to be finished before culling reads the scene.
    CompletePendingRenderUpdates();
    GfxDevice& device = GetGfxDevice();
    const bool keepState = (renderFlags & kRenderFlagDontRestoreState) == 0;
    SavedRenderState saved;
    if (keepState)
        SaveRenderState(device, saved);
    GetRenderManager().SetCurrentCamera(this);
    // An aspect that was not set explicitly is worked out again before culling and drawing use the
    // view.
    if (m_ImplicitAspect)
        ResetAspect();
    CullingOutput output;
    CullWithReplacement(replacement, tag, output);
    bool beganFrame = false;
    // When the caller is already inside a frame, that frame is used and left open. beganFrame
    // makes sure that EndFrame is called here only for a frame begun here.
    if (!device.IsInsideFrame())
    {
        device.BeginFrame();
        beganFrame = true;
        if (!device.IsValidState())
        {
            device.EndFrame();
            return;
        }
    }
    // The replacement flag depends on the caller's shader alone, and it silences OnPreRender,
    // OnPostRender and the GUI layer. A shader set through SetReplacementShader still replaces the
    // drawing but keeps those messages.
    Render(output,
           renderFlags | (replacement != nullptr ? kRenderFlagReplacementShader | kRenderFlagEvenWhenDisabled
                                                 : kRenderFlagEvenWhenDisabled));
    // Restoring makes device calls, so it comes before a frame begun here is ended.
    if (keepState)
        RestoreRenderState(device, saved);
    if (beganFrame)
        device.EndFrame();
}

// Sets target, viewport, matrices and shader values without culling or drawing, for code that
// issues its own draws. Nothing is put back: this camera stays the current one.
void Camera::SetupForImmediateUse()
{
    GetRenderManager().SetCurrentCamera(this);
    SetupRender(kRenderFlagEvenWhenDisabled | kRenderFlagSetRenderTarget);
}

// Draws a finished cull. The order is depth textures, target setup, OnPreRender, the path's loop,
// OnPostRender, flares and render-object callbacks, image filters, then the GUI layer; temporary
// textures are given back at the end.
void Camera::Render(CullingOutput& output, int renderFlags)
{
    if (!IsValidToRender() || !output.culled || !HasGfxDevice())
        return;
    // Reached when a script called during this render, for instance from OnPreRender, renders the
    // same camera again. A nested run would overwrite the target and loop state still in use.
    if (m_IsRendering)
    {
        ReportLogMessage(
            "Attempting to render from a camera that is currently rendering. Create a copy of the "
            "camera (Camear.CopyFrom) if you wish to do this.",
            0, __FILE__, __LINE__, kLogModeWarning, GetInstanceID());
        return;
    }
    m_IsRendering = true;
    const RenderLoopSettings& settings = GetRenderLoopSettings();
    const Vector3f position = GetPosition();
    // Units per second since the last render: a move of 0.5 in 0.02 seconds gives 0.5 * 50 = 25. A
    // delta time of 0 gives zero velocity instead of a division by zero.
    m_Velocity = (position - m_LastPosition) * (settings.deltaTime > 0.0f ? 1.0f / settings.deltaTime : 0.0f);
    m_LastPosition = position;
    GetRenderManager().SetCurrentCamera(this);
    if (IsRenderLoopTracing())
    {
        static const char* const kPathNames[3] = {"vertex-lit", "forward", "pre-pass"};
        // A path outside 0 to 2 is printed as forward, which keeps the index inside the name
        // table.
        const int path = output.renderingPath >= 0 && output.renderingPath <= 2 ? output.renderingPath : 1;
        TraceRenderLoopLine(std::string("camera ") + (GetGameObject() ? GetGameObject()->GetName() : "") +
                            " path=" + kPathNames[path] +
                            " visible=" + std::to_string(output.visibleObjects.size()));
    }
    // The depth passes bind their own textures and call SetupRender themselves, so they must come
    // before the setup for the main image, which writes viewport, matrices and shader values
    // again.
    UpdateDepthTextures(output);
    SetupRender(renderFlags | kRenderFlagPrepareImageFilters);
    const bool messages = (renderFlags & kRenderFlagReplacementShader) == 0;
    MessageData data;
    if (messages)
        SendEngineMessage(kOnPreRender, data);
    RunRenderLoop(*m_RenderLoop, output.renderingPath, output, false);
    if (messages)
        SendEngineMessage(kOnPostRender, data);
    GfxDevice& device = GetGfxDevice();
    device.SetNormalizationBackface(0, false);
    Shader::ReleaseQueuedParsedShaders();
    // The enabled state is read again because OnPreRender or OnPostRender may have changed it. A
    // camera switched off there keeps what the loop drew but gets no flares or filters, unless the
    // flag overrides this.
    if ((renderFlags & kRenderFlagEvenWhenDisabled) != 0 || GetEnabled())
    {
        // Looks at the culling output, not at the render flag, so the camera's own replacement
        // shader suppresses flares and render-object callbacks too.
        if (output.replacementShader == nullptr)
            RenderFlaresAndRenderObjects();
        RunCameraImageFilters(*m_RenderLoop, GetTargetTexture(), false);
    }
    // The filters are done, so the camera's own target counts as current again. GetRenderRectangle
    // then returns the camera's pixel rect and not the full size of an intermediate texture.
    m_CurrentTargetTexture = GetTargetTexture();
    m_IsRendering = false;
    if ((renderFlags & kRenderFlagReplacementShader) == 0 &&
        ((renderFlags & kRenderFlagEvenWhenDisabled) != 0 || GetEnabled()))
        GetGUI().RenderGUILayer(*this);
    // Drawn: this camera's one-frame renderers are done.
    m_IntermediateRenderers.Resize(0);
    ReleaseRenderLoopTextures(*m_RenderLoop);
    // Held until now because the loop and the image filters can sample the depth textures.
    ReleaseDepthTextures();
    // The next camera's grab passes copy its own frame.
    Shadeline::ReleaseGrabTextures();
}

// Flares need an enabled FlareLayer on the camera's own game object; the render-object callbacks
// run with or without one.
void Camera::RenderFlaresAndRenderObjects()
{
    if (GameObject* gameObject = GetGameObject())
        if (FlareLayer* layer =
                static_cast<FlareLayer*>(gameObject->FindComponentDerivedFrom(FlareLayer::kClassID)))
            if (layer->GetEnabled())
            {
                TraceRenderLoopLine("flares");
                GetFlareManager().RenderFlares(*this, GetRenderLoopSettings().deltaTime);
            }
    GetRenderManager().InvokeOnRenderObjectCallbacks();
}

void Camera::AddImageFilter(const ImageFilter& filter)
{
    m_RenderLoop->imageFilters.AddImageFilter(filter);
}

void Camera::RemoveImageFilter(const ImageFilter& filter)
{
    m_RenderLoop->imageFilters.RemoveImageFilter(filter);
}

// With HDR switched on and supported, antiAliasing 0 allows it on every path. With antiAliasing 4
// a forward camera gets false and a pre-pass camera true.
bool Camera::CalculateUsingHDR() const
{
    if (!m_HDR || !HasGfxDevice() || !IsDefaultHDRFormatSupported())
        return false;
    return GetRenderLoopSettings().antiAliasing == 0 || CalculateRenderingPath() == kRenderPathPrePass;
}

// The order of the tests matters. With one opaque filter on the forward path, antiAliasing 0 gives
// true, but antiAliasing 4 on a multisampling device returns false before the filters are looked
// at. The pre-pass needs the texture whatever the other settings are.
bool Camera::NeedsIntermediateTexture() const
{
    if (CalculateRenderingPath() == kRenderPathPrePass)
        return true;
    if (GetDeviceCapabilities().hasMultisample && GetRenderLoopSettings().antiAliasing > 1)
        return false;
    return !m_RenderLoop->imageFilters.GetOpaqueFilters().empty();
}

// Follows the camera's target texture: a target with 4 samples gives 4, and one reporting 0 is
// raised to 1. Without a target, without multisampling or on the pre-pass path the answer is 1.
int Camera::GetIntermediateAntiAliasing() const
{
    const RenderTexture* target = GetTargetTexture();
    if (target != nullptr && GetDeviceCapabilities().hasMultisample &&
        CalculateRenderingPath() != kRenderPathPrePass)
        return std::max(target->GetAntiAliasing(), 1);
    return 1;
}

bool Camera::RendersDirectlyToBackBuffer(bool forceIntoTexture) const
{
    if (forceIntoTexture || HasTargetTexture() || m_TargetBuffers.GetLiveColor() != nullptr)
        return false;
    if (GetRenderLoopSettings().antiAliasing >= 2 && GetDeviceCapabilities().hasMultisample)
        return true;
    // Cameras that clear only depth, or nothing, build on what is already on the screen, so they
    // draw straight to it. For the two colour-clearing modes false is not final: SetupRender uses
    // the filters' first target if there is one and otherwise GetTargetTexture.
    return m_ClearFlags != kClearSkybox && m_ClearFlags != kClearSolidColor;
}

// Picks the camera's current target and writes viewport, matrices and shader values to the device.
// The target is bound only with kRenderFlagSetRenderTarget; without it the caller's binding stays,
// which RenderDepthTexture and RestoreRenderState rely on.
void Camera::SetupRender(int renderFlags)
{
    GfxDevice& device = GetGfxDevice();
    m_UsingHDR = CalculateUsingHDR();
    const bool force = NeedsIntermediateTexture();
    ImageFilters& filters = m_RenderLoop->imageFilters;
    // Comes before the filters are asked for a target below, since that target depends on the
    // size, HDR and sample choices made here.
    if (renderFlags & kRenderFlagPrepareImageFilters)
        filters.Prepare(force, m_UsingHDR, GetIntermediateAntiAliasing());
    // Null stands for no texture: SetActiveTarget then resolves the camera's target buffers
    // instead.
    m_CurrentTargetTexture = nullptr;
    if (!RendersDirectlyToBackBuffer(force))
    {
        RenderTexture* filterTarget = (renderFlags & kRenderFlagOpaqueFilterTarget)
                                          ? filters.GetOpaqueResult()
                                          : filters.GetFirstTarget();
        m_CurrentTargetTexture = filterTarget != nullptr ? filterTarget : GetTargetTexture();
    }
    const RectInt pixels = RoundRectToPixels(GetPixelRect(false));
    const int viewport[4] = {pixels.x, pixels.y, pixels.width, pixels.height};
    GetRenderManager().SetCurrentViewport(viewport);
    if (renderFlags & kRenderFlagSetRenderTarget)
    {
        SetActiveTarget(RenderTexture::GetUsable(m_CurrentTargetTexture));
        // Target buffers without an owning texture are not the back buffer either.
        const RenderSurfaceHandle active = device.GetActiveRenderColorSurface(0);
        // Window coordinates apply only when the bound surface is the back buffer, and the window
        // height is passed for that case. Textures and bare target buffers use the render
        // rectangle and a height of 0.
        if (RenderTexture::GetActive() == nullptr && (active == nullptr || active->backBuffer))
            SetViewportFromRect(device, GetPixelRect(false),
                                static_cast<int>(GetRenderManager().GetWindowRect().height));
        else
            SetViewportFromRect(device, GetRenderRectangle(), 0);
    }
    device.SetProjectionMatrix(GetProjectionMatrix());
    device.SetViewMatrix(GetWorldToCameraMatrix());
    // Runs last because it reads the device's projection flip and ends by rebuilding the frustum
    // planes from the matrices just set.
    SetupShaderParams();
}

void Camera::SetActiveTarget(RenderTexture* texture)
{
    CameraTargetBuffers::Binding binding;
    if (texture != nullptr)
    {
        binding.colors[0] = texture->GetColorSurface();
        binding.depth = texture->GetDepthSurface();
        binding.texture = texture;
        binding.cube = texture->GetDimension() == kTexDimCUBE;
    }
    else
        binding = m_TargetBuffers.Resolve(GetGfxDevice());
    // The camera's cube face is passed only for a cube binding; -1 means that no face applies.
    RenderTexture::SetActive(binding.count, binding.colors, binding.depth, binding.texture, 0,
                             binding.cube ? m_TargetCubeFace : -1, 0);
}

namespace
{
// Positions of the built-in shader values the camera writes. A name that the lookup does not
// resolve keeps the index -1.
struct CameraBuiltinIndices
{
    int cameraPos = -1, time = -1, sinTime = -1, cosTime = -1, piTime = -1, deltaTime = -1, projection = -1,
        screen = -1, zbuffer = -1, grey = -1, worldToCamera = -1, cameraToWorld = -1;
    CameraBuiltinIndices()
    {
        IsBuiltinVectorParamName("_WorldSpaceCameraPos", &cameraPos);
        IsBuiltinVectorParamName("_Time", &time);
        IsBuiltinVectorParamName("_SinTime", &sinTime);
        IsBuiltinVectorParamName("_CosTime", &cosTime);
        IsBuiltinVectorParamName("_PiTime", &piTime);
        IsBuiltinVectorParamName("vorna_DeltaTime", &deltaTime);
        IsBuiltinVectorParamName("_ProjectionParams", &projection);
        IsBuiltinVectorParamName("_ScreenParams", &screen);
        IsBuiltinVectorParamName("_ZBufferParams", &zbuffer);
        IsBuiltinVectorParamName("vorna_ColorSpaceGrey", &grey);
        IsBuiltinMatrixParamName("_WorldToCamera", &worldToCamera);
        IsBuiltinMatrixParamName("_CameraToWorld", &cameraToWorld);
    }
};

const CameraBuiltinIndices& GetCameraBuiltinIndices()
{
    // Built on the first call and reused, so the name lookups are not repeated each time a camera
    // sets up, which can happen several times a frame.
    static const CameraBuiltinIndices indices;
    return indices;
}

// A finite reciprocal: 0 stands for the inverse of 0.
float SafeCameraReciprocal(float value)
{
    // Infinite and NaN inputs give 0 as well; 4 gives 0.25.
    return value != 0.0f && std::isfinite(value) ? 1.0f / value : 0.0f;
}
} // namespace

void Camera::SetupShaderParams()
{
    GfxDevice& device = GetGfxDevice();
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    const CameraBuiltinIndices& ids = GetCameraBuiltinIndices();
    const RenderLoopSettings& settings = GetRenderLoopSettings();
    values.SetVectorParam(ids.cameraPos, Vector4f(GetPosition(), 0.0f));
    // Identity is what shaders receive when the camera has no game object or no transform.
    Matrix4x4f worldToLocal, localToWorld;
    worldToLocal.SetIdentity();
    localToWorld.SetIdentity();
    if (const GameObject* gameObject = GetGameObject())
        if (const Transform* transform = gameObject->QueryTransform())
        {
            worldToLocal = transform->GetWorldToLocalMatrix();
            localToWorld = transform->GetLocalToWorldMatrix();
        }
    values.SetMatrixParam(ids.worldToCamera, worldToLocal);
    values.SetMatrixParam(ids.cameraToWorld, localToWorld);
    // Reflection shaders read the camera's frame with its up axis turned over.
    if (Shadeline::PropertySheet* sheet = Shadeline::GetGlobalPropertySheet())
    {
        static const int reflectionID = FastPropertyName::GetID("_Reflection");
        Matrix4x4f reflection = localToWorld;
        reflection.Scale(Vector3f(1.0f, -1.0f, 1.0f));
        sheet->SetMatrix(reflectionID, 16, reflection.GetPtr());
    }
    const float t = settings.time;
    const float pi = 3.14159265358979f;
    // At t = 10 this is (0.5, 10, 20, 30).
    values.SetVectorParam(ids.time, Vector4f(t / 20.0f, t, t * 2.0f, t * 3.0f));
    values.SetVectorParam(ids.sinTime,
                          Vector4f(std::sin(t / 8.0f), std::sin(t / 4.0f), std::sin(t / 2.0f), std::sin(t)));
    values.SetVectorParam(ids.cosTime,
                          Vector4f(std::cos(t / 8.0f), std::cos(t / 4.0f), std::cos(t / 2.0f), std::cos(t)));
    // Each term wraps below pi, so the values stay small however long the program runs: at t = 4
    // the first is about 0.858.
    values.SetVectorParam(ids.piTime, Vector4f(std::fmod(t, pi), std::fmod(2.0f * t, pi),
                                               std::fmod(3.0f * t, pi), std::fmod(4.0f * t, pi)));
    // The limits keep the reciprocals finite and bounded. A delta of 0 becomes 0.005 with
    // reciprocal 200, and a one-second stall becomes 0.2 with reciprocal 5.
    const float dt = std::clamp(settings.deltaTime, 0.005f, 0.2f);
    const float sdt = std::clamp(settings.smoothDeltaTime, 0.005f, 0.2f);
    values.SetVectorParam(ids.deltaTime, Vector4f(dt, 1.0f / dt, sdt, 1.0f / sdt));
    const float zNear = GetProjectionNear();
    const float zFar = GetProjectionFar();
    values.SetVectorParam(ids.projection, Vector4f(device.GetFlipProjectionY() ? -1.0f : 1.0f, zNear, zFar,
                                                   SafeCameraReciprocal(zFar)));
    const Rectf pixel = GetPixelRect(true);
    // The last two hold one plus the size of a pixel: 800 by 600 gives 1.00125 and about 1.00167.
    // A zero width or height gives exactly 1.
    values.SetVectorParam(ids.screen,
                          Vector4f(pixel.width, pixel.height, 1.0f + SafeCameraReciprocal(pixel.width),
                                   1.0f + SafeCameraReciprocal(pixel.height)));
    // An orthographic camera may keep near 0: the ratio then stands at 0 instead of infinity.
    const float ratio = zFar * SafeCameraReciprocal(zNear);
    const float inverseFar = SafeCameraReciprocal(zFar);
    // With near 0.5 and far 100 the ratio is 200 and the vector is (-199, 200, -1.99, 2). For a
    // depth z, 1 / (x * z + y) then gives 0.005 at z = 0 and 1 at z = 1, the distance as a
    // fraction of far.
    values.SetVectorParam(ids.zbuffer,
                          Vector4f(1.0f - ratio, ratio, (1.0f - ratio) * inverseFar, ratio * inverseFar));
    // Middle grey in the space shaders work in: 0.5 put through the sRGB curve is about 0.214 in
    // linear space. Alpha stays 0.5 in both cases.
    const float grey = settings.linearColorSpace ? std::pow((0.5f + 0.055f) / 1.055f, 2.4f) : 0.5f;
    values.SetVectorParam(ids.grey, Vector4f(grey, grey, grey, 0.5f));
    UpdateDeviceFrustumPlanes(device);
}

// An intermediate texture is used over its full size, while the camera's own target, or no
// texture, is limited to the camera's pixel rect.
Rectf Camera::GetRenderRectangle() const
{
    if (m_CurrentTargetTexture == nullptr || m_CurrentTargetTexture == GetTargetTexture())
        return GetPixelRect(true);
    return Rectf(0.0f, 0.0f, static_cast<float>(m_CurrentTargetTexture->GetWidth()),
                 static_cast<float>(m_CurrentTargetTexture->GetHeight()));
}

// Skybox cameras clear colour too, so the background colour shows when RenderSkybox finds no
// material. With colorOnly, a camera that clears only depth is left with flags 0 and returns
// without touching the target.
void Camera::ClearScreen(bool colorOnly)
{
    uint32_t flags;
    switch (m_ClearFlags)
    {
    case kClearSkybox:
    case kClearSolidColor:
        flags = kGfxClearAll;
        break;
    case kClearDepthOnly:
        flags = kGfxClearDepth | kGfxClearStencil;
        break;
    case kClearNothing:
        flags = 0;
        break;
    default:
        flags = kGfxClearAll;
        break;
    }
    if (colorOnly)
        flags &= kGfxClearColor;
    if (flags == 0)
        return;
    const ColorRGBAf color =
        GetRenderLoopSettings().linearColorSpace ? GammaToLinearSpace(m_BackgroundColor) : m_BackgroundColor;
    const float rgba[4] = {color.r, color.g, color.b, color.a};
    ClearScreenRect(flags, rgba);
}

void Camera::ClearScreenRect(uint32_t flags, const float rgba[4])
{
    GfxDevice& device = GetGfxDevice();
    RectInt rect =
        RoundRectToPixels(RenderTexture::GetActive() != nullptr ? GetRenderRectangle() : GetPixelRect(false));
    // Changes rect in place to the device's vertical direction, so it has to happen before the
    // scissor is set from it.
    FlipViewportForDevice(device, rect, static_cast<int>(GetRenderManager().GetWindowRect().height));
    if (IsRenderLoopTracing())
        TraceRenderLoopLine("clear flags=" + std::to_string(flags) +
                            (RenderTexture::GetActive() != nullptr ? " target=texture" : ""));
    // The scissor confines the clear to this camera's area, so cameras sharing a target do not
    // wipe each other's part. It is switched off again afterwards, or later draws would be cut to
    // the same rectangle.
    device.SetScissorRect(rect.x, rect.y, rect.width, rect.height);
    const uint64_t start = GetGfxTicks();
    ClearRenderTarget(flags, rgba, 1.0f, 0);
    device.GetFrameStats().clearTime += GetGfxTicks() - start;
    device.DisableScissor();
}

// The material of an enabled Skybox component on the camera wins. A disabled component, or one
// without a material, falls through to the scene's render settings; if those have none either,
// nothing is drawn over the clear.
void Camera::RenderSkybox()
{
    if (m_ClearFlags != kClearSkybox)
        return;
    Material* material = nullptr;
    if (GameObject* gameObject = GetGameObject())
        if (Skybox* skybox = static_cast<Skybox*>(gameObject->FindComponentDerivedFrom(Skybox::kClassID)))
            if (skybox->GetEnabled())
                material = skybox->GetMaterial();
    if (material == nullptr)
        if (const RenderSettings* settings = GetRenderSettingsPtr())
            material = settings->GetSkyboxMaterial();
    if (material == nullptr)
        return;
    if (IsRenderLoopTracing())
        TraceRenderLoopLine(std::string("skybox material=") + material->GetName());
    Skybox::RenderSkybox(material, *this);
}

// Null when there is no script mapper, the shader is not found or the device does not support it.
// RenderDepthTexture takes null as a reason to skip the pass.
Shader* Camera::GetDepthTextureShader()
{
    const ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/Camera-DepthTexture") : nullptr;
    return shader != nullptr && shader->IsSupported() ? shader : nullptr;
}

Shader* Camera::GetDepthNormalsTextureShader()
{
    const ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/Camera-DepthNormalTexture") : nullptr;
    return shader != nullptr && shader->IsSupported() ? shader : nullptr;
}

namespace
{
int SoftParticlesKeyword()
{
    static const int keyword = ShaderKeywordFromName("SOFTPARTICLES_ON");
    return keyword;
}
} // namespace

void Camera::UpdateDepthTextures(const CullingOutput& output)
{
    ShaderKeywordSet& keywords = GetActiveShaderKeywords();
    // Keywords are shared by all cameras, so the one an earlier camera enabled is cleared first.
    // Every early return below then leaves soft particles off unless this camera turned them on.
    keywords.Disable(SoftParticlesKeyword());
    int mode = m_DepthTextureMode;
    const int path = output.renderingPath;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const RenderLoopSettings& settings = GetRenderLoopSettings();
    if (path == kRenderPathPrePass)
    {
        // The pre-pass makes the normals, and the depth too when it has native depth textures.
        if (caps.hasDepthTextures && caps.hasStencilWithDepthTextures)
            mode &= ~kDepthTextureDepth;
        else
            mode |= kDepthTextureDepth;
        mode &= ~kDepthTextureDepthNormals;
        if (settings.softParticles)
            keywords.Enable(SoftParticlesKeyword());
    }
    // Also ends the pre-pass case on a device without depth textures, although depth was requested
    // for it above. A pre-pass camera therefore draws its own depth pass only where depth textures
    // exist but lack stencil support.
    if (mode == 0 || !RenderTexture::IsEnabled() || caps.shaderLevel < 20 || !caps.hasDepthTextures)
        return;
    // Soft particles compare against the scene's depth, so outside the pre-pass the keyword needs
    // a requested depth texture. The setting alone does not make one.
    if (settings.softParticles && (mode & kDepthTextureDepth) != 0)
        keywords.Enable(SoftParticlesKeyword());
    if (!IsValidToRender())
        return;
    if (mode & kDepthTextureDepth)
        RenderDepthTexture(output, m_DepthTexture, 1, GetDepthTextureShader(), ColorRGBAf(1, 1, 1, 1),
                           "_CameraDepthTexture");
    if (mode & kDepthTextureDepthNormals)
        RenderDepthTexture(output, m_DepthNormalsTexture, 0, GetDepthNormalsTextureShader(),
                           ColorRGBAf(0.5f, 0.5f, 1, 1), "_CameraDepthNormalsTexture");
    // Back to the frame's target on the OpenGL ES devices.
    if (mode & (kDepthTextureDepth | kDepthTextureDepthNormals))
        SetActiveTarget(RenderTexture::GetUsable(m_CurrentTargetTexture));
}

void Camera::RenderDepthTexture(const CullingOutput& output, RenderTexture*& slot, int colorFormat,
                                Shader* shader, const ColorRGBAf& clearColor, const char* property)
{
    if (shader == nullptr)
        return;
    TempBufferPool* pool = GetTempBufferPool();
    if (pool == nullptr)
        return;
    // A texture still held from before goes back to the pool first; overwriting the slot would
    // lose the only pointer this camera has to it.
    if (slot != nullptr)
    {
        pool->ReleaseTempBuffer(slot);
        slot = nullptr;
    }
    RenderTexture* texture =
        pool->GetTempBuffer(-1, -1, 2, colorFormat, 0, TempBufferPool::kReadWriteLinear, 1);
    if (texture == nullptr)
        return;
    // Stored before the binding below is tried, so that ReleaseDepthTextures returns the texture
    // to the pool even if this pass stops early.
    slot = texture;
    // Depth values are not blended between texels.
    texture->SetFilterMode(0);
    // A false result is accepted when the texture is nevertheless the active one; otherwise the
    // pass stops before it could clear or draw into some other target.
    if (!RenderTexture::SetActive(texture) && RenderTexture::GetActive() != texture)
        return;
    if (IsRenderLoopTracing())
        TraceRenderLoopLine(std::string("depth texture ") + property + " shader=" + shader->GetName());
    const float rgba[4] = {clearColor.r, clearColor.g, clearColor.b, clearColor.a};
    ClearRenderTarget(kGfxClearAll, rgba, 1.0f, 0);
    // Flags 0 keep the texture just bound and leave the image filters alone, while matrices and
    // shader values are set with this target active.
    SetupRender(0);
    // Draws from the main image's culling result, so the depth pass costs no second cull.
    DrawNodesWithReplacement(output, *shader, "RenderType");
    GfxDevice& device = GetGfxDevice();
    device.SetNormalizationBackface(0, false);
    // Made visible to shaders only after it has been drawn, so a pass that returned early does not
    // publish an empty texture.
    SetGlobalTextureProperty(texture, property);
}

// Runs at the end of each completed Render and again from DestroyRenderState. Emptied slots make a
// repeated call do nothing, and without a pool the pointers are simply dropped.
void Camera::ReleaseDepthTextures()
{
    TempBufferPool* pool = GetTempBufferPool();
    for (RenderTexture** slot : {&m_DepthTexture, &m_DepthNormalsTexture})
    {
        if (*slot != nullptr && pool != nullptr)
            pool->ReleaseTempBuffer(*slot);
        *slot = nullptr;
    }
}

/*
 * Renders opaque objects by light pre-pass: a base pass writes normals, depth and stencil marks,
 * the lights are accumulated into a light buffer, and a final pass draws the objects again reading
 * that buffer. RunLightPrePassLoop sorts one item list, and the base, repeated-depth and final
 * draws all walk it. Objects without a usable pre-pass sub-shader go into handBack for forward
 * drawing. The steps share the camera target's depth and stencil, device state, and temporary
 * textures registered on the loop state. Order matters: the depth texture must be complete before
 * lighting, and passes get their own stencil state back before the final pass.
 */
#include "Runtime/Camera/PrePassRenderLoop.h"

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/DrawListStep.h"
#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/Graphics.h"
#include "Runtime/Camera/HiddenMaterial.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/PrePassLighting.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RenderLoopTrace.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/Core/Geometry/MinMaxAABB.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempBufferPool.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
using Shadeline::kLightModePrePassBase;
using Shadeline::kLightModePrePassFinal;

// The parsed shader's default sub-shader slots of the forward and pre-pass paths.
constexpr int kForwardPathSlot = 2;
constexpr int kPrePassPathSlot = 3;
constexpr int kStencilReplace = 2;
// Ambient into the first SH coefficient: 2 times the square root of pi.
constexpr float kAmbientToSH = 3.5449078f;

// Indices of the built-in vector parameters the loop writes. An index stays -1 unless the name
// lookup fills it, so users test for >= 0 before they write a value.
struct PrePassBuiltins
{
    int lightmapFade = -1;
    int shadowFadeCenterAndType = -1;
    int ambient = -1;
    PrePassBuiltins()
    {
        IsBuiltinVectorParamName("vorna_LightmapFade", &lightmapFade);
        IsBuiltinVectorParamName("vorna_ShadowFadeCenterAndType", &shadowFadeCenterAndType);
        IsBuiltinVectorParamName("vorna_Ambient", &ambient);
    }
};

const PrePassBuiltins& GetBuiltins()
{
    // Built on the first call, so the name lookups run once and later frames reuse the indices.
    static const PrePassBuiltins builtins;
    return builtins;
}

int GetPrePassSubShader(const RenderQueueEntry& entry)
{
    // A replacement sub-shader chosen for the entry wins over the shader's own pre-pass slot. The
    // result is -1 when neither exists, which makes the base pass hand the object back and the
    // final pass skip it.
    if (entry.replacementSubShader != -1)
        return entry.replacementSubShader;
    const Shadeline::ParsedShader* parsed = entry.shader->GetParsedForm();
    return parsed != nullptr ? parsed->GetPathSubShaderIndex(kPrePassPathSlot) : -1;
}

const Shadeline::SubShader* GetSubShader(const Shader& shader, int index)
{
    const Shadeline::ParsedShader* parsed = shader.GetParsedForm();
    // Rejects a missing parsed form as well as an index out of range, so callers may pass the -1
    // of a failed lookup and need to test for null only.
    if (parsed == nullptr || index < 0 || index >= parsed->GetSubShaderCount())
        return nullptr;
    return parsed->GetSubShader(index);
}

// View depth minus the bounds' reach along the view direction.
float NearestViewDepth(const RenderQueueEntry& entry, const Matrix4x4f& worldToCamera)
{
    // Projects the box's half-size onto the view axis. The absolute values make every extent
    // component add to the reach whichever way the camera faces. With extent (1, 2, 3), a third
    // matrix row of (0, 0, -1) and view depth 50, the reach is 3 and the result 47.
    const Vector3f& extent = entry.node->transformInfo.worldAABB.m_Extent;
    const float reach = std::fabs(worldToCamera.Get(2, 0)) * extent.x +
                        std::fabs(worldToCamera.Get(2, 1)) * extent.y +
                        std::fabs(worldToCamera.Get(2, 2)) * extent.z;
    return entry.viewDepth - reach;
}

void EncapsulateBounds(MinMaxAABB& bounds, const VisibleNode& node)
{
    // Adding the two opposite corners is enough to take in the whole axis-aligned box.
    const AABB& box = node.transformInfo.worldAABB;
    bounds.Encapsulate(box.GetMin());
    bounds.Encapsulate(box.GetMax());
}

// Global switch that IsPassStencilEnabled reports. It is false while a PassStencilSuspension is in
// force, from before the base pass until the lighting is done.
bool s_PassStencilEnabled = true;

// Passes keep their stencil state to themselves while the loop owns the stencil.
class PassStencilSuspension
{
  public:
    PassStencilSuspension() { s_PassStencilEnabled = false; }
    // Covers the early return when there is no normals buffer. Running after an explicit End()
    // does no harm, as End() merely sets the flag to true again. For the same reason suspensions
    // do not nest: the first one to end switches the flag back on.
    ~PassStencilSuspension() { End(); }
    PassStencilSuspension(const PassStencilSuspension&) = delete;
    PassStencilSuspension& operator=(const PassStencilSuspension&) = delete;
    void End() { s_PassStencilEnabled = true; }
};

// Base-pass batches may differ in their lightmaps (the pass does not read them).
struct PrePassBaseKeyPolicy
{
    using Key = DrawStateKey;
    // Lightmaps cannot split a run here because the base pass builds its keys with no flags,
    // whereas the final pass asks for kDrawStateLightmap.
    static bool Same(const Key& a, const Key& b) { return SameDrawState(a, b, kDrawStateFadeTolerance); }
};

// The final pass reads the fade itself: only equal ones batch.
struct PrePassFinalKeyPolicy
{
    using Key = DrawStateKey;
    static bool Same(const Key& a, const Key& b) { return SameDrawState(a, b, kDrawStateScaleTolerance); }
};

// Takes a temporary texture of the same size as the given one, with filter mode 0 and linear
// read/write. The texture is registered on the loop state, so callers do not release it
// themselves. Returns null when there is no pool or the pool has no texture to give, and each
// caller has its own fallback for that.
RenderTexture* TakeScreenTexture(RenderLoopState& state, RenderTexture& like, int depthFormat,
                                 int colorFormat, int flags)
{
    TempBufferPool* pool = GetTempBufferPool();
    if (pool == nullptr)
        return nullptr;
    RenderTexture* texture = pool->GetTempBuffer(like.GetWidth(), like.GetHeight(), depthFormat, colorFormat,
                                                 flags, TempBufferPool::kReadWriteLinear, 1);
    if (texture == nullptr)
        return nullptr;
    texture->SetFilterMode(0);
    texture->Create();
    AddRenderLoopTexture(state, texture);
    return texture;
}

void TraceStencilDraw(const char* pass, const RenderQueueEntry& entry, int subShader, int passIndex,
                      int batch, int reference)
{
    // The fixed buffer holds just the numbers and short labels. The object and material names have
    // no length limit, so they are appended as strings afterwards and cannot be cut off.
    char text[96];
    std::snprintf(text, sizeof(text),
                  "prepass %s queue=%d sub=%d pass=%d batch=%d stencil=0x%02x object=", pass, entry.queue,
                  subShader, passIndex, batch, static_cast<unsigned>(reference));
    TraceRenderLoopLine(std::string(text) + entry.node->renderer->GetDebugName() +
                        " material=" + entry.material->GetName());
}

// Draws the base passes into a normals texture while using the camera target's own depth surface,
// so depth and stencil marks land where the later steps need them. Fills handBack with the objects
// it cannot draw and grows receivers by the bounds of the objects that may show shadows. Returns
// null, with both still untouched, when no normals texture is available.
RenderTexture* RenderPrePassBase(RenderLoopState& state, const dynamic_array<RenderQueueEntry>& list,
                                 RenderTexture& cameraTarget, const LayerStencilTable& layers,
                                 dynamic_array<RenderQueueEntry>& handBack, MinMaxAABB& receivers)
{
    GfxDevice& device = GetGfxDevice();
    Camera& camera = *state.camera;
    device.SetNormalizationBackface(0, false);
    GfxStencilStateDesc desc;
    desc.stencilEnable = true;
    desc.readMask = 0xFF;
    // The base pass leaves bit 0x10 of the stencil alone, so a reference with that bit set would
    // not get it into the buffer. The layer bits, 0x01 to 0x08, pass through the mask.
    desc.writeMask = 0xEF;
    desc.funcFront = desc.funcBack = kFuncAlways;
    desc.passFront = desc.passBack = kStencilReplace;
    const DeviceStencilState* stencil = device.CreateStencilState(desc);
    RenderTexture* normals = TakeScreenTexture(state, cameraTarget, 0, 7, 0);
    if (normals == nullptr)
        return nullptr;
    // This camera setting preserves the depth already in the target: the surfaces are bound with a
    // different action value and the clear below touches color alone.
    const bool keepDepth = camera.GetClearFlags() == 4;
    RenderSurfaceHandle color = normals->GetColorSurface();
    RenderTexture::SetActive(1, &color, cameraTarget.GetDepthSurface(), normals, 0, -1, keepDepth ? 4 : 12);
    const float clear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    device.Clear(keepDepth ? kGfxClearColor : kGfxClearAll, clear, 1.0f, 0);
    device.SetViewMatrix(state.worldToCamera);
    if (IsRenderLoopTracing())
        TraceRenderLoopLine("prepass normals " + std::to_string(normals->GetWidth()) + "x" +
                            std::to_string(normals->GetHeight()) + (keepDepth ? " keep depth" : ""));
    const float shadowDistance = std::min(camera.GetFar(), GetRenderLoopSettings().shadowDistance);
    BatchRenderer& batch = state.GetBatch(device);
    // An object continues the running batch only when it is statically batched with the previous
    // object's state.
    DrawListRun<PrePassBaseKeyPolicy> run;
    // Pass indices and references are never negative, so -1 makes the first pass drawn set its
    // stencil and material.
    int lastPass = -1;
    int lastReference = -1;
    // Lives outside the loop because an object that continues a run does not set the pass again
    // and draws with the channels of the object before it.
    const VertexChannelBindings* channels = nullptr;
    for (const RenderLoopItem& item : state.items)
    {
        const RenderQueueEntry& entry = list[item.entry];
        const VisibleNode& node = *entry.node;
        BaseRenderer& renderer = *node.renderer;
        const int subShader = GetPrePassSubShader(entry);
        // The whole box has to lie past the shadow distance, not just its center. At distance 50,
        // an object at depth 60 with reach 15 starts at 45 and still counts as near. The first
        // comparison is a cheap way out that spares the projection for closer objects.
        const bool beyondShadows =
            entry.viewDepth > shadowDistance && NearestViewDepth(entry, state.worldToCamera) > shadowDistance;
        const Shadeline::SubShader* sub = subShader >= 0 ? GetSubShader(*entry.shader, subShader) : nullptr;
        if (sub == nullptr)
        {
            // An object drawn forward can still show shadows, so its bounds have to count here
            // even though this pass does not draw it.
            if (!beyondShadows && renderer.GetReceiveShadows())
                EncapsulateBounds(receivers, node);
            handBack.push_back(entry);
            continue;
        }
        run.Next(batch, MakeDrawStateKey(entry, subShader, 0), entry.staticBatchIndex != 0);
        SetPerDrawScaleAndFade(device, node.lodFade, node.transformInfo.invScale);
        renderer.ApplyCustomProperties(*entry.material, entry.shader, subShader);
        const int layer = renderer.GetLayer();
        // Lightmap indices from 254 up count as not lightmapped. A layer outside 0 to 31, or one
        // without a slot in the table, passes -1 and adds no layer bit.
        const int reference = GetPrePassBaseStencilRef(entry.lightmapIndex < 254, false, beyondShadows,
                                                       layer >= 0 && layer < 32 ? layers.slots[layer] : -1);
        for (int p = 0; p < sub->GetPassCount(); ++p)
        {
            if (sub->GetPass(p)->GetLightMode() != kLightModePrePassBase)
                continue;
            // The stencil reference is device state and not part of the batch key. Objects already
            // collected must be flushed with the old reference before the new one is set, or they
            // would be marked with the wrong bits.
            if (p != lastPass || reference != lastReference)
            {
                batch.Flush();
                run.ResetRepeat();
                device.SetStencilState(stencil, reference);
                channels = entry.material->SetPassWithShader(p, entry.shader, subShader);
                ++state.batchCounter;
            }
            else if (run.GetRepeat() <= 1)
            {
                // The pass and reference are the same as before, but the run has only just
                // started, so this object's material has to be set for it. Longer runs skip this
                // and keep the state already set.
                device.SetStencilState(stencil, reference);
                channels = entry.material->SetPassWithShader(p, entry.shader, subShader);
            }
            lastPass = p;
            lastReference = reference;
            EncapsulateBounds(receivers, node);
            // Without channels there is nothing to draw with for this pass. The pass and reference
            // were recorded above all the same, so the comparison for the next object stays right.
            if (channels == nullptr)
                continue;
            if (IsRenderLoopTracing())
                TraceStencilDraw("base", entry, subShader, p, state.batchCounter, reference);
            AddDrawListItem(batch, entry, channels);
        }
    }
    // The last batch is still pending when the loop ends. It has to go out before the custom
    // properties it was set up with are restored.
    batch.Flush();
    BaseRenderer::RestoreCustomProperties();
    return normals;
}

// Kinds 8 and 10 have no depth copy: the pre-pass objects are drawn again into a depth texture.
RenderTexture* RenderDepthTextureAgain(RenderLoopState& state, const dynamic_array<RenderQueueEntry>& list,
                                       RenderTexture& cameraTarget)
{
    RenderTexture* depth = TakeScreenTexture(state, cameraTarget, 2, 1, 0);
    if (depth == nullptr)
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    RenderTexture::SetActive(depth);
    const float clear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    device.Clear(kGfxClearAll, clear, 1.0f, 0);
    device.SetViewMatrix(state.worldToCamera);
    if (IsRenderLoopTracing())
        TraceRenderLoopLine("prepass depth drawn again");
    for (const RenderLoopItem& item : state.items)
    {
        const RenderQueueEntry& entry = list[item.entry];
        const Shadeline::ParsedShader* parsed = entry.shader->GetParsedForm();
        const int subShader = parsed != nullptr ? parsed->GetPathSubShaderIndex(kPrePassPathSlot) : -1;
        const Shadeline::SubShader* sub = GetSubShader(*entry.shader, subShader);
        // These objects were handed back by the base pass. AddHandBackToDepth adds them afterwards
        // where they are needed.
        if (sub == nullptr)
            continue;
        const VisibleNode& node = *entry.node;
        SetPerDrawScaleAndFade(device, node.lodFade, node.transformInfo.invScale);
        node.renderer->ApplyCustomProperties(*entry.material, entry.shader, subShader);
        for (int p = 0; p < sub->GetPassCount(); ++p)
        {
            if (sub->GetPass(p)->GetLightMode() != kLightModePrePassBase)
                continue;
            // Sets the pass and renders each object directly, without the batch renderer, so no
            // run or flush has to be tracked here.
            const VertexChannelBindings* channels =
                entry.material->SetPassWithShader(p, entry.shader, subShader);
            if (channels == nullptr)
                continue;
            device.SetWorldMatrixAndType(node.transformInfo.worldMatrix, node.transformInfo.transformType);
            node.renderer->Render(entry.subsetIndex, *channels);
        }
    }
    BaseRenderer::RestoreCustomProperties();
    return depth;
}

// Objects drawn forward join the depth texture when the camera asks for depth (all of them) or
// when the main light is a shadowed directional one (its receivers drawn with a forward
// sub-shader). The depth texture's target is still the active one.
void AddHandBackToDepth(const Camera& camera, const dynamic_array<RenderQueueEntry>& handBack,
                        const ActiveLights& lights)
{
    // With nothing handed back, the base pass has already drawn the depth of all objects in the
    // queue.
    if (handBack.empty() || !GetDeviceCapabilities().hasDepthTextures)
        return;
    const bool everything = (camera.GetDepthTextureMode() & kDepthTextureDepth) != 0;
    const ActiveLight* main = lights.GetMainLight();
    // Shadows of a main directional light are collected in screen space from the depth texture, so
    // a receiver missing from it would get the shadow of whatever lies behind it.
    const bool mainShadows = main != nullptr && main->type == kLightDirectional && main->light != nullptr &&
                             main->light->GetShadowType() != 0;
    if (!everything && !mainShadows)
        return;
    Shader* shader = Camera::GetDepthTextureShader();
    if (shader == nullptr)
        return;
    // Filled only when the camera did not ask for depth itself. Otherwise the whole hand-back list
    // is drawn and this copy stays empty.
    dynamic_array<RenderQueueEntry> receivers(MemoryLabel::TempAlloc);
    if (!everything)
        for (const RenderQueueEntry& entry : handBack)
        {
            const Shadeline::ParsedShader* parsed = entry.shader->GetParsedForm();
            if (entry.node->renderer->GetReceiveShadows() && parsed != nullptr &&
                parsed->GetPathSubShaderIndex(kForwardPathSlot) != -1)
                receivers.push_back(entry);
        }
    const dynamic_array<RenderQueueEntry>& drawn = everything ? handBack : receivers;
    if (drawn.empty())
        return;
    if (IsRenderLoopTracing())
        TraceRenderLoopLine("prepass hand-back depth count=" + std::to_string(drawn.size()));
    // The base pass's stencil marks only what it drew.
    GfxDevice& device = GetGfxDevice();
    // The base pass left its stencil state set, with a replace operation. Without this switch-off
    // the hand-back objects would be marked as drawn by the pre-pass and would take light meant
    // for it.
    GfxStencilStateDesc off;
    off.stencilEnable = false;
    device.SetStencilState(device.CreateStencilState(off), 0);
    DrawQueueWithReplacement(drawn, *shader, "RenderType");
}

PPtr<Material> s_CombineDepthNormalsMaterial;

// Usable only while its shader is supported.
Material* GetCombineDepthNormalsMaterial()
{
    Material* material =
        GetHiddenMaterial(s_CombineDepthNormalsMaterial, "Hidden/Internal-CombineDepthNormals");
    return material != nullptr && material->GetShaderReference().Dereference()->IsSupported() ? material
                                                                                              : nullptr;
}

// The camera's depth-normals texture from the depth and normals buffers; null without the
// combining shader.
RenderTexture* CombineDepthNormals(RenderLoopState& state, RenderTexture& cameraTarget)
{
    Material* material = GetCombineDepthNormalsMaterial();
    if (material == nullptr)
        return nullptr;
    // Taken only after the material is known to be usable, so an unsupported shader costs no
    // temporary texture.
    RenderTexture* texture = TakeScreenTexture(state, cameraTarget, 0, 7, 0);
    if (texture == nullptr)
        return nullptr;
    RenderTexture::SetActive(texture);
    const float clear[4] = {0.5f, 0.5f, 1.0f, 1.0f};
    GetGfxDevice().Clear(kGfxClearColor, clear, 1.0f, 0);
    // The source is null, so the material has to get its inputs from textures bound elsewhere and
    // not from the blit.
    Graphics::Blit(nullptr, texture, material, 0, true);
    static const int depthNormalsID = FastPropertyName::GetID("_CameraDepthNormalsTexture");
    if (Shadeline::PropertySheet* sheet = Shadeline::GetGlobalPropertySheet())
        sheet->SetTexture(depthNormalsID, texture);
    if (IsRenderLoopTracing())
        TraceRenderLoopLine("prepass depth normals combined");
    return texture;
}

// Draws the objects a second time, now with their full materials, into the camera target. A null
// light buffer is allowed and is replaced by a plain texture that stands for no light.
void RenderPrePassFinal(RenderLoopState& state, const dynamic_array<RenderQueueEntry>& list,
                        RenderTexture& cameraTarget, RenderTexture* lightBuffer, bool hdr, bool linear)
{
    GfxDevice& device = GetGfxDevice();
    Camera& camera = *state.camera;
    device.SetNormalizationBackface(0, false);
    RenderTexture::SetActive(&cameraTarget);
    // Conversion on write is wanted only when a linear, non-HDR frame goes into an sRGB target. It
    // is device state, so it is switched off again at the end of this function.
    device.SetSRGBWrite(!hdr && linear && cameraTarget.GetSRGBReadWrite());
    camera.ClearScreen(true);
    Shadeline::PropertySheet* sheet = Shadeline::GetGlobalPropertySheet();
    static const int lightBufferID = FastPropertyName::GetID("_LightBuffer");
    if (sheet != nullptr)
    {
        Texture* texture = lightBuffer;
        // The texture for no light depends on the mode: black with HDR, white without. It has to
        // match the keyword set below, since that tells the shaders how to read the buffer.
        if (texture == nullptr)
            texture = hdr ? GetBlackTexture() : GetWhiteTexture();
        if (texture != nullptr)
            sheet->SetTexture(lightBufferID, texture);
    }
    static const int hdrKeyword = ShaderKeywordFromName("HDR_LIGHT_PREPASS_ON");
    // The keyword is global and outlasts this camera, so it is set explicitly both ways. Otherwise
    // an HDR camera would leave it on for the next one.
    if (hdr)
        GetActiveShaderKeywords().Enable(hdrKeyword);
    else
        GetActiveShaderKeywords().Disable(hdrKeyword);
    ColorRGBAf ambient(0.0f, 0.0f, 0.0f, 0.0f);
    if (const RenderSettings* settings = GetRenderSettingsPtr())
        ambient = settings->GetAmbientLightInActiveColorSpace();
    // Only the constant coefficient is filled, so the ambient light is the same from all
    // directions. The constant basis function is about 0.2821, which the factor cancels: ambient
    // 0.2 is stored as about 0.709, and 0.709 times 0.2821 gives 0.2 again.
    float sh[9][3] = {};
    sh[0][0] = ambient.r * kAmbientToSH;
    sh[0][1] = ambient.g * kAmbientToSH;
    sh[0][2] = ambient.b * kAmbientToSH;
    const LightmapSettings* lightmapSettings = GetLightmapSettingsPtr();
    BatchRenderer& batch = state.GetBatch(device);
    device.SetViewMatrix(state.worldToCamera);
    DrawListRun<PrePassFinalKeyPolicy> run;
    int lastPass = -1;
    const VertexChannelBindings* channels = nullptr;
    for (const RenderLoopItem& item : state.items)
    {
        const RenderQueueEntry& entry = list[item.entry];
        const int subShader = GetPrePassSubShader(entry);
        const Shadeline::SubShader* sub = subShader >= 0 ? GetSubShader(*entry.shader, subShader) : nullptr;
        if (sub == nullptr)
            continue;
        const VisibleNode& node = *entry.node;
        BaseRenderer& renderer = *node.renderer;
        // The lightmap is part of the key here because this pass reads it. Objects with different
        // lightmaps must not share a batch, as the lightmap setup below is done once for a run.
        const DrawStateKey key = MakeDrawStateKey(entry, subShader, kDrawStateLightmap);
        run.Next(batch, key, entry.staticBatchIndex != 0);
        SetPerDrawScaleAndFade(device, node.lodFade, node.transformInfo.invScale);
        renderer.ApplyCustomProperties(*entry.material, entry.shader, subShader);
        for (int p = 0; p < sub->GetPassCount(); ++p)
        {
            if (sub->GetPass(p)->GetLightMode() != kLightModePrePassFinal)
                continue;
            // Collected draws belong to the previous pass and have to go out before another one is
            // set. Resetting the repeat count starts a new run for the new pass.
            if (p != lastPass)
            {
                batch.Flush();
                run.ResetRepeat();
            }
            if (p != lastPass || run.GetRepeat() < 2)
            {
                // Lightmaps and ambient coefficients are set ahead of the pass, once per run.
                // Later objects of the run reuse them, which holds because their keys match.
                SetupObjectLightmaps(lightmapSettings, entry.lightmapIndex, key.lightmapST, false);
                SetSHConstants(sh, device);
                channels = entry.material->SetPassWithShader(p, entry.shader, subShader);
                ++state.batchCounter;
            }
            lastPass = p;
            if (channels == nullptr)
                continue;
            if (IsRenderLoopTracing())
                TraceRenderLoopDraw(entry.queue, kLightModePrePassFinal, subShader, p, state.batchCounter,
                                    renderer.GetDebugName(), entry.material->GetName());
            AddDrawListItem(batch, entry, channels);
        }
    }
    batch.Flush();
    BaseRenderer::RestoreCustomProperties();
    device.SetSRGBWrite(false);
}
} // namespace

bool IsPassStencilEnabled()
{
    return s_PassStencilEnabled;
}

// Gives stencil bits to the layers in the mask, lowest layer first, counting slots down from 3 to
// 0. A mask of 0x16 (layers 1, 2 and 4) gives them slots 3, 2 and 1. From the fifth layer on the
// slot is -1, while count still includes those layers, so count can exceed the number of slots
// given out.
void BuildLayerStencilTable(LayerStencilTable& table, uint32_t mask)
{
    table.mask = mask;
    table.count = 0;
    int next = 3;
    for (int layer = 0; layer < 32; ++layer)
    {
        table.slots[layer] = -1;
        if ((mask & (1u << layer)) == 0)
            continue;
        ++table.count;
        if (next >= 0)
            table.slots[layer] = next--;
    }
}

// Finds the layers that at least one light leaves out, since only those need a stencil bit. With
// masks 0xFFFFFFFF and 0xFFFFFFFB the common part is 0xFFFFFFFB and the result 0x4, which is layer
// 2.
uint32_t GetLightsExcludedLayerMask()
{
    uint32_t common = 0xFFFFFFFFu;
    bool any = false;
    const LightManager& manager = GetLightManager();
    // A light with an empty mask lights nothing and is skipped. Counting it would clear the common
    // mask and report all 32 layers as excluded.
    for (Light* light = manager.First(); light != nullptr; light = manager.Next(light))
        if (light->GetCullingMask() != 0)
        {
            common &= light->GetCullingMask();
            any = true;
        }
    // Without a light that counts, common is still all ones. The explicit 0 states that no layer
    // needs a bit.
    return any ? ~common : 0u;
}

int GetPrePassBaseStencilRef(bool lightmapped, bool lightProbeObject, bool beyondShadowDistance,
                             int layerSlot)
{
    int reference = lightmapped || lightProbeObject ? kPrePassStencilDrawn
                                                    : kPrePassStencilDrawn | kPrePassStencilNotLightmapped;
    if (beyondShadowDistance)
        reference |= kPrePassStencilBeyondShadows;
    // Slots run from 0 to 3, so the layer bit stays within the low four bits: slot 3 adds 0x08,
    // slot 0 adds 0x01. An object is in one layer and so carries one such bit at most.
    if (layerSlot >= 0)
        reference |= 1 << layerSlot;
    return reference;
}

// Runs the whole loop for one camera. The caller must have set state.camera and
// state.worldToCamera. On return, handBack holds what still has to be drawn forward, and outputs
// holds the textures made on the way, or its defaults when the loop gave up early.
void RunLightPrePassLoop(RenderLoopState& state, dynamic_array<RenderQueueEntry>& opaque,
                         dynamic_array<RenderQueueEntry>& handBack, const ActiveLights& lights, bool linear,
                         PrePassLoopOutputs& outputs)
{
    outputs = PrePassLoopOutputs();
    handBack.clear();
    Camera& camera = *state.camera;
    RenderTexture* cameraTarget = RenderTexture::GetUsable(camera.GetCurrentTargetTexture());
    if (cameraTarget == nullptr)
    {
        // Without a texture to draw into nothing can be lit here: everything draws forward, on
        // a cleared target.
        for (const RenderQueueEntry& entry : opaque)
            handBack.push_back(entry);
        camera.ClearScreen(false);
        return;
    }
    state.items.resize_uninitialized(0);
    state.items.reserve(opaque.size());
    // Items refer to opaque by index. The sort reorders the items, not the entries, so opaque must
    // keep its order and size until the final pass is done.
    for (size_t k = 0; k < opaque.size(); ++k)
        state.items.push_back(RenderLoopItem{static_cast<uint32_t>(k), 0});
    SortRenderLoopItems(state.items.data(), state.items.size(), opaque.data(), kSortPrePassBase, 0);

    GfxDevice& device = GetGfxDevice();
    const PrePassBuiltins& builtins = GetBuiltins();
    // Fade of shadows and dual lightmaps towards the shadow distance, at full shadow strength.
    Vector4f fade, fadeCenterAndType;
    // The same fade goes to the shader parameters here and to the lighting pass further down, so
    // lightmaps and shadows fade over the same range.
    CalculateShadowFadeParams(camera, 1.0f, fade, fadeCenterAndType);
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    if (builtins.lightmapFade >= 0)
        values.SetVectorParam(builtins.lightmapFade, fade);
    if (builtins.shadowFadeCenterAndType >= 0)
        values.SetVectorParam(builtins.shadowFadeCenterAndType, fadeCenterAndType);
    if (const RenderSettings* settings = GetRenderSettingsPtr())
        if (builtins.ambient >= 0)
        {
            const ColorRGBAf ambient = settings->GetAmbientLightInActiveColorSpace();
            values.SetVectorParam(builtins.ambient, Vector4f(ambient.r, ambient.g, ambient.b, ambient.a));
        }
    LayerStencilTable layers;
    BuildLayerStencilTable(layers, GetLightsExcludedLayerMask());
    // Starts before the base pass, whose stencil marks the lights test. A pass applying its own
    // stencil state in between would spoil them.
    PassStencilSuspension ownStencil;
    MinMaxAABB receivers;
    RenderTexture* normals = RenderPrePassBase(state, opaque, *cameraTarget, layers, handBack, receivers);
    if (normals == nullptr)
    {
        // No normals buffer: what was not handed back yet draws forward too.
        handBack.clear();
        // The list is cleared first and then given the full queue, so no object can end up in it
        // twice.
        for (const RenderQueueEntry& entry : opaque)
            handBack.push_back(entry);
        RenderTexture::SetActive(cameraTarget);
        camera.ClearScreen(false);
        return;
    }
    // Fallback for the lighting pass when no depth texture can be made. depthFromPrePass stays
    // false in that case, so this texture is not published as the camera's depth below.
    outputs.depthTexture = normals;
    const int kind = device.GetRenderer();
    if (kind == kGfxRendererOpenGLES20 || kind == kGfxRendererOpenGLES20Alternate)
    {
        if (RenderTexture* depth = RenderDepthTextureAgain(state, opaque, *cameraTarget))
        {
            outputs.depthTexture = depth;
            outputs.depthFromPrePass = true;
        }
        // Comes after the repeated depth draw, because that clears the depth texture and leaves it
        // as the active target.
        AddHandBackToDepth(camera, handBack, lights);
    }
    else if (RenderTexture* depth =
                 TakeScreenTexture(state, *cameraTarget, cameraTarget->GetDepthFormat(), 1, 4))
    {
        // Into the camera target's depth before it is copied.
        AddHandBackToDepth(camera, handBack, lights);
        device.ResolveDepthIntoTexture(depth->GetColorSurface(), depth->GetDepthSurface());
        if (IsRenderLoopTracing())
            TraceRenderLoopLine("prepass depth copied");
        outputs.depthTexture = depth;
        outputs.depthFromPrePass = true;
    }
    RenderTexture* lightBuffer = nullptr;
    outputs.screenShadowTexture = RenderPrePassLighting(state, lights, cameraTarget, outputs.depthTexture,
                                                        normals, lightBuffer, fade, layers, receivers);
    // Lighting is finished and the marks are no longer needed. The materials of the final pass may
    // use their own stencil state again.
    ownStencil.End();
    RenderPrePassFinal(state, opaque, *cameraTarget, lightBuffer, camera.GetUsingHDR(), linear);
    // The 16 x 16 stand-in and the real buffer both stay until the camera is done.
    if (lightBuffer != nullptr)
        AddRenderLoopTexture(state, lightBuffer);
    if (Shadeline::PropertySheet* sheet = Shadeline::GetGlobalPropertySheet())
    {
        static const int depthID = FastPropertyName::GetID("_CameraDepthTexture");
        // Published only when it holds real depth. It is bound before CombineDepthNormals runs,
        // which blits without a source texture.
        if (outputs.depthFromPrePass)
            sheet->SetTexture(depthID, outputs.depthTexture);
    }
    if ((camera.GetDepthTextureMode() & kDepthTextureDepthNormals) != 0)
    {
        outputs.depthNormalsTexture = CombineDepthNormals(state, *cameraTarget);
        // Combining makes its own texture the active target, so the camera target is put back,
        // whether or not the combining worked.
        RenderTexture::SetActive(cameraTarget);
    }
    // The lighting and the blit may have changed the view, so whatever is drawn next, such as the
    // handed-back objects, starts from the camera's matrix.
    device.SetViewMatrix(state.worldToCamera);
    device.SetNormalizationBackface(0, false);
}

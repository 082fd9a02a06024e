#include "Runtime/Camera/RenderLoop.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/VertexLitRenderLoop.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <cmath>
#include <cstring>

namespace
{
int GetLODFadeKeyword()
{
    static const int keyword = ShaderKeywordFromName("ENABLE_LOD_FADE");
    return keyword;
}

bool IsFiniteScale(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return (bits & 0x7F800000u) != 0x7F800000u;
}

// The replacement sub-shader for a material shader; -1 leaves the material out.
int ChooseReplacementSubShader(const CullingOutput& output, Shader& materialShader)
{
    if (!output.replacementTagGiven)
        return 0;
    const Shadeline::ParsedShader* parsed = materialShader.GetParsedForm();
    const int value = parsed != nullptr ? parsed->GetTag(output.replacementTag, true) : -1;
    if (value == -1)
        return -1;
    return output.replacementShader->FindSubShaderWithTag(output.replacementTag, value);
}

int ReplacementQueue(Shader& replacement, int subShader)
{
    const Shadeline::ParsedShader* parsed = replacement.GetParsedForm();
    if (parsed == nullptr)
        return 2000;
    const int own = parsed->GetSubShaderRenderQueue(subShader);
    return own >= 0 ? own : parsed->GetRenderQueue();
}
} // namespace

RenderLoopState::RenderLoopState(Camera* owner) : camera(owner)
{
    worldToCamera.SetIdentity();
    lists[0] = dynamic_array<RenderQueueEntry>(MemoryLabel::DynamicArray);
    lists[1] = dynamic_array<RenderQueueEntry>(MemoryLabel::DynamicArray);
}

RenderLoopState::~RenderLoopState()
{
    delete m_Batch;
}

BatchRenderer& RenderLoopState::GetBatch(GfxDevice& device)
{
    if (m_Batch == nullptr || m_BatchDevice != &device)
    {
        delete m_Batch;
        m_Batch = new BatchRenderer(device, MemoryLabel::Renderer);
        m_BatchDevice = &device;
    }
    return *m_Batch;
}

RenderLoopState* CreateRenderLoopState(Camera& camera)
{
    return new RenderLoopState(&camera);
}

void DestroyRenderLoopState(RenderLoopState* state)
{
    delete state;
}

void PrepareRenderLoopState(RenderLoopState& state, bool skipRenderables, bool replacement)
{
    Camera& camera = *state.camera;
    state.worldToCamera = camera.GetWorldToCameraMatrix();
    const Rectf rect = camera.GetRenderRectangle();
    state.renderRect[0] = rect.x;
    state.renderRect[1] = rect.y;
    state.renderRect[2] = rect.width;
    state.renderRect[3] = rect.height;
    state.cameraPosition = camera.GetPosition();
    const int sortMode = camera.GetTransparencySortMode();
    state.sortByViewDepth = sortMode == 2 || (sortMode == 0 && camera.GetOrthographic());
    state.skipRenderables = skipRenderables;
    state.replacement = replacement;
    state.queueStart = 0;
    state.queueEnd = kRenderQueueTransparentFirst;
    state.lists[0].clear();
    state.lists[1].clear();
}

void BuildRenderQueueEntries(RenderLoopState& state, const CullingOutput& output)
{
    const Matrix4x4f& view = state.worldToCamera;
    for (const VisibleNode& node : output.visibleObjects)
    {
        BaseRenderer* renderer = node.renderer;
        if (renderer == nullptr || !IsFiniteScale(node.transformInfo.invScale))
            continue;
        const Vector3f center = node.transformInfo.worldAABB.m_Center;
        const float viewZ = view.Get(2, 0) * center.x + view.Get(2, 1) * center.y +
                            view.Get(2, 2) * center.z + view.Get(2, 3);
        const float fudge = renderer->GetSortingFudge();
        const float distance =
            (state.sortByViewDepth ? viewZ : -SqrMagnitude(center - state.cameraPosition)) - fudge;
        const int materialCount = renderer->GetMaterialCount();
        const int staticBatch = renderer->GetStaticBatchIndex();
        for (int i = 0; i < materialCount; ++i)
        {
            Material* material = PPtr<Material>(renderer->GetMaterialInstanceID(i));
            if (material == nullptr)
                material = Material::GetDefaultMaterial();
            Shader* shader = material->GetShader();
            if (shader == nullptr)
                continue;
            int subShader = -1;
            if (output.replacementShader != nullptr)
            {
                subShader = ChooseReplacementSubShader(output, *shader);
                if (subShader == -1)
                    continue;
            }
            int queue = material->GetCustomRenderQueue();
            if (queue < 0)
                queue = output.replacementShader != nullptr
                            ? ReplacementQueue(*output.replacementShader, subShader)
                            : material->GetActualRenderQueue();
            RenderQueueEntry entry;
            entry.material = material;
            entry.queue = static_cast<int16_t>(queue);
            entry.subsetIndex = static_cast<uint16_t>(renderer->GetSubsetIndex(i));
            entry.replacementSubShader = static_cast<int16_t>(subShader);
            entry.materialIndex = static_cast<uint16_t>(i);
            entry.lightmapIndex = static_cast<uint16_t>(renderer->GetLightmapIndexInt() & 0xFF);
            entry.staticBatchIndex = staticBatch;
            entry.distance = distance;
            entry.viewDepth = -viewZ;
            entry.node = &node;
            entry.shader = output.replacementShader != nullptr ? output.replacementShader : shader;
            entry.sortingKey = renderer->GetSortKey();
            entry.materialInstanceID = material->GetInstanceID();
            entry.shaderInstanceID = entry.shader->GetInstanceID();
            state.lists[queue > kRenderQueueOpaqueLast ? 1 : 0].push_back(entry);
        }
    }
}

void RunRenderLoop(RenderLoopState& state, int renderingPath, const CullingOutput& output,
                   bool skipRenderables)
{
    state.output = &output;
    state.batchCounter = 0;
    PrepareRenderLoopState(state, skipRenderables, output.replacementShader != nullptr);
    BuildRenderQueueEntries(state, output);
    const RenderLoopSettings& settings = GetRenderLoopSettings();
    const bool linear = settings.linearColorSpace;
    GfxDevice& device = GetGfxDevice();
    // The light pre-pass loop never runs on this platform's devices; such a path draws forward.
    const bool vertexLit = renderingPath == kRenderPathVertexLit;
    if (vertexLit)
        RunVertexLitLoop(state, state.lists[0], true, linear, true);
    else
        RunForwardLoop(state, state.lists[0], true, false, linear, true);
    device.SetSRGBWrite(linear);
    state.camera->RenderSkybox();
    device.SetSRGBWrite(false);
    state.queueStart = kRenderQueueTransparentFirst;
    state.queueEnd = kRenderQueueEnd;
    if (vertexLit)
        RunVertexLitLoop(state, state.lists[1], false, linear, false);
    else
        RunForwardLoop(state, state.lists[1], false, false, linear, false);
    state.output = nullptr;
}

void SetPerDrawScaleAndFade(GfxDevice& device, float fade, float inverseScale)
{
    device.SetInverseScale(inverseScale);
    ShaderKeywordSet& keywords = GetActiveShaderKeywords();
    if (fade != 0.999f)
        keywords.Enable(GetLODFadeKeyword());
    else
        keywords.Disable(GetLODFadeKeyword());
}

RenderablesWalk::RenderablesWalk(const RenderLoopState& state, BatchRenderer& batch)
    : m_State(state), m_Batch(batch), m_Position(state.queueStart),
      m_Next(GetRenderManager().GetRenderables().lower_bound(state.queueStart))
{
}

void RenderablesWalk::CallUpTo(int queue)
{
    const std::multimap<int, Renderable*>& renderables = GetRenderManager().GetRenderables();
    while (m_Next != renderables.end() && m_Next->first <= queue && m_Next->first < m_State.queueEnd)
    {
        if (!m_State.skipRenderables && m_State.output != nullptr)
            m_Next->second->RenderRenderable(*m_State.output);
        ++m_Next;
    }
}

void RenderablesWalk::Advance(int queue)
{
    if (queue <= m_Position)
        return;
    m_Batch.Flush();
    CallUpTo(queue);
    m_Position = queue;
}

void RenderablesWalk::Finish()
{
    m_Batch.Flush();
    CallUpTo(m_State.queueEnd - 1);
}

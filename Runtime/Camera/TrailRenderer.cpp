/*
 * Records where an object has been and draws the path as a ribbon facing the camera. A transform
 * message only sets flags; the next update drops expired points, adds a new one at the front if
 * the object has gone far enough, and grows the bounds. Drawing rebuilds the whole strip from the
 * stored points and replaces the bounds with the exact ones. Points and bounds are kept in world
 * space, newest point first.
 */
#include "Runtime/Camera/TrailRenderer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Geometry/AABBTransform.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Meshes/ScratchArray.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Services/TimeManager.h"
#include "Runtime/Shaders/Material.h"

#include <algorithm>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(TrailRenderer, kConcreteClass, &TrailRenderer::InitializeClass,
                                            nullptr, nullptr)
VORNA_IMPLEMENT_SERIALIZE(TrailRenderer)

namespace
{
// Must describe the same layout as LineStripVertex, because the chunk reserved with this mask is
// written through that type.
constexpr uint32_t kTrailStripChannels = 0x0Du;
// Due at once.
constexpr float kTrailAutodestructDelay = -100.0f;

void WidenTrailBox(MinMaxAABB& box, const Vector3f& point, float half)
{
    box.Encapsulate(point - Vector3f(half, half, half));
    box.Encapsulate(point + Vector3f(half, half, half));
}
} // namespace

TrailRenderer::TrailRenderer(MemoryLabel label, ObjectCreationMode mode) : Super(kRendererTrail, label, mode)
{
}

TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnTransformChanged,
                                 &TrailRenderer::OnTrailTransformChangedMessage, kIntParameter);
}

void TrailRenderer::OnTrailTransformChangedMessage(Object* receiver, int, MessageData&)
{
    TrailRenderer& trail = *static_cast<TrailRenderer*>(receiver);
    trail.m_TransformDirty = true;
    trail.BoundsChanged();
    trail.m_Moved = true;
}

void TrailRenderer::Reset()
{
    Super::Reset();
    for (int i = 0; i < kTrailColorCount; ++i)
        m_Colors[i] = ColorRGBA32(255, 255, 255, 255);
    // The last colour keeps its white but gets zero alpha.
    m_Colors[kTrailColorCount - 1].a = 0;
    m_Time = 5.0f;
    m_MinVertexDistance = 0.1f;
    m_Points.clear();
    // Makes the next update lay down a first point even if the object never moves.
    m_Moved = true;
}

Vector3f TrailRenderer::GetTrailHeadPosition() const
{
    const Transform* transform = GetGameObject() != nullptr ? GetGameObject()->QueryTransform() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

void TrailRenderer::UpdateRenderer()
{
    Super::UpdateRenderer();
    const TimeManager* time = GetTimeManagerPtr();
    const float now = time != nullptr ? static_cast<float>(time->GetCurTime()) : 0.0f;
    // New points go in at the front, so the oldest is at the back and the loop can stop at the
    // first one still alive. With m_Time at 5, a point laid at time 2 goes once the clock passes
    // 7.
    while (!m_Points.empty() && now > m_Time + m_Points.back().time)
        m_Points.pop_back();
    if (m_Moved)
    {
        const Vector3f position = GetTrailHeadPosition();
        // Squared lengths avoid a square root: a minimum distance of 0.1 is compared as 0.01. An
        // empty trail takes a point regardless of distance, which also guarantees that front()
        // below has something to return.
        if (m_Points.empty() ||
            SqrMagnitude(position - m_Points.front().position) > m_MinVertexDistance * m_MinVertexDistance)
            m_Points.push_front(TrailPoint{position, now});
        const float half = std::max(m_Parameters.startWidth, m_Parameters.endWidth) * 0.5f;
        WidenTrailBox(m_BoundsBox, m_Points.front().position, half);
        BoundsChanged();
    }
    // Destruction needs a trail that once had two points and has since died away, so an object
    // that has not moved yet is not destroyed at the start.
    if (m_Points.size() >= 2)
        m_HadTrail = true;
    else if (m_Autodestruct && m_HadTrail && GetGameObject() != nullptr)
        ScheduleObjectDestruction(GetGameObject(), kTrailAutodestructDelay);
    // Points age even when the object stands still, so the renderer stays in the update list
    // without waiting for another transform message.
    SetInUpdateList(true);
    m_Moved = false;
}

void TrailRenderer::UpdateTransformInfo()
{
    const Transform* transform = GetGameObject() != nullptr ? GetGameObject()->QueryTransform() : nullptr;
    TransformInfo& info = m_TransformInfo;
    if (transform != nullptr)
        info.transformType = static_cast<int>(transform->ComposeLocalToWorldMatrix(info.worldMatrix));
    else
    {
        info.worldMatrix.SetIdentity();
        info.transformType = 0;
    }
    info.invScale = 1.0f;
    // The stored box is already in world space, so the local box is derived from it by the inverse
    // transform. A side from 2 to 6 gives centre 4 and extent 2.
    info.worldAABB =
        AABB((m_BoundsBox.m_Min + m_BoundsBox.m_Max) * 0.5f, (m_BoundsBox.m_Max - m_BoundsBox.m_Min) * 0.5f);
    if (transform != nullptr)
        InverseTransformAABB(info.worldAABB, transform->GetPosition(), transform->GetRotation(),
                             info.localAABB);
    else
        info.localAABB = info.worldAABB;
}

void TrailRenderer::Render(int, const VertexChannelBindings& channels)
{
    const int count = static_cast<int>(m_Points.size());
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (count < 2 || camera == nullptr || !HasGfxDevice())
        return;
    ScratchArray<Vector3f, 165> points(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        points[i] = m_Points[static_cast<size_t>(i)].position;
    // The head of the ribbon sits exactly at the object.
    points[0] = GetTrailHeadPosition();
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& buffer = device.GetDynamicVBO();
    void* vertices = nullptr;
    // Each point yields two vertices, one for each edge of the ribbon, so 10 points take 20. A
    // strip needs no indices.
    if (!buffer.GetChunk(kTrailStripChannels, static_cast<uint32_t>(2 * count), 0,
                         DynamicVBO::kDrawTriangleStrip, &vertices, nullptr))
        return;
    MinMaxAABB box;
    // Works on a copy, so the pointers to the mapped buffer and the local box do not outlive this
    // call in m_Parameters.
    LineParameters parameters = m_Parameters;
    parameters.vertices = static_cast<LineStripVertex*>(vertices);
    parameters.bounds = &box;
    parameters.colorTable = m_Colors;
    parameters.cameraMatrix = camera->GetWorldToCameraMatrix();
    BuildLineStrip(parameters, points.Data(), count);
    buffer.ReleaseChunk(static_cast<uint32_t>(2 * count), 0);
    const float half = std::max(m_Parameters.startWidth, m_Parameters.endWidth) * 0.5f;
    // Widened by half the larger width, as in UpdateRenderer, so that the box covers the ribbon's
    // edges and not just its centre line.
    box.m_Min -= Vector3f(half, half, half);
    box.m_Max += Vector3f(half, half, half);
    // The stored box follows the ribbon, so it shrinks as the trail dies.
    if (box.m_Min != m_BoundsBox.m_Min || box.m_Max != m_BoundsBox.m_Max)
    {
        m_BoundsBox = box;
        BoundsChanged();
    }
    // The strip was built with the world-to-camera matrix, so its vertices are in camera space.
    // Using the inverse as the world matrix brings them back to where the points lie.
    device.SetWorldMatrix(camera->GetCameraToWorldMatrix());
    if (m_CustomProperties != nullptr)
        device.SetMaterialProperties(*m_CustomProperties);
    buffer.DrawChunk(channels);
}

/*
 * Holds the points of a line and turns them into a triangle strip for the current camera on each
 * draw. The setters change points, widths or space and report the bounds as changed;
 * UpdateTransformInfo later works out the local and world boxes from the points. Visibility
 * follows the point count, with two as the minimum, when the object is loaded or the count is set.
 * Render brings the points to world space, lets BuildLineStrip write camera-space vertices into
 * the shared dynamic buffer, and draws them with the camera-to-world matrix.
 */
#include "Runtime/Camera/LineRenderer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Geometry/AABBTransform.h"
#include "Runtime/Core/Geometry/MinMaxAABB.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Meshes/ScratchArray.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializationRegistries.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/Material.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(LineRenderer, kConcreteClass, &LineRenderer::InitializeClass,
                                            nullptr, nullptr)
VORNA_IMPLEMENT_SERIALIZE(LineRenderer)

namespace
{
// Position, colour and UV0.
constexpr uint32_t kLineStripChannels = 0x0Du;

// Centre and half size of the box around the points: (0, 0, 0) and (0, 0, 1) give centre (0, 0,
// 0.5) and extent (0, 0, 0.5). The line's width isn't included.
AABB LineBoundsBox(const dynamic_array<Vector3f>& points)
{
    MinMaxAABB box;
    for (const Vector3f& p : points)
        box.Encapsulate(p);
    return AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
}
} // namespace

// Starts hidden because there are no points yet; FinishLoading or SetVertexCount shows the line
// once it has two.
LineRenderer::LineRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Super(kRendererLine, label, mode), m_Positions(MemoryLabel::Renderer)
{
    m_Parameters.startColor = m_Parameters.endColor = ColorRGBA32(0, 0, 0, 0);
    SetVisible(false);
}

LineRenderer::~LineRenderer() = default;

void LineRenderer::InitializeClass()
{
    // Data saved with the field name "m_WorldSpace" still loads into m_UseWorldSpace.
    RegisterRenamedField("LineRenderer", "m_WorldSpace", "m_UseWorldSpace");
}

void LineRenderer::Reset()
{
    Super::Reset();
    m_UseWorldSpace = true;
    m_Parameters.startColor = m_Parameters.endColor = ColorRGBA32(255, 255, 255, 255);
    // Two points are the fewest that Render draws, so a reset line has a visible length of one
    // unit along z.
    m_Positions.resize(2);
    m_Positions[0] = Vector3f(0.0f, 0.0f, 0.0f);
    m_Positions[1] = Vector3f(0.0f, 0.0f, 1.0f);
}

void LineRenderer::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    SetVisible(m_Positions.size() >= 2);
    if ((mode & 1) == 0)
        BoundsChanged();
}

void LineRenderer::SetVertexCount(int count)
{
    if (count < 0)
    {
        ErrorStringObject("LineRenderer.SetVertexCount: Vertex count can't be set to negative value!",
                          GetInstanceID());
        count = 0;
    }
    SetInUpdateList(true);
    // Existing points are kept and added ones start at the origin: going from 2 to 4 leaves points
    // 0 and 1 as they were. Shrinking drops points from the end.
    m_Positions.resize(static_cast<size_t>(count), Vector3f(0.0f, 0.0f, 0.0f));
    SetVisible(count >= 2);
    BoundsChanged();
}

void LineRenderer::SetPosition(int index, const Vector3f& position)
{
    SetInUpdateList(true);
    if (index < 0 || index >= GetVertexCount())
        ErrorStringObject("LineRenderer.SetPosition index out of bounds!", GetInstanceID());
    else
        m_Positions[index] = position;
    BoundsChanged();
}

void LineRenderer::SetWidth(float start, float end)
{
    m_Parameters.startWidth = start;
    m_Parameters.endWidth = end;
    BoundsChanged();
}

// Colours don't affect the extent of the line, so the bounds stay as they are.
void LineRenderer::SetColors(const ColorRGBAf& start, const ColorRGBAf& end)
{
    m_Parameters.startColor = ColorRGBA32(start);
    m_Parameters.endColor = ColorRGBA32(end);
}

// The stored points aren't converted: the same numbers are read in the other space from now on,
// which is why the bounds must be redone.
void LineRenderer::SetUseWorldSpace(bool value)
{
    m_UseWorldSpace = value;
    SetInUpdateList(true);
    BoundsChanged();
}

void LineRenderer::UpdateTransformInfo()
{
    const Transform* transform = GetTransformForRendering();
    TransformInfo& info = m_TransformInfo;
    // The matrix and the boxes have separate dirty flags, so moved points alone don't cause the
    // matrix to be composed again.
    if (m_TransformDirty)
    {
        info.invScale = 1.0f;
        if (transform != nullptr)
            info.transformType = static_cast<int>(transform->ComposeLocalToWorldMatrix(info.worldMatrix));
        else
        {
            info.worldMatrix.SetIdentity();
            info.transformType = 0;
        }
    }
    if (!m_BoundsDirty)
        return;
    const AABB box = LineBoundsBox(m_Positions);
    const Matrix4x4f toLocal =
        transform != nullptr ? transform->GetWorldToLocalMatrix() : Matrix4x4f::identity;
    const Matrix4x4f toWorld =
        transform != nullptr ? transform->GetLocalToWorldMatrix() : Matrix4x4f::identity;
    // The box is exact in the space the points are stored in. The other one encloses the
    // transformed box, so under a rotation it can be larger than the points need.
    if (m_UseWorldSpace)
    {
        info.worldAABB = box;
        TransformAABBByMatrix(box, toLocal, info.localAABB);
    }
    else
    {
        info.localAABB = box;
        TransformAABBByMatrix(box, toWorld, info.worldAABB);
    }
}

void LineRenderer::UpdateRenderer()
{
    Super::UpdateRenderer();
    if (m_BoundsDirty)
        BoundsChanged();
}

void LineRenderer::Render(int, const VertexChannelBindings& channels)
{
    const int count = GetVertexCount();
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (count < 2 || camera == nullptr || !HasGfxDevice())
        return;
    ScratchArray<Vector3f, 165> points(static_cast<size_t>(count));
    const Transform* transform = GetGameObject() != nullptr ? GetGameObject()->QueryTransform() : nullptr;
    // The camera matrix below expects world space, so local points go through the transform first.
    // Without a transform they are used as they are.
    for (int i = 0; i < count; ++i)
        points[i] = m_UseWorldSpace || transform == nullptr ? m_Positions[i]
                                                            : transform->TransformPoint(m_Positions[i]);
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& buffer = device.GetDynamicVBO();
    void* vertices = nullptr;
    // Each point gives two vertices, one for each side of the strip, so 5 points take 10. If no
    // chunk is to be had, the line is skipped for this draw.
    if (!buffer.GetChunk(kLineStripChannels, static_cast<uint32_t>(2 * count), 0,
                         DynamicVBO::kDrawTriangleStrip, &vertices, nullptr))
        return;
    MinMaxAABB bounds;
    // Works on a copy, because the vertex and bounds pointers are valid only during this call and
    // must not stay in the member.
    LineParameters parameters = m_Parameters;
    parameters.vertices = static_cast<LineStripVertex*>(vertices);
    parameters.bounds = &bounds;
    parameters.cameraMatrix = camera->GetWorldToCameraMatrix();
    BuildLineStrip(parameters, points.Data(), count);
    // The strip has to be fully written by now; the chunk is released before it is drawn.
    buffer.ReleaseChunk(static_cast<uint32_t>(2 * count), 0);
    // The strip is in camera space.
    device.SetWorldMatrix(camera->GetCameraToWorldMatrix());
    if (m_CustomProperties != nullptr)
        device.SetMaterialProperties(*m_CustomProperties);
    buffer.DrawChunk(channels);
}

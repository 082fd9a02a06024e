#include "Runtime/GUI/Canvas/Canvas.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/DrawUtil.h"
#include "Runtime/Camera/MeshIntermediateRenderer.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Geometry/AABBTransform.h"
#include "Runtime/GUI/Canvas/RectTransform.h"
#include "Runtime/GUI/Canvas/UIRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Services/ScreenManager.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Textures/RenderTexture.h"

#include <algorithm>
#include <cmath>

namespace UI
{
VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(Canvas, kConcreteClass, &Canvas::InitializeClass, nullptr,
                                            &Canvas::CleanupClass)
VORNA_IMPLEMENT_SERIALIZE(Canvas)

namespace
{
constexpr float kOrderKeyEpsilon = 0.0001f;
// The depth comparison the UI shaders read: always while overlays draw, less-or-equal while the
// cameras draw canvases among the scene.
constexpr float kOverlayZTest = 8.0f;
constexpr float kCameraZTest = 4.0f;

dynamic_array<Canvas*>& RootCanvases()
{
    static dynamic_array<Canvas*> s_Roots(MemoryLabel::Renderer);
    return s_Roots;
}

int s_OverlayDraws = 0;

void SetGUIZTestMode(float mode)
{
    static const int s_ZTestMode = FastPropertyName::GetID("vorna_GUIZTestMode");
    if (Shadeline::PropertySheet* sheet = Shadeline::GetGlobalPropertySheet())
        sheet->SetFloat(s_ZTestMode, mode);
}

void SortRootCanvases()
{
    dynamic_array<Canvas*>& roots = RootCanvases();
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->GetOrderKey() > b->GetOrderKey(); });
}

Transform* TransformOf(const Component& component)
{
    const GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
}

// The nearest enabled canvas at or above the transform.
Canvas* NearestCanvasFrom(Transform* transform)
{
    for (; transform != nullptr; transform = transform->GetParent())
    {
        const GameObject* gameObject = transform->GetGameObject();
        auto* canvas = gameObject != nullptr
                           ? static_cast<Canvas*>(gameObject->FindComponentDerivedFrom(Canvas::kClassID))
                           : nullptr;
        if (canvas != nullptr && canvas->IsAddedToManager())
            return canvas;
    }
    return nullptr;
}

// The canvas renderers of the transform's game object (in component order) and of its subtree
// (in child order), active or not.
void GatherElements(Transform* transform, dynamic_array<UIRenderer*>& elements)
{
    if (transform == nullptr)
        return;
    if (const GameObject* gameObject = transform->GetGameObject())
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        {
            Component* component = gameObject->GetComponentAtIndex(i);
            if (component != nullptr && component->IsDerivedFrom(UIRenderer::kClassID))
                elements.push_back(static_cast<UIRenderer*>(component));
        }
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        GatherElements(transform->GetChild(i), elements);
}

// The enabled canvases strictly below the transform.
void GatherDescendantCanvases(Transform* transform, dynamic_array<Canvas*>& canvases)
{
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        const GameObject* gameObject = child != nullptr ? child->GetGameObject() : nullptr;
        if (gameObject == nullptr)
            continue;
        auto* canvas = static_cast<Canvas*>(gameObject->FindComponentDerivedFrom(Canvas::kClassID));
        if (canvas != nullptr && canvas->IsAddedToManager())
            canvases.push_back(canvas);
        GatherDescendantCanvases(child, canvases);
    }
}

bool IsStrictAncestor(const Transform* ancestor, const Transform* transform)
{
    for (const Transform* t = transform != nullptr ? transform->GetParent() : nullptr; t != nullptr;
         t = t->GetParent())
        if (t == ancestor)
            return true;
    return false;
}

Rectf CanvasRectOf(const MinMaxAABB& bounds, const Matrix4x4f& matrix)
{
    const AABB box((bounds.m_Min + bounds.m_Max) * 0.5f, (bounds.m_Max - bounds.m_Min) * 0.5f);
    AABB moved;
    TransformAABBByMatrixCorners(box, matrix, moved);
    return Rectf(moved.m_Center.x - moved.m_Extent.x, moved.m_Center.y - moved.m_Extent.y,
                 2.0f * moved.m_Extent.x, 2.0f * moved.m_Extent.y);
}

void ScreenSize(float& width, float& height)
{
    if (const ScreenManager* screen = GetScreenManagerPtr())
    {
        width = (float)screen->GetWidth();
        height = (float)screen->GetHeight();
        return;
    }
    const Rectf& window = GetRenderManager().GetWindowRect();
    width = window.width;
    height = window.height;
}
} // namespace

Canvas::Canvas(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

Canvas::~Canvas()
{
    UnlinkRecords();
}

void Canvas::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnTransformChanged, &Canvas::OnTransformChangedMessage,
                                 kIntParameter);
    RootCanvases().clear();
}

void Canvas::CleanupClass()
{
    RootCanvases().clear_dealloc();
}

const dynamic_array<Canvas*>& Canvas::GetRootCanvases()
{
    return RootCanvases();
}

int Canvas::GetOverlayDrawCount()
{
    return s_OverlayDraws;
}

void Canvas::ResetOverlayDrawCount()
{
    s_OverlayDraws = 0;
}

void Canvas::SetAlpha(float alpha)
{
    m_Alpha = alpha;
}

// ---- the hierarchy -----------------------------------------------------------------------------------

void Canvas::InsertIntoRootList()
{
    dynamic_array<Canvas*>& roots = RootCanvases();
    if (std::find(roots.begin(), roots.end(), this) != roots.end())
        return;
    auto place = std::find_if(roots.begin(), roots.end(),
                              [this](const Canvas* other) { return other->m_OrderKey < m_OrderKey; });
    roots.insert(place, this);
}

void Canvas::RemoveFromRootList()
{
    dynamic_array<Canvas*>& roots = RootCanvases();
    auto found = std::find(roots.begin(), roots.end(), this);
    if (found != roots.end())
        roots.erase(found);
}

void Canvas::UpdateParent()
{
    Transform* transform = TransformOf(*this);
    Canvas* parent = transform != nullptr ? NearestCanvasFrom(transform->GetParent()) : nullptr;
    if (parent != m_Parent)
    {
        if (m_Parent != nullptr)
        {
            auto found = std::find(m_Parent->m_Children.begin(), m_Parent->m_Children.end(), this);
            if (found != m_Parent->m_Children.end())
                m_Parent->m_Children.erase(found);
            m_Parent->m_RecordsChanged = m_Parent->m_NeedsCollection = true;
        }
        else
            RemoveFromRootList();
        if (parent != nullptr)
            parent->m_Children.push_back(this);
        else
            InsertIntoRootList();
        m_Parent = parent;
    }
    if (m_Parent != nullptr)
    {
        m_Parent->m_RecordsChanged = m_Parent->m_NeedsCollection = true;
        return;
    }
    const float z = transform != nullptr ? transform->GetPosition().z : 0.0f;
    if (std::fabs(m_OrderKey - z) > kOrderKeyEpsilon)
    {
        m_OrderKey = z;
        if (m_RenderMode == kScreenSpaceOverlay)
            SortRootCanvases();
    }
}

void Canvas::RefreshWorldToLocal()
{
    const Transform* transform = TransformOf(*this);
    m_WorldToLocal = transform != nullptr ? transform->GetWorldToLocalMatrix() : Matrix4x4f::identity;
}

void Canvas::OnTransformChangedMessage(Object* receiver, int, MessageData& data)
{
    Canvas& canvas = *static_cast<Canvas*>(receiver);
    if (!canvas.IsAddedToManager())
        return;
    // A new parent changes the nesting, a move the root order.
    if ((data.GetInt() & (kParentChanged | kPositionChanged)) != 0)
        canvas.UpdateParent();
    canvas.RefreshWorldToLocal();
}

void Canvas::RegisterWithManager()
{
    m_Parent = nullptr;
    InsertIntoRootList();
    UpdateParent();
    UpdateRootLayout();
    RefreshWorldToLocal();
    m_RecordsChanged = m_NeedsCollection = true;
    if (m_Parent != nullptr)
        m_Parent->m_RecordsChanged = m_Parent->m_NeedsCollection = true;
    // Canvases below that were drawn on their own come under this one again.
    dynamic_array<Canvas*> below(MemoryLabel::TempAlloc);
    GatherDescendantCanvases(TransformOf(*this), below);
    for (Canvas* canvas : below)
        canvas->UpdateParent();
}

void Canvas::UnregisterFromManager()
{
    if (m_Parent != nullptr)
    {
        auto found = std::find(m_Parent->m_Children.begin(), m_Parent->m_Children.end(), this);
        if (found != m_Parent->m_Children.end())
            m_Parent->m_Children.erase(found);
        m_Parent->m_RecordsChanged = m_Parent->m_NeedsCollection = true;
    }
    else
        RemoveFromRootList();
    m_Parent = nullptr;
    // Its nested canvases go on alone: they never point at a canvas that is gone.
    dynamic_array<Canvas*> children = m_Children;
    m_Children.clear();
    for (Canvas* child : children)
    {
        child->m_Parent = nullptr;
        child->m_OrderKey = TransformOf(*child) != nullptr ? TransformOf(*child)->GetPosition().z : 0.0f;
        child->InsertIntoRootList();
        child->UpdateParent();
    }
    m_Batches.Clear();
    UnlinkRecords();
}

void Canvas::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    m_RecordsChanged = m_NeedsCollection = true;
    SortRootCanvases();
}

void Canvas::CheckConsistency()
{
    Super::CheckConsistency();
    m_Alpha = std::clamp(m_Alpha, 0.0f, 1.0f);
    if (Transform* transform = TransformOf(*this))
    {
        MessageData data;
        transform->BroadcastEngineMessage(kOnRectTransformDimensionsChange, data);
    }
}

void Canvas::UpdateRootLayout()
{
    if (m_Parent == nullptr && m_RenderMode == kScreenSpaceOverlay)
    {
        Transform* transform = TransformOf(*this);
        if (RectTransform* rect = RectTransform::Of(transform))
        {
            float width = 0.0f, height = 0.0f;
            ScreenSize(width, height);
            auto apply = [rect](const Vector2f& current, const Vector2f& wanted,
                                void (RectTransform::*set)(const Vector2f&))
            {
                if (current == wanted)
                    return;
                (rect->*set)(wanted);
                rect->UpdateAndNotify();
            };
            apply(rect->GetAnchorMin(), Vector2f(0.0f, 0.0f), &RectTransform::SetAnchorMin);
            apply(rect->GetAnchorMax(), Vector2f(0.0f, 0.0f), &RectTransform::SetAnchorMax);
            apply(rect->GetPivot(), Vector2f(0.5f, 0.5f), &RectTransform::SetPivot);
            apply(rect->GetSizeDelta(), Vector2f(width, height), &RectTransform::SetSizeDelta);
            apply(rect->GetPosition(), Vector2f(width / 2.0f, height / 2.0f), &RectTransform::SetPosition);
            // Set only when it differs: a notification would make every element recompute its record.
            if (transform != nullptr && !(transform->GetLocalScale() == Vector3f(1.0f, 1.0f, 1.0f)))
                transform->SetLocalScale(Vector3f(1.0f, 1.0f, 1.0f));
        }
    }
    const dynamic_array<Canvas*> children = m_Children;
    for (Canvas* child : children)
        child->UpdateRootLayout();
}

// ---- records -----------------------------------------------------------------------------------------

int Canvas::AppendRecord(CanvasRegistration* owner)
{
    m_Records.push_back(CanvasRenderRecord());
    m_RecordOwners.push_back(owner);
    m_RecordsChanged = true;
    return (int)m_Records.size() - 1;
}

void Canvas::ClearRecordOwner(int index)
{
    if (index >= 0 && index < (int)m_RecordOwners.size())
        m_RecordOwners[(size_t)index] = nullptr;
}

void Canvas::UnlinkRecords()
{
    for (CanvasRegistration* owner : m_RecordOwners)
        if (owner != nullptr)
        {
            owner->canvas = nullptr;
            owner->index = -1;
        }
    m_RecordOwners.clear_dealloc();
    m_Records.clear_dealloc();
}

void Canvas::AppendNestedCanvasRecord(Canvas& child)
{
    m_Records.push_back(CanvasRenderRecord());
    m_RecordOwners.push_back(nullptr);
    CanvasRenderRecord& record = m_Records.back();
    record.color = ColorRGBA32(0, 0, 0, 0);
    record.nestedCanvas = 1;
    const Transform* transform = TransformOf(child);
    record.matrix = m_WorldToLocal;
    if (transform != nullptr)
        record.matrix *= transform->GetLocalToWorldMatrix();
    // Its rectangle, in its own space, placed in this canvas's space for the overlap test; no
    // bounds (a rectangle that overlaps everything) without a rect transform.
    if (RectTransform* rect = RectTransform::Of(transform))
    {
        const Rectf r = rect->GetRect();
        record.localBounds =
            MinMaxAABB(Vector3f(r.x, r.y, 0.0f), Vector3f(r.x + r.width, r.y + r.height, 0.0f));
    }
    record.canvasRect = CanvasRectOf(record.localBounds, record.matrix);
}

void Canvas::CollectElements()
{
    dynamic_array<UIRenderer*> elements(MemoryLabel::TempAlloc);
    GatherElements(TransformOf(*this), elements);
    UnlinkRecords();
    for (Canvas* child : m_Children)
        child->m_OrderKey = -1.0f;
    dynamic_array<UIRenderer*> masks(MemoryLabel::TempAlloc);
    int nested = 0;
    for (UIRenderer* element : elements)
    {
        const Transform* transform = TransformOf(*element);
        // Masks that do not enclose this element close before it (innermost first), so that a
        // sibling mask never stays open over the next one.
        while (!masks.empty() && masks.back() != element &&
               !IsStrictAncestor(TransformOf(*masks.back()), transform))
        {
            masks.back()->AddToCanvas(*this, kCanvasStencilMaskEnd);
            masks.pop_back();
        }
        if (element->IsMask())
            masks.push_back(element);
        Canvas* owner =
            element->AddToCanvas(*this, element->IsMask() ? kCanvasStencilMaskStart : kCanvasStencilNormal);
        if (owner != nullptr && owner != this && owner->m_Parent == this && owner->m_OrderKey == -1.0f)
        {
            AppendNestedCanvasRecord(*owner);
            owner->m_OrderKey = (float)nested++;
        }
    }
    // Every mask still open closes, innermost first: an outer one left open would keep its
    // stencil values for everything drawn later.
    while (!masks.empty())
    {
        masks.back()->AddToCanvas(*this, kCanvasStencilMaskEnd);
        masks.pop_back();
    }
    std::stable_sort(m_Children.begin(), m_Children.end(),
                     [](const Canvas* a, const Canvas* b) { return a->m_OrderKey < b->m_OrderKey; });
    m_RecordsChanged = true;
    m_NeedsCollection = false;
}

// ---- drawing -----------------------------------------------------------------------------------------

float Canvas::CumulativeAlpha() const
{
    return m_Parent != nullptr ? m_Alpha * m_Parent->CumulativeAlpha() : m_Alpha;
}

const Canvas& Canvas::Root() const
{
    const Canvas* canvas = this;
    while (canvas->m_Parent != nullptr)
        canvas = canvas->m_Parent;
    return *canvas;
}

bool Canvas::UpdateBatches()
{
    const float alpha = CumulativeAlpha();
    if (!(alpha > 0.0f))
        return false;
    if (m_NeedsCollection)
        CollectElements();
    const Canvas& root = Root();
    if (root.m_Normals != m_Normals || root.m_PositionUVs != m_PositionUVs)
    {
        m_Normals = root.m_Normals;
        m_PositionUVs = root.m_PositionUVs;
        m_RecordsChanged = true;
    }
    if (m_RecordsChanged || alpha != m_Batches.GetLastAlpha())
    {
        m_Batches.Build(m_Records.data(), (int)m_Records.size(), alpha, m_Normals, m_PositionUVs);
        m_RecordsChanged = false;
    }
    return m_Batches.GetBatchCount() > 0;
}

void Canvas::DrawBatch(int batch)
{
    Material* material = PPtr<Material>(m_Batches.GetBatchMaterial(batch)).Dereference();
    Mesh* mesh = m_Batches.GetBatchMesh(batch);
    Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    const Shadeline::ParsedShader* form = shader != nullptr ? shader->GetParsedForm() : nullptr;
    const Shadeline::SubShader* subShader = form != nullptr ? form->GetActiveSubShader() : nullptr;
    GfxDevice* device = GetGfxDevicePtr();
    if (subShader == nullptr || mesh == nullptr || device == nullptr)
        return;
    const int subShaderIndex = form->GetActiveSubShaderIndex();
    for (int pass = 0; pass < subShader->GetPassCount(); ++pass)
    {
        if (subShader->GetPass(pass)->GetLightMode() != Shadeline::kLightModeAlways)
            continue;
        const VertexChannelBindings* channels = material->SetPass(pass, subShaderIndex);
        if (channels == nullptr)
            continue;
        if (const MaterialPropertyBlock* properties = m_Batches.GetBatchProperties(batch))
            device->SetMaterialProperties(*properties);
        DrawUtil::DrawMesh(*channels, *mesh, m_Batches.GetBatchSubMesh(batch));
        ++s_OverlayDraws;
    }
}

void Canvas::RenderOverlay()
{
    if (!UpdateBatches())
        return;
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    float width = 0.0f, height = 0.0f;
    ScreenSize(width, height);
    const Transform* transform = TransformOf(*this);
    m_CanvasMatrix.SetOrtho(0.0f, width, 0.0f, height, -1000.0f, 1000.0f);
    if (transform != nullptr)
        m_CanvasMatrix *= transform->GetLocalToWorldMatrix();
    size_t child = 0;
    for (int batch = 0; batch < m_Batches.GetBatchCount(); ++batch)
    {
        if (m_Batches.IsNestedBatch(batch))
        {
            if (child < m_Children.size())
                m_Children[child++]->RenderOverlay();
            continue;
        }
        device->SetProjectionMatrix(m_CanvasMatrix);
        device->SetWorldMatrix(Matrix4x4f::identity);
        device->SetViewMatrix(Matrix4x4f::identity);
        DrawBatch(batch);
    }
}

void Canvas::SubmitToCameras()
{
    if (!UpdateBatches())
        return;
    const Transform* transform = TransformOf(*this);
    const Matrix4x4f matrix =
        transform != nullptr ? transform->GetLocalToWorldMatrix() : Matrix4x4f::identity;
    const GameObject* gameObject = GetGameObject();
    const int layer = gameObject != nullptr ? (int)gameObject->GetLayer() : 0;
    size_t child = 0;
    for (int batch = 0; batch < m_Batches.GetBatchCount(); ++batch)
    {
        if (m_Batches.IsNestedBatch(batch))
        {
            if (child < m_Children.size())
                m_Children[child++]->SubmitToCameras();
            continue;
        }
        MeshIntermediateRenderer* renderer = AddMeshIntermediateRenderer(
            matrix, m_Batches.GetBatchMesh(batch), PPtr<Material>(m_Batches.GetBatchMaterial(batch)), layer,
            false, false, m_Batches.GetBatchSubMesh(batch), nullptr);
        if (renderer == nullptr)
            continue;
        if (const MaterialPropertyBlock* properties = m_Batches.GetBatchProperties(batch))
        {
            renderer->GetPropertyBlock().CopyFrom(*properties);
            renderer->UsePropertyBlock();
        }
        // Sorting order = the batch: the batches keep their order in the transparent queue.
        renderer->SetSortKey((uint32_t)batch << 16);
    }
}

// ---- the frame's steps ------------------------------------------------------------------------------

void Canvas::UpdateRootLayouts()
{
    const dynamic_array<Canvas*> roots = RootCanvases();
    for (Canvas* canvas : roots)
        canvas->UpdateRootLayout();
}

void Canvas::SubmitRootsToCameras()
{
    SetGUIZTestMode(kCameraZTest);
    const dynamic_array<Canvas*> roots = RootCanvases();
    for (Canvas* canvas : roots)
        if (canvas->m_RenderMode == kThroughCameras)
            canvas->SubmitToCameras();
}

void Canvas::RenderRootOverlays()
{
    SetGUIZTestMode(kOverlayZTest);
    const dynamic_array<Canvas*> roots = RootCanvases();
    GfxDevice* device = GetGfxDevicePtr();
    bool targetSet = false;
    for (Canvas* canvas : roots)
    {
        if (canvas->m_RenderMode != kScreenSpaceOverlay)
            continue;
        // Overlays cover the whole screen, whatever viewport the last camera left.
        if (!targetSet && device != nullptr)
        {
            RenderTexture::SetActive(nullptr);
            float width = 0.0f, height = 0.0f;
            ScreenSize(width, height);
            SetViewportFromRect(*device, Rectf(0.0f, 0.0f, width, height), (int)height);
            targetSet = true;
        }
        canvas->RenderOverlay();
    }
}
} // namespace UI

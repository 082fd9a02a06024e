/*
 * Feeds one element's vertices, colour, material and texture to its enclosing canvas as render
 * records. An element has up to two registrations, m_Main and m_MaskEnd, each naming a canvas and
 * an index in its record list. AddToCanvas creates a record; until then the setters only store
 * values on the element, and afterwards they also push them into the records that exist. The
 * records borrow the element's vertex memory, so they must be repointed or detached whenever it is
 * freed.
 */
#include "Runtime/GUI/Canvas/UIRenderer.h"

#include "Runtime/Core/Geometry/AABBTransform.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GUI/Canvas/Canvas.h"
#include "Runtime/GUI/Canvas/CanvasVertex.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/Texture.h"

#include <algorithm>
#include <cstring>

namespace UI
{
VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(UIRenderer, kConcreteClass, &UIRenderer::InitializeClass, nullptr,
                                            nullptr)
VORNA_IMPLEMENT_SERIALIZE(UIRenderer)

namespace
{
constexpr float kStencilIncrement = 3.0f;
constexpr float kStencilDecrement = 4.0f;

int32_t IDOf(const Object* object)
{
    return object != nullptr ? object->GetInstanceID() : 0;
}

// Takes an ID, where 0 means no variant. An ID that resolves to nothing is skipped, and an object
// that is not a material is left alone.
void DestroyVariant(int32_t instanceID)
{
    Object* variant = instanceID != 0 ? Object::IDToPointer(instanceID) : nullptr;
    if (variant != nullptr && variant->IsDerivedFrom(Material::kClassID))
        DestroyObjectImmediate(variant);
}

// Copies the base material for one end of a mask. The end variant writes no colour, only the
// stencil, and its reference is one higher to match what the start's increment left: a base
// _Stencil of 2 becomes 3. A failed copy gives null, which the caller stores as ID 0.
Material* MakeVariant(Material& base, float stencilOperation, bool maskEnd)
{
    static const int s_StencilOp = FastPropertyName::GetID("_StencilOp");
    static const int s_ColorMask = FastPropertyName::GetID("_ColorMask");
    static const int s_Stencil = FastPropertyName::GetID("_Stencil");
    Material* variant = Material::CreateMaterialCopy(base, kHideAndDontSave);
    if (variant == nullptr)
        return nullptr;
    variant->SetFloat(s_StencilOp, stencilOperation);
    if (maskEnd)
    {
        variant->SetFloat(s_ColorMask, 0.0f);
        if (base.HasProperty(s_Stencil))
            variant->SetFloat(s_Stencil, base.GetFloat(s_Stencil) + 1.0f);
    }
    return variant;
}
} // namespace

UIRenderer::UIRenderer(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

UIRenderer::~UIRenderer()
{
    PrepareForDestroy();
}

// The handler is registered with an int parameter, which is what OnTransformChangedMessage reads
// from the data.
void UIRenderer::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnTransformChanged, &UIRenderer::OnTransformChangedMessage,
                                 kIntParameter);
}

// Detaches the records first, so the setters below find no canvas to update and only release the
// vertices and the material variants. A second run finds everything cleared already and does
// nothing, so the destructor can repeat it.
void UIRenderer::PrepareForDestroy()
{
    RemoveFromCanvas(m_Main);
    RemoveFromCanvas(m_MaskEnd);
    SetVertices(nullptr, 0);
    SetColor(ColorRGBA32(255, 255, 255, 255));
    SetMaterial(nullptr, nullptr);
}

void UIRenderer::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Only asks for a collection; the record itself is made later by AddToCanvas.
    if (IsActiveInHierarchy() && m_Main.canvas == nullptr && (mode & kFinishLoadingFromFileBit) == 0)
        if (Canvas* canvas = FindEnclosingCanvas())
            canvas->SetNeedsCollection();
}

Canvas* UIRenderer::FindEnclosingCanvas() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? static_cast<Canvas*>(FindAncestorComponent(*gameObject, kCanvasClassID))
                                 : nullptr;
}

// Uses the matrix the canvas has stored, so that must be current before this runs. The bounds come
// from m_Vertices, not from the record's pointer.
void UIRenderer::UpdateBounds(CanvasRenderRecord& record, const Canvas& canvas) const
{
    const GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
    record.matrix = canvas.GetWorldToLocalMatrix();
    if (transform != nullptr)
        record.matrix *= transform->GetLocalToWorldMatrix();
    // Affine: the bottom row stays (0, 0, 0, 1).
    record.matrix.Get(3, 0) = record.matrix.Get(3, 1) = record.matrix.Get(3, 2) = 0.0f;
    record.matrix.Get(3, 3) = 1.0f;
    MinMaxAABB bounds;
    for (int i = 0; i < m_VertexCount; ++i)
        bounds.Encapsulate(m_Vertices[i].position);
    record.localBounds = bounds;
    // An element without vertices has empty bounds: its rectangle is not a number and so overlaps
    // everything.
    const AABB box((bounds.m_Min + bounds.m_Max) * 0.5f, (bounds.m_Max - bounds.m_Min) * 0.5f);
    AABB moved;
    // The result is axis-aligned in canvas space, so a rotated element gets a larger rectangle: a
    // 2 by 2 quad turned by 45 degrees needs about 2.83 by 2.83.
    TransformAABBByMatrixCorners(box, record.matrix, moved);
    record.canvasRect = Rectf(moved.m_Center.x - moved.m_Extent.x, moved.m_Center.y - moved.m_Extent.y,
                              2.0f * moved.m_Extent.x, 2.0f * moved.m_Extent.y);
}

// Writes every field of one record from the element's current state. An unregistered registration
// is skipped, so callers need not check which of the two exist.
void UIRenderer::FillRecord(const CanvasRegistration& registration, bool maskEnd)
{
    if (registration.canvas == nullptr)
        return;
    Canvas& canvas = *registration.canvas;
    CanvasRenderRecord& record = canvas.GetRecord(registration.index);
    record.stencilMode =
        maskEnd ? kCanvasStencilMaskEnd : (m_Mask ? kCanvasStencilMaskStart : kCanvasStencilNormal);
    record.material = maskEnd ? m_MaskEndMaterial : (m_Mask ? m_MaskStartMaterial : m_Material);
    record.texture = m_Texture;
    record.color = m_Color;
    record.vertices = m_Vertices;
    record.vertexCount = m_VertexCount;
    record.nestedCanvas = 0;
    UpdateBounds(record, canvas);
    canvas.SetRecordsChanged();
}

// Lets a setter change just its own fields in both records. Bounds are not recomputed here.
void UIRenderer::UpdateRecords(void (*update)(UIRenderer& self, CanvasRenderRecord& record, bool maskEnd))
{
    for (CanvasRegistration* registration : {&m_Main, &m_MaskEnd})
        if (registration->canvas != nullptr)
        {
            update(*this, registration->canvas->GetRecord(registration->index), registration == &m_MaskEnd);
            registration->canvas->SetRecordsChanged();
        }
}

// Copies the vertices, reusing the buffer while the count stays the same. The source must not be
// this element's own buffer, which is freed before the copy when the count changes.
void UIRenderer::SetVertices(const CanvasVertex* vertices, int count)
{
    // No source, no vertices: nothing uninitialised reaches a record.
    count = vertices != nullptr ? std::max(count, 0) : 0;
    if (count != m_VertexCount)
    {
        FreeWithLabel(m_Vertices, MemoryLabel::Renderer);
        m_Vertices = count > 0 ? static_cast<CanvasVertex*>(AllocateWithLabel(
                                     (size_t)count * sizeof(CanvasVertex), 16, MemoryLabel::Renderer))
                               : nullptr;
        m_VertexCount = count;
    }
    if (count > 0 && vertices != nullptr)
        std::memcpy(m_Vertices, vertices, (size_t)count * sizeof(CanvasVertex));
    // After a reallocation the records still hold the freed pointer until this step.
    UpdateRecords(
        [](UIRenderer& self, CanvasRenderRecord& record, bool)
        {
            record.vertices = self.m_Vertices;
            record.vertexCount = self.m_VertexCount;
        });
    for (CanvasRegistration* registration : {&m_Main, &m_MaskEnd})
        if (registration->canvas != nullptr)
            UpdateBounds(registration->canvas->GetRecord(registration->index), *registration->canvas);
}

void UIRenderer::SetColor(ColorRGBA32 color)
{
    if (color == m_Color)
        return;
    m_Color = color;
    UpdateRecords([](UIRenderer& self, CanvasRenderRecord& record, bool) { record.color = self.m_Color; });
}

// Returns whether the material or the texture changed, judged by instance ID. Both mask variants
// are made even for an element that is no mask, so SetMask can switch without creating materials.
// They are copies taken at this moment; setting the same material again does not renew them.
bool UIRenderer::SetMaterial(Material* material, Texture* texture)
{
    const int32_t materialID = IDOf(material);
    const bool materialChanged = materialID != m_Material;
    if (materialChanged)
    {
        DestroyVariant(m_MaskStartMaterial);
        DestroyVariant(m_MaskEndMaterial);
        m_MaskStartMaterial = m_MaskEndMaterial = 0;
        m_Material = materialID;
        if (material != nullptr)
        {
            m_MaskStartMaterial = IDOf(MakeVariant(*material, kStencilIncrement, false));
            m_MaskEndMaterial = IDOf(MakeVariant(*material, kStencilDecrement, true));
        }
    }
    const int32_t textureID = IDOf(texture);
    const bool textureChanged = textureID != m_Texture;
    m_Texture = textureID;
    if (!materialChanged && !textureChanged)
        return false;
    UpdateRecords(
        [](UIRenderer& self, CanvasRenderRecord& record, bool maskEnd)
        {
            record.material =
                maskEnd ? self.m_MaskEndMaterial : (self.m_Mask ? self.m_MaskStartMaterial : self.m_Material);
            record.texture = self.m_Texture;
        });
    return true;
}

void UIRenderer::SetMask(bool mask)
{
    if (mask == m_Mask)
        return;
    m_Mask = mask;
    if (Canvas* canvas = FindEnclosingCanvas())
        canvas->SetNeedsCollection();
    // The main record switches between the plain and the mask start material at once; the mask end
    // record is left to the collection requested above.
    if (m_Main.canvas != nullptr)
        FillRecord(m_Main, false);
}

// Registers only with the nearest enclosing canvas. For any other canvas nothing is added and the
// nearest one is returned, so the caller can tell by comparing. Bit 2 of the mode selects the mask
// end record: mode 2 fills m_MaskEnd, mode 0 or 1 fills m_Main.
Canvas* UIRenderer::AddToCanvas(Canvas& canvas, int mode)
{
    Canvas* nearest = FindEnclosingCanvas();
    if (nearest != &canvas)
        return nearest;
    const bool maskEnd = (mode & 2) != 0;
    CanvasRegistration& registration = maskEnd ? m_MaskEnd : m_Main;
    registration.canvas = &canvas;
    // The canvas is given the address of a member, so the element has to leave the canvas before
    // it dies, which PrepareForDestroy sees to.
    registration.index = canvas.AppendRecord(&registration);
    FillRecord(m_Main, false);
    FillRecord(m_MaskEnd, true);
    return nearest;
}

// The index is needed to clear the owner, so the registration is reset only afterwards. The canvas
// then has to gather its elements again.
void UIRenderer::RemoveFromCanvas(CanvasRegistration& registration)
{
    if (registration.canvas == nullptr)
        return;
    Canvas& canvas = *registration.canvas;
    canvas.ClearRecordOwner(registration.index);
    registration.canvas = nullptr;
    registration.index = -1;
    canvas.SetRecordsChanged();
    canvas.SetNeedsCollection();
}

void UIRenderer::OnTransformChangedMessage(Object* receiver, int, MessageData& data)
{
    static_cast<UIRenderer*>(receiver)->TransformChanged(data.GetInt());
}

void UIRenderer::TransformChanged(int flags)
{
    if ((flags & kParentChanged) != 0)
    {
        Canvas* nearest = FindEnclosingCanvas();
        if (nearest != nullptr)
            nearest->SetNeedsCollection();
        // The canvas left behind must drop the element, so it is marked as well, unless it is
        // still the nearest one.
        if (m_Main.canvas != nullptr && (nearest == nullptr || m_Main.canvas != nearest))
            m_Main.canvas->SetNeedsCollection();
    }
    // Any transform change alters the matrix and the canvas rectangle. After a change of parent
    // the records still belong to the old canvas until it collects again, so they are updated
    // against that one.
    for (CanvasRegistration* registration : {&m_Main, &m_MaskEnd})
        if (registration->canvas != nullptr)
        {
            UpdateBounds(registration->canvas->GetRecord(registration->index), *registration->canvas);
            registration->canvas->SetRecordsChanged();
        }
}
} // namespace UI

/*
 * Keeps a game object's drawable in step with the renderer scene. Loading, enabling or a refused
 * join puts the renderer on a shared pending list, and CompletePendingRenderUpdates drains that
 * list through UpdateRenderer, which adds the renderer to the scene or refreshes its node with
 * bounds, layer and LOD data. Disabling, hiding or deactivating takes it out at once instead of
 * waiting for the list. m_SceneHandle finds the node, with -1 for none, so code that touches the
 * node checks IsInScene first. Transform and bounds changes set dirty flags, which
 * UpdateTransformInfo turns into fresh matrices and boxes.
 */
#include "Runtime/Camera/Renderer.h"

#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/RendererAnimationBinding.h"
#include "Runtime/Camera/RendererMaterialAnimationBinding.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/Geometry/AABBTransform.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Modules/IParticles.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/TagManager.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/Material.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(Renderer, kAbstractClass, &Renderer::InitializeClass, nullptr,
                                            &Renderer::CleanupClass)
VORNA_IMPLEMENT_SERIALIZE(Renderer)

namespace
{
// The list is a function-local static, so it is constructed on first use and does not depend on
// the initialization order of other globals.
List<Renderer>& RendererUpdateList()
{
    static List<Renderer> s_RendererUpdateList;
    return s_RendererUpdateList;
}

// Statically batched renderers without their batch root draw with this hidden transform.
PPtr<Transform> s_SharedIdentityTransform;
constexpr int kSharedIdentityTransformHideFlags = 13;

// Created on first demand and remembered by instance ID, so if the object has been destroyed the
// dereference gives null and a new one is made. When creation fails, ID 0 is stored, null is
// returned and the next call tries again.
Transform* SharedIdentityTransform()
{
    if (Transform* transform = s_SharedIdentityTransform.Dereference())
        return transform;
    GameObject* gameObject = CreateGameObjectWithComponentsEx(
        "Renderer identity transform", false, kSharedIdentityTransformHideFlags, {"Transform", nullptr});
    Transform* transform = gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
    s_SharedIdentityTransform = PPtr<Transform>(transform != nullptr ? transform->GetInstanceID() : 0);
    return transform;
}

// Event kinds told to a renderer's event listeners.
constexpr int kRendererBecameVisibleEvent = 0;
constexpr int kRendererBecameInvisibleEvent = 1;
} // namespace

Renderer::Renderer(RendererType type, MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), BaseRenderer(type), m_UpdateListNode(this), m_Materials(MemoryLabel::Renderer),
      m_SubsetIndices(MemoryLabel::Renderer)
{
}

// The LOD group holds a reference to this renderer, so it is told first. RemoveFromScene may still
// send the invisible notifications; as this is a destructor, the call reaches Renderer's own
// RendererBecameInvisible and no override of a derived class, whose part is already gone.
Renderer::~Renderer()
{
    if (m_LODGroup != nullptr)
        m_LODGroup->RemoveRenderer(*this);
    RemoveFromScene();
    m_UpdateListNode.RemoveFromList();
    ClearPropertyBlock();
}

void Renderer::InitializeClass()
{
    RendererAnimationBinding::Create();
    RendererMaterialAnimationBinding::Create();
    RegisterEngineMessageHandler(kClassID, kOnTransformChanged, &Renderer::OnTransformChangedMessage,
                                 kIntParameter);
    RegisterEngineMessageHandler(kClassID, kOnLayersChanged, &Renderer::OnLayersChangedMessage, kNoParameter);
}

void Renderer::CleanupClass()
{
    // Unlinks the pending renderers without updating them; the nodes are members of the renderers,
    // so nothing is freed here.
    while (ListNode<Renderer>* node = RendererUpdateList().Front())
        node->RemoveFromList();
    if (Transform* transform = s_SharedIdentityTransform.Dereference())
        DestroyObjectImmediate(transform->GetGameObject());
    s_SharedIdentityTransform = PPtr<Transform>();
    RendererAnimationBinding::Destroy();
    RendererMaterialAnimationBinding::Destroy();
}

void Renderer::OnTransformChangedMessage(Object* receiver, int, MessageData&)
{
    Renderer& renderer = *static_cast<Renderer*>(receiver);
    // The world matrix and the world box both depend on the transform, so both flags are raised;
    // the recomputation waits for UpdateTransformInfo.
    renderer.m_TransformDirty = true;
    renderer.BoundsChanged();
}

void Renderer::OnLayersChangedMessage(Object* receiver, int, MessageData&)
{
    Renderer& renderer = *static_cast<Renderer*>(receiver);
    // Outside the scene there is no node to correct, and UpdateSceneNode reads the layer afresh
    // when the renderer joins.
    if (renderer.IsInScene())
        GetRendererScene().GetNode(renderer.m_SceneHandle).layer = renderer.GetLayer();
}

void Renderer::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    if ((mode & 1) == 0)
        SetVisible(m_VisibleForScene);
    // An active but disabled renderer is queued too; UpdateRenderer then finds that it should not
    // be in the scene and drops it. An inactive one is unlinked.
    SetInUpdateList(IsActiveInHierarchy());
    RefreshSortKey();
}

void Renderer::CheckConsistency()
{
    Super::CheckConsistency();
    // Serialized data may hold a different number of subset indices than materials, and the two
    // lists must match before drawing uses them.
    KeepSubsetIndicesInStep();
}

void Renderer::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    SetMaterialCount(1);
}

// Updates the node's flag as soon as the set of handled messages changes; UpdateSceneNode derives
// the same flag from the game object when the renderer joins or is refreshed.
void Renderer::HandledMessageMaskChanged(uint32_t mask)
{
    if (IsInScene())
        GetRendererScene().GetNode(m_SceneHandle).needsWillRenderObject =
            (mask & kWillRenderObjectMessageMask) ? 1 : 0;
}

void Renderer::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    RemoveFromScene();
    // Without this unlink a renderer that was still waiting to join would stay queued after its
    // deactivation.
    m_UpdateListNode.RemoveFromList();
}

int Renderer::GetLayer() const
{
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? static_cast<int>(gameObject->GetLayer()) : 0;
}

int32_t Renderer::GetMaterialInstanceID(int index) const
{
    return index >= 0 && index < GetMaterialCount() ? m_Materials[index].GetInstanceID() : 0;
}

PPtr<Material> Renderer::GetMaterial(int index) const
{
    return index >= 0 && index < GetMaterialCount() ? m_Materials[index] : PPtr<Material>();
}

// A negative index gives null. For an index past the list the original counts as null, and the
// list grows to reach the slot: with 2 materials and index 4 the count becomes 5, slots 2 and 3
// stay empty and slot 4 gets the instance. If the slot already holds this renderer's instance, the
// same pointer comes back and nothing is written.
Material* Renderer::GetAndAssignInstantiatedMaterial(int index)
{
    if (index < 0)
        return nullptr;
    Material* original = index < GetMaterialCount() ? m_Materials[index].Dereference() : nullptr;
    Material* instance = Material::GetInstantiatedMaterial(original, this);
    if (instance != original)
    {
        if (index >= GetMaterialCount())
            SetMaterialCount(index + 1);
        SetMaterial(instance, index);
    }
    return instance;
}

// A slot without an entry maps to itself, so an empty list means that material N draws subset N.
int Renderer::GetSubsetIndex(int materialIndex) const
{
    if (materialIndex >= 0 && static_cast<size_t>(materialIndex) < m_SubsetIndices.size())
        return static_cast<int>(m_SubsetIndices[materialIndex]);
    return materialIndex;
}

const char* Renderer::GetDebugName() const
{
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->GetName() : "";
}

void Renderer::SendWillRenderObject()
{
    MessageData data;
    SendEngineMessage(kOnWillRenderObject, data);
}

// Listeners hear of it before the scripts do; RendererBecameInvisible uses the reverse order,
// scripts first and listeners last.
void Renderer::RendererBecameVisible()
{
    BaseRenderer::RendererBecameVisible();
    NotifyEventListeners(kRendererBecameVisibleEvent);
    MessageData data;
    SendEngineMessage(kOnBecameVisible, data);
}

void Renderer::RendererBecameInvisible()
{
    BaseRenderer::RendererBecameInvisible();
    MessageData data;
    SendEngineMessage(kOnBecameInvisible, data);
    NotifyEventListeners(kRendererBecameInvisibleEvent);
}

bool Renderer::ShouldBeInScene() const
{
    return m_Enabled && m_VisibleForScene && IsActiveInHierarchy();
}

void Renderer::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    // Passing the stored flag back leaves visibility as it is and makes SetVisible re-evaluate
    // membership with the new enabled state.
    SetVisible(m_VisibleForScene);
}

void Renderer::SetVisible(bool visible)
{
    m_VisibleForScene = visible;
    const bool should = ShouldBeInScene();
    // Membership already fits, so just the flag was stored. A renderer hidden while still waiting
    // to join also returns here and stays queued; UpdateRenderer checks ShouldBeInScene again and
    // does not add it.
    if (should == IsInScene())
        return;
    // Joining is deferred to the next update pass, while leaving takes effect immediately.
    if (should)
        SetInUpdateList(true);
    else
    {
        RemoveFromScene();
        m_UpdateListNode.RemoveFromList();
        NotifyEventListeners(kRendererBecameInvisibleEvent);
    }
}

void Renderer::SetInUpdateList(bool inList)
{
    // Adding checks for membership first, so a renderer that is already queued keeps its place.
    if (!inList)
        m_UpdateListNode.RemoveFromList();
    else if (!m_UpdateListNode.IsInList())
        RendererUpdateList().PushBack(m_UpdateListNode);
}

void Renderer::RemoveFromScene()
{
    if (!IsInScene())
        return;
    // Visibility has to be read while the node still exists. The handle is then reset before the
    // callback, so code run by RendererBecameInvisible already sees the renderer as out of the
    // scene and a nested RemoveFromScene returns at once.
    const bool wasVisible = IsVisibleInScene();
    GetRendererScene().RemoveRenderer(m_SceneHandle);
    m_SceneHandle = -1;
    if (wasVisible)
        RendererBecameInvisible();
}

void Renderer::UpdateRenderer()
{
    if (!ShouldBeInScene())
    {
        RemoveFromScene();
        return;
    }
    if (!IsInScene())
    {
        m_SceneHandle = GetRendererScene().AddRenderer(this);
        // Refused while the scene calls out: try again at the next update pass.
        if (!IsInScene())
        {
            SetInUpdateList(true);
            return;
        }
    }
    UpdateSceneNode();
}

// Needs a valid scene handle. It rewrites the node from the current state of the renderer and its
// game object, which is why layer, message or LOD changes made outside the scene need no record of
// their own.
void Renderer::UpdateSceneNode()
{
    RendererScene& scene = GetRendererScene();
    scene.SetBounds(m_SceneHandle, GetWorldAABB());
    SceneNode& node = scene.GetNode(m_SceneHandle);
    // The box was just written, so the scene need not refresh it again before culling.
    node.boundsDirty = 0;
    const GameObject* gameObject = GetGameObject();
    node.needsWillRenderObject =
        gameObject != nullptr && (gameObject->GetSupportedMessages() & kWillRenderObjectMessageMask) ? 1 : 0;
    node.layer = GetLayer();
    // Zero in both fields stands for no LOD group; they are reset first so that values from a
    // group the renderer has left do not linger.
    node.lodGroupIndex = 0;
    node.lodMask = 0;
    if (m_LODGroup != nullptr)
    {
        int groupIndex = 0;
        uint32_t mask = 0;
        m_LODGroup->GetLODInfo(*this, groupIndex, mask);
        node.lodGroupIndex = groupIndex;
        node.lodMask = mask;
    }
}

void Renderer::UpdateAllRenderersInUpdateList()
{
    // Renderers that fail to join (and re-queue themselves) wait for the next pass.
    List<Renderer> retry;
    while (ListNode<Renderer>* node = RendererUpdateList().Front())
    {
        Renderer* renderer = node->GetOwner();
        // Unlinking comes before the update so that IsInList afterwards tells whether
        // UpdateRenderer queued the renderer again.
        node->RemoveFromList();
        renderer->UpdateRenderer();
        // Moving the node to the local list takes it off the pending list; left there, a renderer
        // that the scene keeps refusing would make this loop run forever.
        if (node->IsInList())
            retry.PushBack(*node);
    }
    retry.ForEach([](ListNode<Renderer>& node) { RendererUpdateList().PushBack(node); });
}

bool Renderer::IsUpdateListEmpty()
{
    return RendererUpdateList().IsEmpty();
}

void CompletePendingRenderUpdates()
{
    // Particle renderers' bounds come from their jobs.
    GetParticles().SyncJobs();
    Renderer::UpdateAllRenderersInUpdateList();
}

// The local flag makes UpdateTransformInfo recompute the local box, and the scene's mark makes it
// fetch the new world box. A renderer outside the scene needs just the first, as UpdateSceneNode
// sets the box on joining.
void Renderer::BoundsChanged()
{
    m_BoundsDirty = true;
    if (IsInScene())
        GetRendererScene().MarkBoundsDirty(m_SceneHandle);
}

// A non-empty subset list marks the renderer as statically batched. Its geometry is then placed by
// the batch root, or by the identity transform when there is no root, and not by the game object's
// own transform.
Transform* Renderer::GetTransformForRendering() const
{
    const GameObject* gameObject = GetGameObject();
    Transform* own = gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
    if (m_SubsetIndices.empty())
        return own;
    if (Transform* root = m_StaticBatchRoot)
        return root;
    return SharedIdentityTransform();
}

Vector3f Renderer::GetLightProbeInterpolationPosition(const AABB& worldBounds) const
{
    if (const Transform* anchor = m_LightProbeAnchor.Dereference())
        return anchor->GetPosition();
    return worldBounds.m_Center;
}

// Refreshes the matrix, scale and boxes in m_TransformInfo. The dirty flags are read but not
// cleared here; that is left to the caller, as CalculateLocalBoundsForComponentFit does with
// ClearDirtyFlags.
void Renderer::UpdateTransformInfo()
{
    Transform* transform = GetTransformForRendering();
    TransformInfo& info = m_TransformInfo;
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
    if (m_BoundsDirty)
        UpdateLocalBounds();
    // The world box is taken before the block below, which replaces worldMatrix and may put the
    // scale into localAABB.
    TransformAABBByMatrix(info.localAABB, info.worldMatrix, info.worldAABB);
    if (info.transformType != 0 && transform != nullptr)
    {
        Matrix4x4f scale;
        float uniformScale = 1.0f;
        const ScaleKind kind =
            transform->ComposeLocalToWorldMatrixAndScale(info.worldMatrix, scale, uniformScale);
        // A uniform scale of 2 gives 0.5. With a non-uniform scale one number cannot describe it,
        // so the value stays 1 and the local box carries the scale instead.
        info.invScale = (kind & ScaleKindNonUniform) ? 1.0f : 1.0f / uniformScale;
        if (kind & ScaleKindNonUniform)
        {
            // Starts again from the unscaled box; otherwise a box already scaled by an earlier
            // call would be scaled twice, and a half-width of 1 under scale 2 would become 4
            // instead of 2.
            UpdateLocalBounds();
            AABB scaled;
            TransformAABBByMatrix(info.localAABB, scale, scaled);
            info.localAABB = scaled;
        }
    }
}

// Negative and unchanged counts are ignored. Growing adds empty slots, and shrinking drops the
// last ones.
void Renderer::SetMaterialCount(int count)
{
    if (count < 0 || count == GetMaterialCount())
        return;
    m_Materials.resize(static_cast<size_t>(count), PPtr<Material>());
    KeepSubsetIndicesInStep();
    BoundsChanged();
}

void Renderer::SetMaterial(PPtr<Material> material, int index)
{
    if (index >= 0 && index < GetMaterialCount())
        m_Materials[index] = material;
}

// An empty list stays empty, since it means the plain one-to-one mapping. Otherwise it is cut or
// extended to the material count, with new entries mapping to themselves: indices {4, 5} with 3
// materials become {4, 5, 2}.
void Renderer::KeepSubsetIndicesInStep()
{
    if (m_SubsetIndices.empty() || m_SubsetIndices.size() == m_Materials.size())
        return;
    const size_t old = m_SubsetIndices.size();
    m_SubsetIndices.resize(m_Materials.size());
    for (size_t i = old; i < m_SubsetIndices.size(); ++i)
        m_SubsetIndices[i] = static_cast<uint32_t>(i);
    BoundsChanged();
}

void Renderer::SetSubsetIndex(int materialIndex, int subsetIndex)
{
    // The first call writes out the one-to-one mapping so that the other slots keep their subsets.
    // From then on GetTransformForRendering treats the renderer as batched, even if materialIndex
    // was out of range and no entry was changed.
    if (m_SubsetIndices.empty())
    {
        m_SubsetIndices.resize(m_Materials.size());
        for (size_t i = 0; i < m_SubsetIndices.size(); ++i)
            m_SubsetIndices[i] = static_cast<uint32_t>(i);
    }
    if (materialIndex >= 0 && static_cast<size_t>(materialIndex) < m_SubsetIndices.size())
        m_SubsetIndices[materialIndex] = static_cast<uint32_t>(subsetIndex);
    BoundsChanged();
}

void Renderer::ClearSubsetIndices()
{
    m_SubsetIndices.clear_dealloc();
    BoundsChanged();
}

void Renderer::SetSortingOrder(int16_t order)
{
    if (order == m_SortingOrder)
        return;
    m_SortingOrder = order;
    RefreshSortKey();
}

// Packs the order into the high 16 bits and the layer into the low 16, so order 2 with layer 3
// gives 0x00020003. The mask matters for layers below the default: -1 would otherwise sign-extend
// and overwrite the order bits, while with it order 2 gives 0x0002FFFF.
void Renderer::RefreshSortKey()
{
    m_SortKey = (static_cast<uint32_t>(static_cast<uint16_t>(m_SortingOrder)) << 16) |
                (static_cast<uint32_t>(m_SortingLayer) & 0xFFFFu);
}

void Renderer::SetSortingLayerID(uint32_t userID)
{
    const uint32_t uniqueID = GetSortingLayerUniqueIDFromUserID(userID);
    if (uniqueID == m_SortingLayerID)
        return;
    m_SortingLayerID = uniqueID;
    RefreshSortingLayerValue();
}

void Renderer::SetSortingLayerName(const std::string& name)
{
    SetSortingLayerID(GetSortingLayerUserIDFromValue(GetSortingLayerValueFromName(name)));
}

// The layer's position is not serialized, just its unique ID, so it is looked up again after
// reading as well as after a change of layer.
void Renderer::RefreshSortingLayerValue()
{
    m_SortingLayer = static_cast<int16_t>(GetSortingLayerValueFromUniqueID(m_SortingLayerID));
    RefreshSortKey();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock* block)
{
    if (block == nullptr)
    {
        ClearPropertyBlock();
        return;
    }
    // Refilled in place: scripts push a block every frame.
    if (m_OwnedProperties == nullptr)
        m_OwnedProperties = NewWithLabel<MaterialPropertyBlock>(MemoryLabel::Renderer);
    m_OwnedProperties->CopyFrom(*block);
    m_CustomProperties = m_OwnedProperties;
    // The hash covers the block's contents, so it has to follow each refill even though the
    // pointer stays the same.
    ComputeCustomPropertiesHash();
}

void Renderer::ClearPropertyBlock()
{
    DeleteWithLabel(m_OwnedProperties, MemoryLabel::Renderer);
    m_OwnedProperties = nullptr;
    m_CustomProperties = nullptr;
    ComputeCustomPropertiesHash();
}

// The reference stays valid until ClearPropertyBlock deletes the block; a later SetPropertyBlock
// with a non-null block refills this same object.
MaterialPropertyBlock& Renderer::GetOrCreatePropertyBlock()
{
    if (m_OwnedProperties == nullptr)
    {
        m_OwnedProperties = NewWithLabel<MaterialPropertyBlock>(MemoryLabel::Renderer);
        m_CustomProperties = m_OwnedProperties;
    }
    return *m_OwnedProperties;
}

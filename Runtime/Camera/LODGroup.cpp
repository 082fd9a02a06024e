/*
 * Ties a set of renderers to a level-of-detail group held by the LOD manager. Registering obtains
 * a group index and stamps it, with one mask bit per level, into the renderers' scene nodes;
 * unregistering clears the nodes and then gives the index up. In between, transform messages move
 * or resize the manager's record. The index carries the state: -1 is unregistered, 0 is registered
 * but disabled, and a positive value names a group in the manager.
 */
#include "Runtime/Camera/LODGroup.h"

#include "Runtime/Camera/LODManager.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <algorithm>
#include <cmath>
#include <string>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(LODGroup, kConcreteClass, &LODGroup::InitializeClass, nullptr,
                                            nullptr)
VORNA_IMPLEMENT_SERIALIZE(LODGroup)

namespace
{
// The transform-changed mask bit for a scale change.
constexpr int kLODGroupScaleChanged = 8;

// Replacing starts a fresh mask and the other mode adds to it, so a renderer in levels 0 and 2
// ends with mask 5. A renderer outside the scene has no node to write.
void WriteLODToSceneNode(const Renderer& renderer, int groupIndex, uint32_t mask, bool replaceMask)
{
    if (!renderer.IsInScene())
        return;
    SceneNode& node = GetRendererScene().GetNode(renderer.GetSceneHandle());
    node.lodGroupIndex = groupIndex;
    node.lodMask = replaceMask ? mask : (node.lodMask | mask);
}
} // namespace

LODGroup::LODGroup(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), m_RegisteredRenderers(MemoryLabel::Renderer)
{
}

LODGroup::~LODGroup()
{
    UnregisterFromManager();
}

void LODGroup::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnTransformChanged, &LODGroup::OnTransformChangedMessage,
                                 kIntParameter);
}

void LODGroup::OnTransformChangedMessage(Object* receiver, int, MessageData& data)
{
    LODGroup& group = *static_cast<LODGroup*>(receiver);
    if (group.m_LODGroupIndex <= 0)
        return;
    // A scale change alters the group's world size, so the whole record is updated; other changes
    // need only the new reference point.
    if (data.GetInt() & kLODGroupScaleChanged)
        GetLODManager().UpdateGroup(group.m_LODGroupIndex, group, group.GetWorldReferencePoint(),
                                    group.GetWorldSpaceScale() * group.m_Size);
    else
        GetLODManager().MoveGroup(group.m_LODGroupIndex, group.GetWorldReferencePoint());
}

void LODGroup::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // A group that is already registered is taken out first, so that renderers and size are
    // registered from the newly loaded values.
    UnregisterFromManager();
    if (IsActiveInHierarchy())
        RegisterWithManager();
}

void LODGroup::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_LODs.size() > static_cast<size_t>(kMaximumLODLevels))
        m_LODs.resize(kMaximumLODLevels);
}

void LODGroup::Reset()
{
    Super::Reset();
    m_LocalReferencePoint = Vector3f(0.0f, 0.0f, 0.0f);
    m_Size = 1.0f;
    m_LODs.clear();
    m_ScreenRelativeTransitionHeight = 0.0f;
}

void LODGroup::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    // A newly added component starts with three levels in falling order of height, none with
    // renderers yet.
    for (float height : {0.6f, 0.3f, 0.1f})
    {
        LOD lod;
        lod.screenRelativeHeight = height;
        m_LODs.push_back(lod);
    }
}

void LODGroup::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    UnregisterFromManager();
}

void LODGroup::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    // An unregistered group only stores the flag, which its next registration reads. A registered
    // one is cycled, because the flag decides between index 0 and a real group.
    if (m_LODGroupIndex != -1)
    {
        UnregisterFromManager();
        RegisterWithManager();
    }
}

Vector3f LODGroup::GetWorldReferencePoint() const
{
    const GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
    return transform != nullptr ? transform->TransformPoint(m_LocalReferencePoint) : m_LocalReferencePoint;
}

float LODGroup::GetWorldSpaceScale() const
{
    const GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
    if (transform == nullptr)
        return 1.0f;
    const Vector3f scale = transform->GetLossyScale();
    // The largest absolute axis counts, so mirroring cannot make the size negative: a scale of
    // (-2, 1, 0.5) gives 2.
    return std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

void LODGroup::RegisterWithManager()
{
    // A disabled group still claims its renderers, but with index 0, so their nodes point at no
    // group in the manager.
    if (m_Enabled)
        m_LODGroupIndex =
            GetLODManager().AddGroup(*this, GetWorldReferencePoint(), GetWorldSpaceScale() * m_Size);
    else
        m_LODGroupIndex = 0;
    AssignRenderers();
}

void LODGroup::UnregisterFromManager()
{
    if (m_LODGroupIndex == -1)
        return;
    // The renderers are cleared first, so that no node still names the index when the manager
    // removes the group.
    ClearRenderers();
    if (m_LODGroupIndex != 0)
        GetLODManager().RemoveGroup(m_LODGroupIndex);
    m_LODGroupIndex = -1;
}

// Rewrites the index in the nodes of the claimed renderers and keeps their masks. Nodes use 0 for
// no group, so -1 is stored there as 0.
void LODGroup::SetLODGroupIndex(int index)
{
    m_LODGroupIndex = index;
    for (Renderer* renderer : m_RegisteredRenderers)
        if (renderer->IsInScene())
            GetRendererScene().GetNode(renderer->GetSceneHandle()).lodGroupIndex = std::max(index, 0);
}

void LODGroup::AssignRenderers()
{
    for (size_t level = 0; level < m_LODs.size() && level < static_cast<size_t>(kMaximumLODLevels); ++level)
    {
        const uint32_t bit = 1u << level;
        for (const LODRenderer& entry : m_LODs[level].renderers)
        {
            Renderer* renderer = entry.renderer;
            if (renderer == nullptr)
                continue;
            // The first group to claim a renderer keeps it; another group only logs a warning and
            // leaves the node as it is. Meeting its own renderer again means a further level,
            // which adds a bit.
            LODGroup* other = renderer->GetLODGroup();
            if (other == nullptr)
            {
                renderer->SetLODGroup(this);
                WriteLODToSceneNode(*renderer, m_LODGroupIndex, bit, true);
                // Listed on the first claim only, so a renderer in several levels is still cleared
                // once.
                m_RegisteredRenderers.push_back(renderer);
            }
            else if (other != this)
            {
                const std::string message = std::string("Renderer '") + renderer->GetName() +
                                            "' is registered with more than one LODGroup ('" + GetName() +
                                            "' and '" + other->GetName() + "').";
                ReportLogMessage(message.c_str(), 0, __FILE__, __LINE__, kLogModeWarning,
                                 renderer->GetInstanceID());
            }
            else
                WriteLODToSceneNode(*renderer, m_LODGroupIndex, bit, false);
        }
    }
}

void LODGroup::ClearRenderers()
{
    for (Renderer* renderer : m_RegisteredRenderers)
    {
        renderer->SetLODGroup(nullptr);
        WriteLODToSceneNode(*renderer, 0, 0, true);
    }
    m_RegisteredRenderers.clear();
}

void LODGroup::RemoveRenderer(Renderer& renderer)
{
    for (size_t i = 0; i < m_RegisteredRenderers.size(); ++i)
        if (m_RegisteredRenderers[i] == &renderer)
        {
            // The order of this list does not matter, so the last entry fills the gap. The
            // renderer's group pointer and scene node are not touched here.
            m_RegisteredRenderers[i] = m_RegisteredRenderers.back();
            m_RegisteredRenderers.pop_back();
            return;
        }
}

// Works out from the level lists what AssignRenderers would write to the node. A renderer in no
// level gets mask 0, though the group index is still returned.
void LODGroup::GetLODInfo(const Renderer& renderer, int& groupIndex, uint32_t& mask) const
{
    mask = 0;
    for (size_t level = 0; level < m_LODs.size() && level < static_cast<size_t>(kMaximumLODLevels); ++level)
        for (const LODRenderer& entry : m_LODs[level].renderers)
            if (entry.renderer.GetInstanceID() == renderer.GetInstanceID())
                mask |= 1u << level;
    groupIndex = std::max(m_LODGroupIndex, 0);
}

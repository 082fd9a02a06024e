/*
 * Keeps an animator's evaluation records in step with its avatar, controller and transform, and
 * its place in the manager's lists in step with its settings. Changing the avatar or controller
 * only clears the records; EnsureMemory or GetAvatarConstant builds them again on demand through
 * BuildMemory, which makes the avatar part first and the controller part on top of it. While the
 * manager updates, a clear is only queued, and m_ClearPending blocks building until it is done.
 * Separately, events from the collected renderers maintain m_Visible, and coming into view queues
 * a catch-up with the manager.
 */
#include "Runtime/Animation/Animator.h"

#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animator/AnimationBindingCache.h"
#include "Runtime/Animator/AvatarRootSearch.h"
#include "Runtime/Animator/CustomBindingRegistry.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/ControllerMemory.h"
#include "Runtime/Animator/Kinara/ControllerWorkspace.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Objects/TransformWalk.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <algorithm>

// The manager and the animation interface come and go with the module's install step.
VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(Animator, kConcreteClass, &Animator::InitializeClass, nullptr,
                                            nullptr)
VORNA_IMPLEMENT_SERIALIZE(Animator)

// --- Life cycle ---------------------------------------------------------------------------------

Animator::Animator(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), m_Allocator(MemoryLabel::Animation), m_Playback(MemoryLabel::Animation)
{
}

// Clears both sets directly, because ClearMemory could merely queue this pointer during an update.
// The renderer listeners must go as well, since each carries this animator as its user data.
Animator::~Animator()
{
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->ForgetAnimator(*this);
    ReleaseRenderers();
    ClearEvaluationSet(m_EvaluationSet, m_Allocator);
    ClearSamplingSet();
    m_AvatarUserNode.Clear();
    m_ControllerUserNode.Clear();
}

void Animator::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnTransformChanged, &Animator::OnTransformChangedMessage,
                                 kIntParameter);
    RegisterEngineMessageHandler(kClassID, kOnDidModifyAnimatorController, &Animator::OnClearMessage);
    RegisterEngineMessageHandler(kClassID, kOnDidModifyMotion, &Animator::OnClearMessage);
    RegisterEngineMessageHandler(kClassID, kOnDidModifyAvatar, &Animator::OnClearMessage);
    RegisterEngineMessageHandler(kClassID, kOnDidAddComponent, &Animator::OnComponentAdded,
                                 kComponentClassID);
}

void Animator::OnTransformChangedMessage(Object* receiver, int, MessageData& data)
{
    static_cast<Animator*>(receiver)->TransformChanged(data.GetInt());
}

void Animator::OnClearMessage(Object* receiver, int, MessageData&)
{
    static_cast<Animator*>(receiver)->ClearMemory();
}

void Animator::OnComponentAdded(Object* receiver, int, MessageData& data)
{
    Object* added = data.GetObject();
    // Any class derived from the renderer class counts, and the whole list is collected anew.
    if (added != nullptr && IsDerivedFromClassID(added->GetClassID(), kRendererClassID))
        static_cast<Animator*>(receiver)->CollectRenderers();
}

void Animator::Reset()
{
    Super::Reset();
    m_CullingMode = kAnimatorAlwaysAnimate;
    m_ApplyRootMotion = true;
    m_UpdateMode = kAnimatorUpdateNormal;
    m_HasTransformHierarchy = true;
}

void Animator::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // A changed update mode moves the animator to the other list.
    const bool listed = m_UpdateMode == kAnimatorUpdateAnimatePhysics ? m_FixedUpdateListIndex != -1
                        : m_UpdateMode == kAnimatorUpdateNormal || m_UpdateMode == kAnimatorUpdateUnscaledTime
                            ? m_UpdateListIndex != -1
                            : false;
    if (!listed)
        UnregisterFromManager();
    BuildMemory();
    CollectRenderers();
    UpdateRegistration();
}

// The clear may be put off until the manager's update ends, but the renderer listeners go at once.
void Animator::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    ClearMemory();
    ReleaseRenderers();
}

void Animator::RegisterWithManager()
{
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->AddAnimator(*this);
}

void Animator::UnregisterFromManager()
{
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->RemoveAnimator(*this);
}

// Registers or unregisters only when the wanted state and the actual one differ, so it can be
// called after any change. HasController looks at the instance ID alone, so a reference that does
// not resolve to an object still counts.
void Animator::UpdateRegistration()
{
    const bool wanted = HasController() && IsAddedToManager();
    const bool listed = m_UpdateListIndex != -1 || m_FixedUpdateListIndex != -1;
    if (wanted && !listed)
        RegisterWithManager();
    else if (listed && !wanted)
        UnregisterFromManager();
}

// --- Settings -----------------------------------------------------------------------------------

Avatar* Animator::GetAvatar() const
{
    return m_Avatar.Dereference();
}

void Animator::SetAvatar(Avatar* avatar)
{
    m_Avatar = PPtr<Avatar>(avatar);
    ClearMemory();
}

RuntimeAnimatorController* Animator::GetRuntimeAnimatorController() const
{
    return m_Controller.Dereference();
}

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller)
{
    m_Controller = PPtr<RuntimeAnimatorController>(controller);
    ClearMemory();
    // Having a controller is one of the conditions for being listed, so setting or removing one
    // can change the registration.
    UpdateRegistration();
}

void Animator::SetCullingMode(int mode)
{
    m_CullingMode = mode;
    // On an inactive object only the mode is stored, as CollectRenderers returns at once.
    CollectRenderers();
}

void Animator::SetUpdateMode(int mode)
{
    if (mode == m_UpdateMode)
        return;
    // Leaves the old list before the mode changes and joins again afterwards, so that registration
    // sees the new mode.
    UnregisterFromManager();
    m_UpdateMode = mode;
    UpdateRegistration();
}

Transform* Animator::GetTransform() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
}

// --- Records ------------------------------------------------------------------------------------

Transform* Animator::GetBindingRoot() const
{
    Transform* transform = GetTransform();
    if (transform == nullptr)
        return nullptr;
    // The leading :: selects the free function; without it the name would find this method. A
    // missing avatar is passed on as a null constant.
    Avatar* avatar = GetAvatar();
    return &::GetBindingRoot(*transform, avatar != nullptr ? avatar->GetAsset() : nullptr,
                             m_HasTransformHierarchy);
}

// Replaces the main set's records; needs an active object with a transform and no pending clear,
// and otherwise leaves everything as it is. Without a controller, or when the controller lacks its
// constant or animation set, only the avatar part is built and HasControllerMemory stays false.
void Animator::BuildMemory()
{
    if (!IsActiveInHierarchy())
        return;
    Transform* transform = GetTransform();
    if (transform == nullptr)
        return;
    // A clear that waits for the end of the manager's update keeps the records until then.
    if (m_ClearPending)
        return;
    ClearMemoryNow();
    Transform& root = *GetBindingRoot();
    const kinara::AvatarConstant* constant = nullptr;
    if (Avatar* avatar = GetAvatar())
    {
        // Linked before the asset is looked at, so an avatar without one still has this animator
        // in its user list.
        m_AvatarUserNode.Link(avatar->GetUserList());
        constant = avatar->GetAsset();
    }
    BuildAvatarMemory(m_EvaluationSet, *transform, root, constant, m_HasTransformHierarchy, m_Allocator);
    m_BoundTransform = transform;
    RuntimeAnimatorController* controller = GetRuntimeAnimatorController();
    if (controller == nullptr)
        return;
    m_ControllerUserNode.Link(controller->GetUserList());
    const kinara::ControllerConstant* controllerConstant = controller->GetControllerConstant();
    const kinara::AnimationSet* set = controller->GetAnimationSet();
    if (controllerConstant != nullptr && set != nullptr)
        BuildControllerMemory(m_EvaluationSet, GetCustomBindingRegistry(), *controllerConstant, *set, root,
                              m_HasTransformHierarchy, m_AllowConstantClipSamplingOptimization, m_Allocator);
}

void Animator::ClearMemory()
{
    // Scripts run between the manager's job groups: the records the next steps use stay until
    // the update is over.
    AnimatorManager* manager = GetAnimatorManager();
    if (manager != nullptr && manager->IsUpdating())
    {
        // The flag keeps an animator that is cleared several times in one update from being queued
        // more than once.
        if (!m_ClearPending)
        {
            m_ClearPending = true;
            manager->m_PendingClears.push_back(this);
        }
        return;
    }
    ClearMemoryNow();
}

void Animator::ClearMemoryNow()
{
    // Sent first, so that listeners run while the records still exist.
    NotifyEventListeners(kObjectEventAnimatorClearing);
    ClearEvaluationSet(m_EvaluationSet, m_Allocator);
    m_BoundTransform = nullptr;
    m_NoticesListed = false;
    m_AvatarUserNode.Clear();
    m_ControllerUserNode.Clear();
    ClearSamplingSet();
}

// Listeners are removed before the allocator is reset, because the bindings they are found through
// live in its memory. The set is emptied as well, so no pointer into the freed blocks remains.
void Animator::ClearSamplingSet()
{
    // The chained allocator frees every record at once; only the listeners need undoing.
    if (m_SamplingSet.m_ControllerBindings != nullptr)
        StopListeningToControllerBindings(*m_SamplingSet.m_ControllerBindings);
    if (m_SamplingSet.m_AvatarBindings != nullptr)
        StopListeningToAvatarBindings(*m_SamplingSet.m_AvatarBindings);
    m_SamplingSet = AnimatorEvaluationSet();
    m_SamplingAllocator.Reset();
}

bool Animator::HasControllerMemory() const
{
    return m_EvaluationSet.m_Memory != nullptr && !m_EvaluationSet.m_Memory->m_ControllerMemory.IsNull();
}

// Records awaiting a pending clear still count as present; only building new ones is refused.
// After a build the result is checked again, since BuildMemory can return without making a
// controller memory.
bool Animator::EnsureMemory()
{
    if (HasControllerMemory())
        return true;
    if (m_ClearPending)
        return false;
    BuildMemory();
    return HasControllerMemory();
}

bool Animator::IsHuman() const
{
    Avatar* avatar = GetAvatar();
    return avatar != nullptr && avatar->IsHuman();
}

const kinara::AvatarConstant* Animator::GetAvatarConstant()
{
    if (m_EvaluationSet.m_Memory == nullptr)
        BuildMemory();
    // Still null if BuildMemory could not run, for instance on an inactive object, or if there is
    // no avatar constant.
    return m_EvaluationSet.m_AvatarConstant;
}

// The pose belongs to the evaluation set, so the pointer must not be kept across a clear.
const kinara::SkeletonPose* Animator::GetOutputSkeletonPose() const
{
    const AnimatorEvaluationSet& set = m_EvaluationSet;
    if (set.m_AvatarConstant == nullptr || set.m_Memory == nullptr ||
        !set.m_Memory->m_SkeletonPoseOutputReady || set.m_Output == nullptr)
        return nullptr;
    return set.m_Output->m_SkeletonPose;
}

void Animator::CompactMemory()
{
    CompactEvaluationSetMemory(m_EvaluationSet, m_Allocator);
}

uint32_t Animator::GetLayerCount() const
{
    if (!HasControllerMemory() || m_EvaluationSet.m_ControllerConstant == nullptr)
        return 0;
    return m_EvaluationSet.m_ControllerConstant->m_LayerCount;
}

bool Animator::LayerHasIKPass(uint32_t layer) const
{
    // Also covers missing records: the count is then 0, so no layer passes and the constant is not
    // dereferenced.
    if (layer >= GetLayerCount())
        return false;
    return m_EvaluationSet.m_ControllerConstant->Layer(layer).m_IKPass;
}

void Animator::SetWorkspaceFlags(bool ikPending, bool posePending)
{
    // Without a controller workspace there is nothing to flag and the call does nothing.
    if (m_EvaluationSet.m_Workspace == nullptr ||
        m_EvaluationSet.m_Workspace->m_ControllerWorkspace == nullptr)
        return;
    kinara::ControllerWorkspace& workspace = *m_EvaluationSet.m_Workspace->m_ControllerWorkspace;
    workspace.m_IKPending = ikPending ? 1 : 0;
    workspace.m_PosePending = posePending ? 1 : 0;
}

// --- Culling ------------------------------------------------------------------------------------

void Animator::ReleaseRenderers()
{
    for (Renderer* renderer : m_Renderers)
        renderer->RemoveEventListener(&Animator::OnRendererEvent, this);
    m_Renderers.clear();
}

// Rebuilds the renderer list from scratch, releasing the old one first so that no renderer is
// listened to twice. Other culling modes need no renderers and simply count as visible.
void Animator::CollectRenderers()
{
    if (!IsActiveInHierarchy())
        return;
    ReleaseRenderers();
    if (m_CullingMode != kAnimatorCullBasedOnRenderers)
    {
        m_Visible = true;
        return;
    }
    // Depth first, parent before children, children in order.
    if (Transform* root = GetTransform())
        WalkTransformTree(*root,
                          [this](Transform& transform)
                          {
                              if (GameObject* gameObject = transform.GetGameObject())
                                  if (Component* found =
                                          gameObject->FindComponentDerivedFrom(kRendererClassID))
                                  {
                                      Renderer* renderer = static_cast<Renderer*>(found);
                                      // At most one renderer per game object is taken, the one the
                                      // lookup returns.
                                      m_Renderers.push_back(renderer);
                                      renderer->AddEventListener(&Animator::OnRendererEvent, this);
                                  }
                              return 0;
                          });
    // When renderers were found, m_Visible keeps its former value until one of them reports a
    // change.
    if (m_Renderers.empty())
        m_Visible = false;
}

// One visible renderer is enough to make the animator visible, but when one disappears the others
// must be asked. A deleted renderer is taken out before that, so it is not queried itself.
void Animator::OnRendererEvent(void* userData, Object* sender, int eventKind)
{
    Animator& animator = *static_cast<Animator*>(userData);
    const auto anyVisible = [&animator]
    {
        return std::any_of(animator.m_Renderers.begin(), animator.m_Renderers.end(),
                           [](const Renderer* renderer) { return renderer->IsVisibleInScene(); });
    };
    switch (eventKind)
    {
    case kObjectEventBecameVisible:
        animator.SetVisible(true);
        break;
    case kObjectEventBecameInvisible:
        animator.SetVisible(anyVisible());
        break;
    case kObjectEventDeleted:
    {
        std::vector<Renderer*>& renderers = animator.m_Renderers;
        const auto found = std::find(renderers.begin(), renderers.end(), static_cast<Renderer*>(sender));
        if (found != renderers.end())
        {
            *found = renderers.back();
            // The last entry fills the gap, so order is not kept: removing A from A, B, C leaves
            // C, B.
            renderers.pop_back();
        }
        animator.SetVisible(anyVisible());
        break;
    }
    default:
        break;
    }
}

void Animator::SetVisible(bool visible)
{
    // Only the step from hidden to visible can queue a catch-up; repeated reports just store the
    // value. An animator in neither update list is not queued.
    const bool becomesVisible = visible && !m_Visible;
    m_Visible = visible;
    if (!becomesVisible || !IsGamePlaying())
        return;
    AnimatorManager* manager = GetAnimatorManager();
    if (manager == nullptr || (m_UpdateListIndex == -1 && m_FixedUpdateListIndex == -1))
        return;
    // Visibility is reported while cameras cull: animating here would move transforms in the
    // middle of rendering, so the fresh start waits for the next animation update.
    manager->QueueCatchUp(*this);
}

// Copies the parts of the world transform named in the mask into the avatar memory's root and
// leaves the others as they were: a mask with only kRotationChanged touches root.q alone. Without
// records there is nothing to update. The unused fourth component is 0 for position and 1 for
// scale.
void Animator::TransformChanged(int mask)
{
    kinara::AvatarMemory* memory = m_EvaluationSet.m_Memory;
    Transform* transform = GetTransform();
    if (memory == nullptr || transform == nullptr)
        return;
    kinara::xform& root = memory->m_AvatarX;
    if (mask & kPositionChanged)
    {
        const Vector3f p = transform->GetPosition();
        root.t = kinara::float4(p.x, p.y, p.z, 0.0f);
    }
    if (mask & kRotationChanged)
    {
        const Quaternionf q = transform->GetRotation();
        root.q = kinara::float4(q.x, q.y, q.z, q.w);
    }
    if (mask & kScaleChanged)
    {
        const Vector3f s = transform->GetLossyScale();
        root.s = kinara::float4(s.x, s.y, s.z, 1.0f);
    }
}

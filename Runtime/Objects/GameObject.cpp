/*
 * Implements the scene node: its component list, its activation state, its tag and layer, and the
 * delivery of engine messages to its components. Lookups filter on the class ID stored in each
 * list entry before they resolve the component. Activation changes set the object's own flag and
 * then walk the transform subtree, comparing the cached answer with a fresh one; components that
 * became active are queued and woken after the walk, the others are deactivated during it. Active
 * objects are linked into the lists of GameObjectManager, which tag changes, activation passes and
 * loading keep up to date.
 */
#include "Runtime/Objects/GameObject.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ComponentRules.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/PostLoadQueue.h"
#include "Runtime/Objects/ScriptComponentHost.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Objects/TransformWalk.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <string>

namespace
{
// Third state of m_IsActiveCached beside 0 and 1: the answer has to be worked out at the next
// query.
const uint8_t kActiveNotComputed = 255;

// Clearing the lists leaves every node with null links, so a game object destroyed later unlinks
// without touching its former neighbours.
void CleanupGameObjectClass()
{
    GetGameObjectManager().m_TaggedNodes.Clear();
    GetGameObjectManager().m_ActiveNodes.Clear();
    DestroyMessageDispatchTable();
}
} // namespace

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(GameObject, kConcreteClass, nullptr, nullptr,
                                            &CleanupGameObjectClass)

template <class TransferFunction> void GameObject::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.SetVersion(4);
    // An in-memory copy leaves the component list out, so the target's list is not overwritten
    // with references to the source's components.
    if ((transfer.GetFlags() & kTransferCopyInMemory) == 0)
        transfer.Transfer(m_Component, "m_Component", kStrongReferenceMetaFlag | 0x10001);
    transfer.Transfer(m_Layer, "m_Layer");
    // The name travels through a local string because m_Name is not transferred directly: it is
    // filled only when not reading and stored back only when reading.
    std::string name;
    if constexpr (!TransferFunction::kIsReading)
        name = GetName();
    transfer.Transfer(name, "m_Name", 1);
    if constexpr (TransferFunction::kIsReading)
        m_Name.Set(name.c_str(), GetMemoryLabel());
    transfer.Transfer(m_Tag, "m_Tag");
    // The flag is transferred as a bool and stored as exactly 0 or 1. The cached hierarchy answer
    // is not transferred, so reading a new flag does not refresh it.
    bool isActive = m_IsActive != 0;
    transfer.Transfer(isActive, "m_IsActive");
    if constexpr (TransferFunction::kIsReading)
        m_IsActive = isActive ? 1 : 0;
}

VORNA_IMPLEMENT_SERIALIZE(GameObject)

GameObject::GameObject(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), m_Component(MemoryLabel::BaseObject), m_Layer(0), m_Tag(0), m_IsActive(0),
      m_IsActiveCached(kActiveNotComputed), m_IsDestroying(0), m_IsActivating(0), m_SupportedMessages(0)
{
    // Walking an active list yields the owner of each node, so it must be set before the node can
    // be linked.
    m_ActiveGONode.owner = this;
}

GameObject::~GameObject()
{
    // The lists hold raw nodes embedded in their game objects; a node left linked would leave its
    // neighbours pointing into freed memory.
    m_ActiveGONode.Unlink();
}

void GameObject::Reset()
{
    Super::Reset();
    m_Layer = 0;
    m_Tag = 0;
}

// --- Component list --------------------------------------------------------------------------

Component* GameObject::GetComponentAtIndex(int index) const
{
    // The index is not checked and must lie in 0 to GetComponentCount() - 1.
    return m_Component[index].second.Get();
}

// The entry's class ID is a copy read with the game object: data can name one class for an
// object of another, and callers cast what the lookups answer. The object's own class decides.
static bool ComponentIsOfClass(const Component* component, int listedClassID, int classID, bool exact)
{
    // Callers have already matched the listed ID against the wanted class, so equality with the
    // object's own class settles it. A null component passes too, which lets a caller answer null
    // for an entry whose object is gone.
    if (component == nullptr || component->GetClassID() == listedClassID)
        return true;
    // Reached only when the listed and the real class differ. If an entry lists class 4 but the
    // object is of class 20, an exact search for 4 rejects it here.
    return exact ? component->GetClassID() == classID
                 : IsDerivedFromClassID(component->GetClassID(), classID);
}

Component* GameObject::FindComponentOfExactClass(int classID) const
{
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        // Testing the listed ID first means that entries of other classes are never resolved.
        if (m_Component[i].first != classID)
            continue;
        // The first matching entry whose object is gone ends the search with null; later entries
        // are not tried.
        Component* component = GetComponentAtIndex(i);
        if (ComponentIsOfClass(component, classID, classID, true))
            return component;
    }
    return nullptr;
}

Component* GameObject::FindComponentDerivedFrom(int classID) const
{
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (!IsDerivedFromClassID(m_Component[i].first, classID))
            continue;
        Component* component = GetComponentAtIndex(i);
        if (ComponentIsOfClass(component, m_Component[i].first, classID, false))
            return component;
    }
    return nullptr;
}

// Counts by listed class ID without resolving anything, so entries whose object is gone are
// counted as well.
int GameObject::CountComponentsDerivedFrom(int classID) const
{
    int count = 0;
    for (const ComponentPair& entry : m_Component)
    {
        if (IsDerivedFromClassID(entry.first, classID))
            ++count;
    }
    return count;
}

Component* GameObject::FindConflictingComponent(int classID) const
{
    const std::vector<int>& conflicts = GetConflictingComponentClasses(classID);
    if (conflicts.empty())
        return nullptr;
    // The component list is the outer loop, so list order picks the result, not the order of the
    // conflicting classes.
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        for (int conflict : conflicts)
        {
            if (IsDerivedFromClassID(m_Component[i].first, conflict))
                return GetComponentAtIndex(i);
        }
    }
    return nullptr;
}

// Compares resolved pointers and answers -1 when the component is not listed. A null argument
// matches the first entry whose object is gone.
int GameObject::GetComponentIndex(const Component* component) const
{
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (GetComponentAtIndex(i) == component)
            return i;
    }
    return -1;
}

Component* GameObject::FindComponentByTypeOrScriptClass(int classID, Object* script) const
{
    if (classID != kMonoBehaviourClassID)
        return FindComponentDerivedFrom(classID);
    ScriptComponentHost& host = GetScriptComponentHost();
    // Without a script, or with one that has no class, there is nothing to compare against and the
    // answer is null.
    ScriptingClassPtr scriptClass = script != nullptr ? host.GetScriptClassOfScript(*script) : nullptr;
    if (scriptClass == nullptr)
        return nullptr;
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (!IsDerivedFromClassID(m_Component[i].first, kMonoBehaviourClassID))
            continue;
        Component* component = GetComponentAtIndex(i);
        // Unlike the searches by class, this one skips an entry whose object is gone and goes on,
        // since the wrapper class can only be asked of a live component.
        if (component == nullptr ||
            !ComponentIsOfClass(component, m_Component[i].first, kMonoBehaviourClassID, false))
            continue;
        ScriptingClassPtr wrapperClass = host.GetWrapperClass(*component);
        if (wrapperClass != nullptr && host.IsSubclassOf(wrapperClass, scriptClass))
            return component;
    }
    return nullptr;
}

// Matches are appended and the output is not cleared first, so a caller can gather several
// searches in one vector.
void GameObject::GetComponentsInChildren(bool includeInactive, int classID,
                                         std::vector<Component*>& output) const
{
    auto collect = [&](const GameObject& gameObject)
    {
        // An inactive object only skips its own components. The walk still goes on to its
        // children, each of which makes this test for itself.
        if (!includeInactive && !gameObject.IsActiveInHierarchy())
            return;
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            if (!IsDerivedFromClassID(gameObject.m_Component[i].first, classID))
                continue;
            Component* component = gameObject.GetComponentAtIndex(i);
            if (component != nullptr &&
                ComponentIsOfClass(component, gameObject.m_Component[i].first, classID, false))
                output.push_back(component);
        }
    };
    Transform* transform = QueryTransform();
    if (transform == nullptr)
    {
        collect(*this);
        return;
    }
    // A child transform without a game object ends its branch.
    WalkTransformTree(*transform,
                      [&](Transform& t)
                      {
                          const GameObject* gameObject = &t == transform ? this : t.GetGameObject();
                          if (gameObject == nullptr)
                              return -1;
                          collect(*gameObject);
                          return 0;
                      });
}

void GameObject::GetComponentsInHierarchy(int classID, std::vector<Component*>& output) const
{
    GetComponentsInChildren(true, classID, output);
}

Transform* GameObject::QueryTransform() const
{
    // The cast relies on the exact-class lookup, which checks the object's real class when it
    // differs from the listed one.
    return static_cast<Transform*>(FindComponentOfExactClass(Transform::kClassID));
}

// The climb follows transforms, not game objects: a transform without a game object is passed over
// and the search continues with its parent.
Component* FindAncestorComponentOfExactClass(GameObject& gameObject, int classID)
{
    for (Transform* t = gameObject.QueryTransform(); t != nullptr; t = t->GetParent())
    {
        GameObject* current = t->GetGameObject();
        if (Component* found = current != nullptr ? current->FindComponentOfExactClass(classID) : nullptr)
            return found;
    }
    return nullptr;
}

Component* FindAncestorComponent(GameObject& gameObject, int classID)
{
    for (Transform* t = gameObject.QueryTransform(); t != nullptr; t = t->GetParent())
    {
        GameObject* current = t->GetGameObject();
        if (Component* found = current != nullptr ? current->FindComponentDerivedFrom(classID) : nullptr)
            return found;
    }
    return nullptr;
}

// --- List changes ----------------------------------------------------------------------------

void GameObject::AddComponentSilently(Component* component)
{
    Assert(component != nullptr);
    ComponentPair entry;
    // The ID is taken from the object itself, so a fresh entry always agrees with its component.
    // The back link set below completes the pair.
    entry.first = component->GetClassID();
    entry.second.Set(component);
    m_Component.push_back(entry);
    component->SetGameObjectInternal(this);
}

// The component is listed and linked first, so that it can reach its game object while it finishes
// loading. The message follows once it is awake, and the new component is itself among the
// receivers if its class handles it. Delivery goes by the dispatch table, not the mask, so the
// mask can be updated last.
void GameObject::AddComponentInternal(Component* component)
{
    AddComponentSilently(component);
    component->SetHideFlags(GetHideFlags());
    component->FinishLoading(IsActiveInHierarchy() ? kFinishLoadingActivated : kFinishLoadingDefault);
    MessageData data = MessageData::FromObject(component, Component::kClassID);
    SendEngineMessage(kOnDidAddComponent, data);
    UpdateMessageMask();
}

void GameObject::RemoveEntry(int index)
{
    m_Component.erase(m_Component.begin() + index);
}

void GameObject::RemoveComponentAtIndex(int index)
{
    // The component must be fetched before the erase, which shifts later entries down: after
    // removing index 1 of 4, the old entries 2 and 3 sit at 1 and 2. The mask is rebuilt
    // afterwards so that it no longer includes the removed component's messages.
    Component* component = GetComponentAtIndex(index);
    RemoveEntry(index);
    if (component != nullptr)
        component->SetGameObjectInternal(nullptr);
    UpdateMessageMask();
}

// --- Activation ------------------------------------------------------------------------------

bool GameObject::IsActiveInHierarchy() const
{
    if (m_IsActiveCached != kActiveNotComputed)
        return m_IsActiveCached != 0;
    // Up the parents to the first whose answer is known or that decides it on its own, then the
    // answers back down: a loop, so any depth of parents is answered.
    const GameObject* pending[64];
    // Overflow for chains of more than 64 undecided levels, so common depths need no allocation.
    // With 70 such levels, 64 go into pending and 6 in here.
    std::vector<const GameObject*> more;
    int count = 0;
    bool active = false;
    for (const GameObject* current = this;;)
    {
        if (current->m_IsActiveCached != kActiveNotComputed)
        {
            active = current->m_IsActiveCached != 0;
            break;
        }
        // A game object of an asset file is never active.
        if (!current->m_IsActive || current->IsPersistent())
        {
            // The deciding object is not among the pending ones, so it has to store its own
            // answer. Example: a child with its flag set is provisionally marked 1, its parent has
            // flag 0 and stores 0 here, and the loops below then overwrite the child's 1 with 0.
            current->m_IsActiveCached = 0;
            active = false;
            break;
        }
        // Marked as the recursive form marked it, so a parent cycle ends here.
        current->m_IsActiveCached = 1;
        if (count < 64)
            pending[count++] = current;
        else
            more.push_back(current);
        Transform* transform = current->QueryTransform();
        Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
        const GameObject* parentGameObject = parent != nullptr ? parent->GetGameObject() : nullptr;
        // The top of the chain was reached and no flag on the way said no, so every pending object
        // is active.
        if (parentGameObject == nullptr)
        {
            active = true;
            break;
        }
        current = parentGameObject;
    }
    for (const GameObject* gameObject : more)
        gameObject->m_IsActiveCached = active ? 1 : 0;
    for (int i = 0; i < count; ++i)
        pending[i]->m_IsActiveCached = active ? 1 : 0;
    return active;
}

void GameObject::SetActive(int state)
{
    if (state == 1)
        Activate();
    else
        Deactivate(kNormalDeactivate);
}

void GameObject::Activate()
{
    // Besides the early exit, this query fills the cache, so the pass has a real earlier state to
    // compare with: the cache holds 0, the flag becomes 1, and the pass finds a change only if the
    // ancestors are active too.
    if (IsActiveInHierarchy())
        return;
    m_IsActive = 1;
    ActivateAwakeRecursively(kNormalDeactivate);
}

void GameObject::Deactivate(DeactivateOperation operation)
{
    if (IsActiveInHierarchy())
    {
        m_IsActive = 0;
        ActivateAwakeRecursively(operation);
    }
    else
    {
        // Already inactive through an ancestor or its own flag, so clearing the flag alters no
        // answer in the subtree and no pass is needed. It does keep the object inactive when the
        // ancestor is activated later.
        m_IsActive = 0;
    }
}

// Writes only the own flags and leaves the cached answers alone, because the activation pass that
// follows needs them as the earlier state.
void GameObject::SetActiveRecursivelyFlags(bool state)
{
    Transform* transform = QueryTransform();
    if (transform == nullptr)
    {
        m_IsActive = state ? 1 : 0;
        return;
    }
    WalkTransformTree(*transform,
                      [&](Transform& t)
                      {
                          GameObject* gameObject = &t == transform ? this : t.GetGameObject();
                          if (gameObject == nullptr)
                              return -1;
                          gameObject->m_IsActive = state ? 1 : 0;
                          return 0;
                      });
}

void GameObject::SetActiveRecursively(bool state)
{
    // Every flag must be in place before the pass, which derives each object's new state from
    // them.
    SetActiveRecursivelyFlags(state);
    ActivateAwakeRecursively(kNormalDeactivate);
}

void GameObject::RefreshActivation()
{
    // Without a cached answer there is nothing stale to correct; the next query climbs through the
    // new parent.
    if (m_IsActiveCached != kActiveNotComputed)
        ActivateAwakeRecursively(kNormalDeactivate);
}

// Components to wake are only collected during the walk. They finish loading after it, when every
// state in the subtree is settled and the walk has cleared its m_IsActivating marks, so a
// component that wakes may start another activation.
void GameObject::ActivateAwakeRecursively(DeactivateOperation operation)
{
    PostLoadQueue queue(MemoryLabel::TempAlloc);
    ActivateAwakeRecursivelyInternal(operation, queue);
    queue.FinishInExecutionOrder(kFinishLoadingActivated);
}

// Children first: their components are queued (or told) before their game object's own. The walk
// runs on its own stack (TransformWalk.h), so a hierarchy of any depth activates.
void GameObject::ActivateAwakeRecursivelyInternal(DeactivateOperation operation, PostLoadQueue& queue)
{
    // Bits of the tag handed from enter to leave: 3 is newly active, 2 newly inactive, 1 still
    // active, 0 still inactive. Tags are never negative, which keeps -1 free to mean that the
    // branch is not entered.
    enum : int
    {
        kActivationState = 1,
        kActivationChanged = 2,
    };
    auto enter = [](GameObject& gameObject)
    {
        // Deactivating a component may call back into activation while this object is still being
        // walked. The mark turns that nested pass away here instead of letting two passes change
        // the same object.
        if (gameObject.m_IsActivating)
        {
            ErrorStringObject("GameObject is already being activated or deactivated.",
                              gameObject.GetInstanceID());
            return -1;
        }
        gameObject.m_IsActivating = 1;
        const uint8_t old = gameObject.m_IsActiveCached;
        bool state;
        bool changed;
        if (old == kActiveNotComputed)
        {
            // With no earlier answer the object counts as changed even if it turns out inactive,
            // so its components are told in either case.
            state = gameObject.IsActiveInHierarchy();
            changed = true;
        }
        else
        {
            // The old answer must be dropped, or the query would simply return it. Parents are
            // entered before their children, so the parent's cache is already fresh and the climb
            // usually ends after one step. Example: old is 1 and the flag is now 0, so state is
            // false and changed is true.
            gameObject.m_IsActiveCached = kActiveNotComputed;
            state = gameObject.IsActiveInHierarchy();
            changed = state != (old != 0);
        }
        return (state ? int(kActivationState) : 0) | (changed ? int(kActivationChanged) : 0);
    };
    auto leave = [operation, &queue](GameObject& gameObject, int tag)
    {
        const bool state = (tag & kActivationState) != 0;
        if ((tag & kActivationChanged) != 0)
        {
            // The count is read again on each round, because Deactivate runs at once and may
            // change the list.
            for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            {
                Component* component = gameObject.GetComponentAtIndex(i);
                if (component == nullptr)
                    continue;
                if (state)
                {
                    // Reading the component list fills in the entries but not the components' back
                    // links, so the link is set before the component is queued for waking.
                    component->SetGameObjectInternal(&gameObject);
                    queue.Add(*component);
                }
                else
                {
                    component->Deactivate(operation);
                }
            }
            if (state)
                gameObject.UpdateActiveListMembership();
            else
                gameObject.m_ActiveGONode.Unlink();
        }
        // Cleared for unchanged objects too, since enter marks every object it accepts.
        gameObject.m_IsActivating = 0;
    };

    Transform* transform = QueryTransform();
    if (transform == nullptr)
    {
        const int tag = enter(*this);
        if (tag >= 0)
            leave(*this, tag);
        return;
    }
    // A child transform without a game object ends its branch. Each transform's game object is
    // read once, as it is entered: leave gets the one enter saw.
    std::vector<GameObject*> entered;
    // The entered vector mirrors the walk's own nesting. For a root R with a child C it grows to
    // R, C; leaving C pops C, then leaving R pops R. Only accepted objects are pushed, as a
    // refused one gets no leave call.
    WalkTransformTree(
        *transform,
        [&](Transform& t)
        {
            GameObject* gameObject = &t == transform ? this : t.GetGameObject();
            if (gameObject == nullptr)
                return -1;
            const int tag = enter(*gameObject);
            if (tag >= 0)
                entered.push_back(gameObject);
            return tag;
        },
        [&](Transform&, int tag)
        {
            GameObject* gameObject = entered.back();
            entered.pop_back();
            leave(*gameObject, tag);
        });
}

void GameObject::UpdateActiveListMembership()
{
    // Unlinking first covers both an object that is now inactive and one whose tag moved it to the
    // other list: going from tag 0 to 5 takes it from m_ActiveNodes to m_TaggedNodes. An object
    // that stays in its list moves to the end, which affects the order in which tag searches find
    // it.
    m_ActiveGONode.Unlink();
    if (!IsActiveInHierarchy())
        return;
    GameObjectManager& manager = GetGameObjectManager();
    if (m_Tag != 0)
        manager.m_TaggedNodes.PushBack(m_ActiveGONode);
    else
        manager.m_ActiveNodes.PushBack(m_ActiveGONode);
}

// --- Attributes ------------------------------------------------------------------------------

void GameObject::SetLayer(uint32_t layer)
{
    // A refused layer such as 32 leaves the old one in place and sends no message.
    if (layer > 31)
    {
        ErrorString("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    m_Layer = layer;
    MessageData data;
    SendEngineMessage(kOnLayersChanged, data);
}

void GameObject::SetTag(uint16_t tag)
{
    m_Tag = tag;
    // The lists are updated before the message goes out, so a handler that searches by tag already
    // finds the object under its new one. Tag changes share the message of layer changes.
    UpdateActiveListMembership();
    MessageData data;
    SendEngineMessage(kOnLayersChanged, data);
}

const char* GameObject::GetName() const
{
    return m_Name.GetText();
}

void GameObject::SetName(const char* name)
{
    m_Name.Set(name, GetMemoryLabel());
}

// Components carry the same flags as their game object; those added later receive them in
// AddComponentInternal.
void GameObject::SetHideFlags(int flags)
{
    Super::SetHideFlags(flags);
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (Component* component = GetComponentAtIndex(i))
            component->SetHideFlags(flags);
    }
}

void GameObject::PrepareComponentsForDestroy()
{
    // Set before the components are told, so that a mask update triggered meanwhile leaves the
    // mask at 0 and does not notify components.
    m_IsDestroying = 1;
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (Component* component = GetComponentAtIndex(i))
            component->PrepareForDestroy();
    }
}

// --- Messages --------------------------------------------------------------------------------

void GameObject::UpdateMessageMask()
{
    // The old mask is kept to detect a change. Components handling 0x1 and 0x4 give 0x5; once the
    // second is removed the result is 0x1, and the remaining one is told.
    const uint32_t oldMask = m_SupportedMessages;
    m_SupportedMessages = 0;
    if (m_IsDestroying)
        return;
    uint32_t mask = 0;
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (Component* component = GetComponentAtIndex(i))
            mask |= component->GetHandledMessageMask();
    }
    // Stored before the notifications, so a component that reads the game object's mask from its
    // callback sees the new value.
    m_SupportedMessages = mask;
    if (mask == oldMask)
        return;
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (Component* component = GetComponentAtIndex(i))
            component->HandledMessageMaskChanged(mask);
    }
}

// Handlers run in list order and are looked up by the listed class ID. All of them get the same
// MessageData, so what one handler writes into it is seen by the next.
void GameObject::SendEngineMessage(const EngineMessage& message, MessageData& data)
{
    const MessageDispatchTable* table = GetMessageDispatchTable();
    if (table == nullptr)
        return;
    // A handler may add or remove components: the length is read again after every entry.
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        const int classID = m_Component[i].first;
        if (!table->HasMessageCallback(classID, message))
            continue;
        if (Component* component = GetComponentAtIndex(i))
            table->HandleMessage(component, classID, message, data);
    }
}

bool GameObject::WillHandleMessage(const EngineMessage& message)
{
    const MessageDispatchTable* table = GetMessageDispatchTable();
    if (table == nullptr)
        return false;
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        const int classID = m_Component[i].first;
        if (!table->HasMessageCallback(classID, message))
            continue;
        // A registered callback is not enough for a yes: the table is asked about each component
        // in turn, and the first that will handle the message ends the search.
        if (table->WillHandleMessage(GetComponentAtIndex(i), classID, message))
            return true;
    }
    return false;
}

// --- Loading ---------------------------------------------------------------------------------

void GameObject::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Loading fills the component list without going through AddComponentInternal, so the mask has
    // to be built here. The list update also queries the hierarchy state and thereby caches it.
    UpdateMessageMask();
    UpdateActiveListMembership();
}

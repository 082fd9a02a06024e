// Transform tree editing, searches and link checks: reparenting, sibling order, root and depth
// queries, message broadcast down a subtree, path search, and the repair of parent and child
// links read from data.

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/GameObjectManager.h"
#include "Runtime/Objects/RectTransformReparent.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Objects/TransformWalk.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Path searches nested deeper than this give up. One global, as the searches run on the main thread only.
const int kMaxPathSearchRecursion = 2000;
int gPathSearchRecursion = 0;

struct PathSearchRecursionGuard
{
    PathSearchRecursionGuard() { ++gPathSearchRecursion; }
    ~PathSearchRecursionGuard() { --gPathSearchRecursion; }
};

// Whether the link names the transform, resolved or not; resolves nothing.
bool LinkRefersTo(const LazyObjectRef<Transform>& link, const Transform* transform)
{
    if (link.IsTagged())
        return transform != nullptr && link.GetInstanceID() == transform->GetInstanceID();
    return link.GetWord() == reinterpret_cast<uintptr_t>(transform);
}
} // namespace

// --- Links -----------------------------------------------------------------------------------

Transform* Transform::GetParent() const
{
    if (m_Father.IsTagged())
    {
        m_Father.Get();
        BreakParentCycleIfAny();
    }
    return m_Father.Get();
}

Transform* Transform::GetChild(int index) const
{
    LazyObjectRef<Transform>& link = m_Children[index];
    if (!link.IsTagged())
        return link.Get();
    Transform* child = link.Get();
    // Only links that lead back here are followed, so walks down the tree mirror walks up it
    // and cannot loop.
    if (child != nullptr && child->GetParent() != this)
    {
        ErrorStringObject("Transform child has another parent; the link is ignored.", child->GetInstanceID());
        link.Set(nullptr);
        child = nullptr;
    }
    return child;
}

// Bumped whenever a transform's parent link is read from data: a chain found free of loops before
// then may run into new links since.
static std::atomic<uint32_t> s_ParentLinkEpoch{1};

void Transform::NoteParentLinkRead()
{
    s_ParentLinkEpoch.fetch_add(1, std::memory_order_relaxed);
}

// Each walk up a parent chain stamps what it passes with a number of its own. Resolving a link
// may load objects whose own checks walk up through transforms an unfinished walk has stamped;
// their walk has another number, so it does not take those for a loop.
static std::atomic<uint32_t> s_ParentWalkCount{0};

// Parent links read from data may loop back. The first resolution walks the chain up, resolving
// as it goes, and cuts a loop it finds at this transform when it lies on it, else at the link that
// closes the loop, so no later walk up the chain can run forever. Every transform a walk passed
// is marked as leading to a root; a later walk ends at such a mark (while no link was read since),
// so resolving a deep hierarchy link by link costs one walk over it, not one per link.
void Transform::BreakParentCycleIfAny() const
{
    const uint32_t epoch = s_ParentLinkEpoch.load(std::memory_order_relaxed);
    uint32_t walk = s_ParentWalkCount.fetch_add(1, std::memory_order_relaxed) + 1;
    if (walk == 0)
        walk = s_ParentWalkCount.fetch_add(1, std::memory_order_relaxed) + 1;
    std::vector<const Transform*> walked;
    const Transform* closing = nullptr; // the transform whose parent link closes a loop
    for (const Transform* t = this;;)
    {
        t->m_ParentWalk = walk;
        walked.push_back(t);
        const Transform* up = t->m_Father.Get();
        if (up == nullptr || up->m_ParentChainCheckedEpoch == epoch)
            break;
        if (up->m_ParentWalk == walk)
        {
            closing = up == this ? this : t;
            break;
        }
        t = up;
    }
    if (closing != nullptr)
    {
        ErrorStringObject("Transform parent links form a cycle; the transform was detached from its parent.",
                          closing->GetInstanceID());
        const_cast<Transform*>(closing)->DetachFromParentLink();
    }
    // With the loop cut, every transform walked leads to a root. A stamp another walk has taken
    // over is that walk's to clear.
    for (const Transform* t : walked)
    {
        if (t->m_ParentWalk == walk)
            t->m_ParentWalk = 0;
        t->m_ParentChainCheckedEpoch = epoch;
    }
}

void Transform::DetachFromParentLink()
{
    if (Transform* parent = m_Father.Get())
    {
        const int index = parent->FindChildIndex(this);
        if (index >= 0)
            parent->m_Children.erase(parent->m_Children.begin() + index);
    }
    m_Father.Set(nullptr);
}

int Transform::FindChildIndex(const Transform* child) const
{
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        if (LinkRefersTo(m_Children[i], child))
            return static_cast<int>(i);
    }
    return -1;
}

// --- Reparenting -----------------------------------------------------------------------------

bool Transform::SetParent(Transform* newParent, int flags)
{
    GameObject* gameObject = GetGameObject();
    GameObject* newParentGameObject = newParent != nullptr ? newParent->GetGameObject() : nullptr;
    if ((gameObject != nullptr && gameObject->IsDestroying()) ||
        (newParentGameObject != nullptr && newParentGameObject->IsDestroying()))
        return false;

    Transform* oldParent = GetParent();
    GameObject* oldParentGameObject = oldParent != nullptr ? oldParent->GetGameObject() : nullptr;
    if ((oldParentGameObject != nullptr && oldParentGameObject->IsActivating()) ||
        (newParentGameObject != nullptr && newParentGameObject->IsActivating()))
    {
        ErrorStringObject("Cannot change GameObject hierarchy while activating or deactivating the parent.",
                          GetInstanceID());
        return false;
    }

    for (const Transform* t = newParent; t != nullptr; t = t->GetParent())
    {
        if (t == this)
            return false;
    }

    Vector3f worldPosition;
    Quaternionf worldRotation;
    GetPositionAndRotation(worldPosition, worldRotation);
    const Matrix3x3f worldRotationAndScale = GetWorldRotationAndScale();
    RectTransformReparentState rectState;
    Component* rectTransform =
        gameObject != nullptr ? gameObject->FindComponentDerivedFrom(kRectTransformClassID) : nullptr;
    if (rectTransform != nullptr)
        rectState = CaptureRectTransformBeforeReparent(*rectTransform);

    if (oldParent != nullptr)
    {
        const int index = oldParent->FindChildIndex(this);
        if (index >= 0)
            oldParent->m_Children.erase(oldParent->m_Children.begin() + index);
    }
    if (newParent != nullptr)
    {
        TransformChildren& children = newParent->m_Children;
        if (children.size() == children.capacity())
            children.reserve(children.empty() ? 1 : children.capacity() * 2);
        children.emplace_back(this);
    }
    m_Father.Set(newParent);

    if ((flags & kDisableTransformChangedNotification) == 0)
    {
        if (flags & kWorldPositionStays)
        {
            SetRotation(worldRotation);
            SetPosition(worldPosition);
            SetWorldRotationAndScale(worldRotationAndScale);
            if (rectTransform != nullptr)
                RestoreRectTransformAfterReparent(*rectTransform, rectState);
            NotifyTransformChanged(kParentChanged);
        }
        else
        {
            NotifyTransformChanged(kAllTransformChanged);
        }
    }
    InvalidateCacheRecursive();
    return true;
}

void Transform::RemoveFromParentList()
{
    Transform* parent = GetParent();
    if (parent == nullptr)
        return;
    const int index = parent->FindChildIndex(this);
    if (index < 0)
        return;
    if (index + 1 == static_cast<int>(parent->m_Children.size()))
        parent->m_Children.pop_back();
    else
        parent->m_Children.erase(parent->m_Children.begin() + index);
}

// --- Sibling order ---------------------------------------------------------------------------

void Transform::SetAsLastSibling()
{
    Transform* parent = GetParent();
    if (parent == nullptr)
        return;
    TransformChildren& children = parent->m_Children;
    const int index = parent->FindChildIndex(this);
    if (children.size() < 2 || index < 0 || index + 1 == static_cast<int>(children.size()))
        return;
    children.erase(children.begin() + index);
    children.emplace_back(this);
    NotifyTransformChanged(kParentChanged);
}

void Transform::SetAsFirstSibling()
{
    Transform* parent = GetParent();
    if (parent == nullptr)
        return;
    TransformChildren& children = parent->m_Children;
    const int index = parent->FindChildIndex(this);
    if (children.size() < 2 || index <= 0)
        return;
    children.erase(children.begin() + index);
    children.insert(children.begin(), this);
    NotifyTransformChanged(kParentChanged);
}

void Transform::SetSiblingIndex(int newIndex)
{
    Transform* parent = GetParent();
    if (parent == nullptr)
        return;
    TransformChildren& children = parent->m_Children;
    const int count = static_cast<int>(children.size());
    if (newIndex <= 0)
    {
        SetAsFirstSibling();
        return;
    }
    if (newIndex >= count - 1)
    {
        SetAsLastSibling();
        return;
    }
    const int index = parent->FindChildIndex(this);
    if (index < 0)
        return;
    children.erase(children.begin() + index);
    children.insert(children.begin() + newIndex, this);
    NotifyTransformChanged(kParentChanged);
}

int Transform::GetSiblingIndex() const
{
    const Transform* parent = GetParent();
    return parent != nullptr ? parent->FindChildIndex(this) : 0;
}

// --- Queries ---------------------------------------------------------------------------------

Transform& Transform::GetRoot()
{
    Transform* root = this;
    while (Transform* parent = root->GetParent())
        root = parent;
    return *root;
}

int Transform::GetDepth() const
{
    int depth = 0;
    for (const Transform* parent = GetParent(); parent != nullptr; parent = parent->GetParent())
        ++depth;
    return depth;
}

bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* t = this; t != nullptr; t = t->GetParent())
    {
        if (t == &other)
            return true;
    }
    return false;
}

void Transform::BroadcastEngineMessage(const EngineMessage& message, MessageData& data)
{
    WalkTransformTree(*this,
                      [&message, &data](Transform& transform)
                      {
                          if (GameObject* gameObject = transform.GetGameObject())
                              gameObject->SendEngineMessage(message, data);
                          return 0;
                      });
}

// --- Path search -----------------------------------------------------------------------------

Transform* Transform::FindByPath(const char* path)
{
    PathSearchRecursionGuard guard;
    if (gPathSearchRecursion > kMaxPathSearchRecursion)
        return nullptr;
    if (path[0] == '\0')
        return this;
    if (path[0] == '.' && path[1] == '.')
    {
        if (path[2] == '\0')
            return GetParent();
        if (path[2] == '/')
        {
            Transform* parent = GetParent();
            return parent != nullptr ? parent->FindByPath(path + 3) : nullptr;
        }
    }
    if (path[0] == '/')
        return FindTransformByRootPath(path);

    const char* separator = std::strchr(path, '/');
    const size_t length = separator != nullptr ? static_cast<size_t>(separator - path) : std::strlen(path);
    for (int i = 0; i < GetChildrenCount(); ++i)
    {
        Transform* child = GetChild(i);
        GameObject* childGameObject = child != nullptr ? child->GetGameObject() : nullptr;
        if (childGameObject == nullptr)
            continue;
        const char* name = childGameObject->GetName();
        if (std::strlen(name) != length || std::strncmp(name, path, length) != 0)
            continue;
        if (separator == nullptr)
            return child;
        if (Transform* found = child->FindByPath(separator + 1))
            return found;
    }
    return nullptr;
}

namespace
{
Transform* FindInRootList(const GameObjectList& list, const char* path, bool mustBeRoot)
{
    for (GameObject* gameObject : list)
    {
        const char* name = gameObject->GetName();
        const size_t length = std::strlen(name);
        // The name need only match the start of the path.
        if (std::strncmp(name, path, length) != 0)
            continue;
        Transform* transform = gameObject->QueryTransform();
        if (transform == nullptr || (mustBeRoot && transform->GetParent() != nullptr))
            continue;
        const char* rest = path + length;
        if (*rest == '/')
            ++rest;
        Transform* found = *rest != '\0' ? transform->FindByPath(rest) : transform;
        if (found != nullptr && found->GetGameObject() != nullptr &&
            found->GetGameObject()->IsActiveInHierarchy())
            return found;
    }
    return nullptr;
}
} // namespace

Transform* FindTransformByRootPath(const char* path)
{
    bool mustBeRoot = false;
    if (*path == '/')
    {
        ++path;
        mustBeRoot = true;
    }
    if (*path == '\0')
        return nullptr;
    GameObjectManager& manager = GetGameObjectManager();
    if (Transform* found = FindInRootList(manager.m_TaggedNodes, path, mustBeRoot))
        return found;
    return FindInRootList(manager.m_ActiveNodes, path, mustBeRoot);
}

// --- Repair ----------------------------------------------------------------------------------

void Transform::CheckConsistency()
{
    Super::CheckConsistency();

    float* values[] = {&m_LocalRotation.x, &m_LocalRotation.y, &m_LocalRotation.z, &m_LocalRotation.w,
                       &m_LocalPosition.x, &m_LocalPosition.y, &m_LocalPosition.z, &m_LocalScale.x,
                       &m_LocalScale.y,    &m_LocalScale.z};
    for (float* value : values)
    {
        if (!std::isfinite(*value))
            *value = 0.0f;
    }
    m_LocalRotation = NormalizeRotation(m_LocalRotation);
    UpdateScaleFlags();

    if (Transform* parent = GetParent())
    {
        if (parent->FindChildIndex(this) < 0)
            parent->m_Children.emplace_back(this);
    }

    for (size_t i = 0; i < m_Children.size();)
    {
        Transform* child = m_Children[i].Get();
        if (child == nullptr)
        {
            m_Children.erase(m_Children.begin() + i);
            ErrorStringObject("CheckConsistency: Transform child can't be loaded", GetInstanceID());
            continue;
        }
        if (child->GetParent() != this)
        {
            m_Children.erase(m_Children.begin() + i);
            ErrorStringObject("CheckConsistency: Transform child has another parent", child->GetInstanceID());
            continue;
        }
        bool removedDuplicates = false;
        for (size_t j = m_Children.size(); j-- > i + 1;)
        {
            if (LinkRefersTo(m_Children[j], child))
            {
                m_Children.erase(m_Children.begin() + j);
                removedDuplicates = true;
            }
        }
        if (removedDuplicates)
            ErrorStringObject("CheckConsistency: Transform child is linked multiple times to parent; removed "
                              "extraneous links from parent",
                              child->GetInstanceID());
        ++i;
    }
}

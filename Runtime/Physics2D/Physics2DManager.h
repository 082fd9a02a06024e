#pragma once

// Steps the one 2D world once per fixed step, writes the bodies' poses back into their
// transforms (parents before children, through lists by hierarchy depth), delivers the contact
// messages, and interpolates or extrapolates the bodies that ask for it once per frame.

#include "Runtime/Core/Memory/DynamicArray.h"

#include <vector>

class Rigidbody2D;
typedef struct _MonoObject MonoObject;

class Physics2DManager
{
  public:
    static constexpr int kDepthListCount = 64;

    Physics2DManager();

    // One fixed step of the world.
    void Simulate();
    // Once per frame after the fixed steps: interpolated and extrapolated bodies.
    void InterpolateTransforms();
    // The managed Collision2D the receiving side of a collision record sees (the 2D module's
    // answer to the scripting host).
    MonoObject* ConvertNativeCollision2DToMono(const void* record);

    // Puts the body at the end of the list of its transform's depth (again, after a parent
    // change).
    void AddRigidbody(Rigidbody2D& body);
    void RemoveRigidbody(Rigidbody2D& body);

    // Off while the manager writes transforms itself: no collider hears OnTransformChanged.
    void SetColliderTransformMessagesEnabled(bool enabled);
    bool GetColliderTransformMessagesEnabled() const { return m_ColliderMessagesEnabled; }

    // The bodies of one depth list, in write-back order.
    const dynamic_array<Rigidbody2D*>& GetDepthList(int depth) const { return m_DepthLists[depth]; }
    const dynamic_array<Rigidbody2D*>& GetInterpolationList() const { return m_InterpolationList; }

  private:
    void WriteBackPoses();

    dynamic_array<Rigidbody2D*> m_DepthLists[kDepthListCount];
    dynamic_array<Rigidbody2D*> m_InterpolationList;
    std::vector<int> m_ColliderClasses;
    bool m_ColliderMessagesEnabled = true;
    bool m_ListsChanged = true;
};

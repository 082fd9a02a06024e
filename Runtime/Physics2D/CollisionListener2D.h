#pragma once

// The contact listener of the 2D world: folds Box2D's fixture contacts into one record per
// touching pair of colliders, tracks each pair from new through continuing to ended, and after
// each step sends the collision and trigger messages to the game objects involved.

#include "Runtime/Core/Math/Vector2f.h"

#include <box2d/b2_world_callbacks.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class Collider2D;
class Rigidbody2D;

enum ContactState2D : int32_t
{
    kContact2DDropped = 0,
    kContact2DNew = 1,
    kContact2DEnded = 2,
    kContact2DContinuing = 3,
    kContact2DKeptAlive = 4,
};

struct ContactRecord2D
{
    Rigidbody2D* rigidbodyA = nullptr;
    Rigidbody2D* rigidbodyB = nullptr;
    Collider2D* colliderA = nullptr;
    Collider2D* colliderB = nullptr;
    int32_t pointCount = 0;
    int32_t touchingCount = 0;
    Vector2f normal;
    Vector2f points[2];
    float separations[2] = {0.0f, 0.0f};
    Vector2f relativeVelocity;
    int32_t state = kContact2DDropped;
    bool perspectiveA = false;
    bool trigger = false;
    bool reported = false;
};

class CollisionListener2D : public b2ContactListener
{
  public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

    void SetColliderContactsState(const Collider2D* collider, int state);
    void RemoveColliderContacts(const Collider2D* collider);
    void RemoveRigidbodyContacts(const Rigidbody2D* body);
    void DispatchContacts();

    // The record of a pair (either order), or null.
    const ContactRecord2D* FindRecord(const Collider2D* a, const Collider2D* b) const;
    size_t GetRecordCount() const { return m_Contacts.size(); }
    void Clear();

  private:
    typedef std::pair<const Collider2D*, const Collider2D*> Key;
    struct KeyHash
    {
        size_t operator()(const Key& key) const
        {
            return std::hash<const void*>()(key.first) * 31u ^ std::hash<const void*>()(key.second);
        }
    };
    static Key MakeKey(const Collider2D* a, const Collider2D* b);
    ContactRecord2D* Find(b2Contact* contact);

    std::unordered_map<Key, ContactRecord2D, KeyHash> m_Contacts;
    std::vector<ContactRecord2D> m_Queue;
};

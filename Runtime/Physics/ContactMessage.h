#pragma once

// The kit's contact report: each reported actor pair becomes a record of the list, with its
// contact points.
// It runs inside the kit's fetchResults; the list belongs to the physics reports, which
// deliver it after the step.

#include "Platform/PhysicsKit/PkReports.h"
#include "Runtime/Core/Memory/DynamicArray.h"

struct PhysicsCollisionRecord;

class ContactMessage final : public PkUserContactReport
{
  public:
    explicit ContactMessage(dynamic_array<PhysicsCollisionRecord>& list) : m_List(list) {}
    void onContactNotify(const PkContactPair& pair, uint32_t events) override;

  private:
    dynamic_array<PhysicsCollisionRecord>& m_List;
};

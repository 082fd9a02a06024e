#pragma once

// The kit's notices: a broken joint becomes a record of the list; wake and sleep are not kept.
// It runs inside the kit's fetchResults; the list belongs to the physics reports, which
// deliver it after the step.

#include "Platform/PhysicsKit/PkReports.h"
#include "Runtime/Core/Memory/DynamicArray.h"

struct PhysicsJointBreakRecord;

class BrokenJointMessage final : public PkUserNotify
{
  public:
    explicit BrokenJointMessage(dynamic_array<PhysicsJointBreakRecord>& list) : m_List(list) {}
    // The component forgets the kit joint, which the kit then releases.
    bool onJointBreak(float breakingImpulse, PkJointHandle joint, void* jointUserData) override;
    void onWake(PkActor**, uint32_t) override {}
    void onSleep(PkActor**, uint32_t) override {}

  private:
    dynamic_array<PhysicsJointBreakRecord>& m_List;
};

#pragma once

// The kit's trigger report: each crossing of a trigger shape becomes a record of the list.
// It runs inside the kit's fetchResults; the list belongs to the physics reports, which
// deliver it after the step.

#include "Platform/PhysicsKit/PkReports.h"
#include "Runtime/Core/Memory/DynamicArray.h"

struct PhysicsTriggerRecord;

class TriggerMessage final : public PkUserTriggerReport
{
  public:
    explicit TriggerMessage(dynamic_array<PhysicsTriggerRecord>& list) : m_List(list) {}
    void onTrigger(PkShape& triggerShape, PkShape& otherShape, uint32_t status) override;

  private:
    dynamic_array<PhysicsTriggerRecord>& m_List;
};

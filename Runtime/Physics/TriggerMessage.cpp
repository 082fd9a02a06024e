#include "Runtime/Physics/TriggerMessage.h"

#include "Platform/PhysicsKit/PkShape.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsReports.h"

namespace
{
Collider* TriggerReportCollider(const PkShape* shape)
{
    return shape != nullptr ? static_cast<Collider*>(shape->getUserData()) : nullptr;
}
} // namespace

void TriggerMessage::onTrigger(PkShape& triggerShape, PkShape& otherShape, uint32_t status)
{
    PhysicsTriggerRecord record;
    record.status = status;
    record.trigger = TriggerReportCollider(&triggerShape);
    record.other = TriggerReportCollider(&otherShape);
    if (record.trigger != nullptr && record.other != nullptr)
        m_List.push_back(record);
}

/*
 * Hooks the clip probe up to the motion message, so that each delivery adds one to its counter;
 * unlike the animator probe, it has no callback to run.
 */
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "tests/Animation/ClipTestSupport.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(ClipUserProbe, kConcreteClass, &ClipUserProbe::InitializeClass,
                                            nullptr, nullptr)

void ClipUserProbe::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnDidModifyMotion,
                                 [](Object* receiver, int, MessageData&)
                                 { ++static_cast<ClipUserProbe*>(receiver)->modified; });
}

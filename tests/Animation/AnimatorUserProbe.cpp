/*
 * Turns the two engine messages into counts on the probe: each handler casts the receiver back,
 * raises its own counter, then runs the shared optional callback.
 */
#include "tests/Animation/AnimatorUserProbe.h"

#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageDispatchTable.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(AnimatorUserProbe, kConcreteClass,
                                            &AnimatorUserProbe::InitializeClass, nullptr, nullptr)

void AnimatorUserProbe::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnDidModifyAnimatorController,
                                 [](Object* receiver, int, MessageData&)
                                 {
                                     AnimatorUserProbe* probe = static_cast<AnimatorUserProbe*>(receiver);
                                     // Counted before the callback runs, so a check made inside it
                                     // already sees this delivery.
                                     ++probe->modified;
                                     if (probe->onModified)
                                         probe->onModified();
                                 });
    RegisterEngineMessageHandler(kClassID, kOnDidModifyAvatar,
                                 [](Object* receiver, int, MessageData&)
                                 {
                                     AnimatorUserProbe* probe = static_cast<AnimatorUserProbe*>(receiver);
                                     ++probe->avatarModified;
                                     // The callback is the same for both messages and takes no
                                     // arguments; a check that must tell them apart has to compare
                                     // the two counters.
                                     if (probe->onModified)
                                         probe->onModified();
                                 });
}

/*
 * Turns engine messages into records that a test can read back from the probe's public fields.
 * InitializeClass registers one handler per message, and each handler reaches its probe by casting
 * the receiver, since the lambdas capture nothing.
 */
#include "tests/Animator/AnimatorMessageProbe.h"

#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(AnimatorMessageProbe, kConcreteClass,
                                            &AnimatorMessageProbe::InitializeClass, nullptr, nullptr)

void AnimatorMessageProbe::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnAnimatorMove,
                                 [](Object* receiver, int, MessageData&)
                                 {
                                     AnimatorMessageProbe& probe =
                                         *static_cast<AnimatorMessageProbe*>(receiver);
                                     // Counted before the callback runs, so onMove already sees
                                     // its own move: 1 during the first call. The check matters
                                     // because calling an empty std::function throws.
                                     ++probe.moves;
                                     if (probe.onMove)
                                         probe.onMove();
                                 });
    RegisterEngineMessageHandler(
        kClassID, kOnAnimatorIK,
        [](Object* receiver, int, MessageData& data)
        { static_cast<AnimatorMessageProbe*>(receiver)->ikLayers.push_back(data.GetInt()); },
        kIntParameter);
    RegisterEngineMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData& data)
        {
            AnimatorMessageProbe& probe = *static_cast<AnimatorMessageProbe*>(receiver);
            // The three vectors grow together, so the same index in each describes one message:
            // its bits, the local x at that moment and the thread it arrived on.
            probe.transformMasks.push_back(data.GetInt());
            probe.transformX.push_back(probe.GetGameObject()->QueryTransform()->GetLocalPosition().x);
            probe.transformThreads.push_back(std::this_thread::get_id());
        },
        kIntParameter);
}

// Names the move and IK messages; the transform-change handler is registered without a bit here.
uint32_t AnimatorMessageProbe::GetHandledMessageMask() const
{
    return kAnimatorMoveMessageMask | kAnimatorIKMessageMask;
}

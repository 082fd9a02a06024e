#include "Runtime/Animation/AnimatorController.h"

#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Serialize/SerializationRegistries.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(AnimatorController, kConcreteClass,
                                            &AnimatorController::InitializeClass, nullptr, nullptr)
VORNA_IMPLEMENT_SERIALIZE(AnimatorController)

AnimatorController::AnimatorController(MemoryLabel label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode)
{
}

AnimatorController::~AnimatorController()
{
    NotifyUsersOfDestruction();
    m_TOS.clear();
    DropAnimationSet();
    m_Controller = nullptr;
    m_Allocator.Reset();
}

void AnimatorController::InitializeClass()
{
    // Names older files gave the constant's fields.
    RegisterRenamedField("ControllerConstant", "m_HumanLayerCount", "m_LayerCount");
    RegisterRenamedField("ControllerConstant", "m_HumanLayerArray", "m_LayerArray");
    RegisterRenamedField("StateConstant", "m_ID", "m_PathID");
    RegisterEngineMessageHandler(kClassID, kOnDidModifyMotion,
                                 [](Object* receiver, int, MessageData&)
                                 {
                                     AnimatorController* controller =
                                         static_cast<AnimatorController*>(receiver);
                                     if (controller->m_AnimationSet != nullptr)
                                         controller->RebuildAnimationSet();
                                     controller->NotifyUsers(kOnDidModifyAnimatorController);
                                 });
}

void AnimatorController::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    if (m_Controller == nullptr)
        return;
    UpdateDependencies();
    // Again on every load: the constant or the clip list may have been read anew.
    RebuildAnimationSet();
}

void AnimatorController::RebuildAnimationSet()
{
    DropAnimationSet();
    m_AnimationSet = CreateAnimationSetForClips(m_Controller, GetAnimationClips(), m_SetAllocator);
}

void AnimatorController::DropAnimationSet()
{
    m_AnimationSet = nullptr;
    m_SetAllocator.Reset();
}

void AnimatorController::SetController(kinara::ControllerConstant* constant)
{
    DropAnimationSet();
    m_Controller = constant;
    m_ControllerSize = 0;
}

void AnimatorController::DropController()
{
    DropAnimationSet();
    m_Controller = nullptr;
    m_ControllerSize = 0;
    m_Allocator.Reset();
    m_TOS.clear();
}

void AnimatorController::FinishRead(bool streamIntact, const char* blobRefusal)
{
    std::string reason;
    if (!streamIntact)
        reason = "its data ends early or holds an impossible count";
    else if (blobRefusal != nullptr)
        reason = blobRefusal;
    else if (m_Controller != nullptr)
        kinara::CheckControllerConstant(*m_Controller, reason);
    if (reason.empty())
        return;
    ErrorStringObject(
        FormatString("The AnimatorController '%s' could not be read: %s.", GetName(), reason.c_str()),
        GetInstanceID());
    DropController();
    m_AnimationClips.clear();
}

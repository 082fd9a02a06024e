#include "Runtime/Animation/AnimatorController.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageDispatchTable.h"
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
    m_Controller = nullptr;
    m_Allocator.Reset();
}

void AnimatorController::InitializeClass()
{
    RegisterEngineMessageHandler(
        kClassID, kOnDidModifyMotion,
        [](Object* receiver, int, MessageData&)
        { static_cast<AnimatorController*>(receiver)->NotifyUsers(kOnDidModifyAnimatorController); });
}

void AnimatorController::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    if (m_Controller != nullptr)
        UpdateDependencies();
}

void AnimatorController::SetController(kinara::ControllerConstant* constant)
{
    m_Controller = constant;
    m_ControllerSize = 0;
}

void AnimatorController::DropController()
{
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

/*
 * Finds, on one game object, the script methods an animation event names, invokes them through
 * Mono and starts the coroutines they return. DeliverAnimationEvent goes through the installed
 * delivery object, while FireAnimationEvent does the work itself. For each script component it
 * looks up the method, fits the event's data to its single parameter, then invokes it with
 * immediate destruction forbidden. The event is lent rather than copied: its state pointer and the
 * managed wrapper's link to it are set for the call and cleared after it, so the event must
 * outlive the call.
 */
#include "Runtime/Animation/AnimationEventDelivery.h"

#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/IAnimationEventDelivery.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingReflection.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Object.h"

#include <mono/metadata/class.h>
#include <mono/metadata/metadata.h>

namespace
{
// Destruction during the call is refused, then allowed again as it was.
class ImmediateDestroyForbidden
{
  public:
    // Keeps the earlier setting instead of assuming false, so when a handler causes another event
    // to fire, the inner guard restores true and the outer call stays protected.
    ImmediateDestroyForbidden() : m_Previous(IsImmediateDestroyForbidden())
    {
        SetImmediateDestroyForbidden(true);
    }
    ~ImmediateDestroyForbidden() { SetImmediateDestroyForbidden(m_Previous); }
    ImmediateDestroyForbidden(const ImmediateDestroyForbidden&) = delete;
    ImmediateDestroyForbidden& operator=(const ImmediateDestroyForbidden&) = delete;

  private:
    bool m_Previous;
};

void LogUnsupportedSignature(const AnimationEvent& event, MonoBehaviour& behaviour)
{
    ErrorStringObject(
        FormatString("Failed to call AnimationEvent %s of class %s.\nThe function must have either 0 or "
                     "1 parameters and the parameter can only be: string, float, int, enum, Object "
                     "and AnimationEvent.",
                     event.functionName.c_str(), behaviour.GetScriptClassName().c_str()),
        behaviour.GetInstanceID());
}

// Adds the event's argument for the method's one parameter; false for a parameter type events
// cannot fill. eventWrapper receives the AnimationEvent made for the call, if any.
bool AddEventArgument(ScriptingInvocation& invocation, AnimationEvent& event, ScriptingMethodRecord& method,
                      ScriptingObjectPtr& eventWrapper)
{
    // Without a type the method counts as unsupported, and the caller logs it.
    MonoType* type = GetScriptingMethodFirstParameterType(method);
    if (type == nullptr)
        return false;
    // Only plain float, int and string are settled by type code; an enumeration reports a value
    // type here, so it falls through to the class checks below.
    switch (mono_type_get_type(type))
    {
    case MONO_TYPE_R4:
        invocation.arguments.AddFloat(event.floatParameter);
        return true;
    case MONO_TYPE_I4:
        invocation.arguments.AddInt(event.intParameter);
        return true;
    case MONO_TYPE_STRING:
        invocation.arguments.AddString(event.data.c_str());
        return true;
    default:
        break;
    }
    MonoClass* parameter = mono_class_from_mono_type(type);
    if (parameter == nullptr)
        return false;
    const CommonScriptingClasses* common = GetCommonScriptingClasses();
    MonoClass* eventClass = common != nullptr ? common->Class(kCommonClassAnimationEvent) : nullptr;
    MonoClass* objectClass = common != nullptr ? common->Class(kCommonClassObjectSecondEntry) : nullptr;
    // The match is exact, unlike the engine object test below, which accepts derived classes.
    if (eventClass != nullptr && parameter == eventClass)
    {
        eventWrapper = NewScriptingObject(eventClass);
        if (eventWrapper == nullptr)
            return false;
        // The wrapper points at the caller's event itself, so FireAnimationEvent has to unlink it
        // once the call returns.
        SetScriptingHandleRecord(eventWrapper, &event);
        invocation.arguments.AddObject(eventWrapper);
        return true;
    }
    if (objectClass != nullptr && IsScriptingSubclassOf(parameter, objectClass))
    {
        invocation.arguments.AddObject(
            GetOrCreateScriptingObject(event.objectReferenceParameter.Dereference()));
        return true;
    }
    if (IsScriptingEnum(parameter))
    {
        invocation.arguments.AddInt(event.intParameter);
        return true;
    }
    return false;
}

// Only a declared return type of exactly IEnumerator counts; a method declared to return another
// class is not started as a coroutine, even if that class implements the interface.
bool ReturnsEnumerator(ScriptingMethodRecord& method)
{
    const CommonScriptingClasses* common = GetCommonScriptingClasses();
    MonoClass* enumerator = common != nullptr ? common->Class(kCommonClassIEnumerator) : nullptr;
    return enumerator != nullptr && GetScriptingMethodReturnClass(method) == enumerator;
}
} // namespace

// True means the game object was active, not that a handler ran: it is also returned when no
// component has the method or every signature was refused.
bool FireAnimationEvent(AnimationEvent& event, AnimationState* state, Component& target)
{
    GameObject* gameObject = target.GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return false;
    // By index: a handler may add components (destroying them waits for the frame's end).
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Component* component = gameObject->GetComponentAtIndex(i);
        // The class ID test is what makes the cast below valid.
        if (component == nullptr || component->GetClassID() != kMonoBehaviourClassID)
            continue;
        MonoBehaviour& behaviour = static_cast<MonoBehaviour&>(*component);
        if (!behaviour.HasLiveInstance())
            continue;
        ScriptingMethodRecord* method = FindScriptMethod(behaviour, event.functionName.c_str());
        if (method == nullptr)
            continue;
        ScriptingInvocation invocation(method);
        invocation.target = behaviour.GetInstance();
        invocation.logContext = behaviour.GetInstanceID();
        ScriptingObjectPtr eventWrapper = nullptr;
        const int parameters = GetScriptingMethodParameterCount(*method);
        // With two or more parameters the argument step is skipped; with none, the invocation goes
        // out without arguments. A refused signature ends only this component's turn.
        if (parameters > 1 ||
            (parameters == 1 && !AddEventArgument(invocation, event, *method, eventWrapper)))
        {
            LogUnsupportedSignature(event, behaviour);
            continue;
        }
        ScriptingObjectPtr result;
        {
            // The inner scope ends the destruction ban right after the call, before any coroutine
            // starts.
            ImmediateDestroyForbidden forbidden;
            event.state = state;
            result = invocation.Invoke();
            event.state = nullptr;
        }
        // A handler that kept the event holds an empty one from now on.
        if (eventWrapper != nullptr)
            SetScriptingHandleRecord(eventWrapper, nullptr);
        // The instance is tested again because the handler has run since the first test. After an
        // exception no coroutine starts, but the loop still goes on to the next component.
        if (result != nullptr && invocation.exception == nullptr && ReturnsEnumerator(*method) &&
            behaviour.HasLiveInstance())
            StartCoroutineFromEnumerator(behaviour, behaviour.GetActiveCoroutines(), result, method);
    }
    return true;
}

bool DeliverAnimationEvent(AnimationEvent& event, AnimationState* state, Component& target)
{
    return GetAnimationEventDelivery().Deliver(event, state, target);
}

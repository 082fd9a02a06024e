#include "Runtime/Mono/ScriptMessages.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingMethodRecord.h"
#include "Runtime/Mono/ScriptingMethodRegistry.h"
#include "Runtime/Mono/ScriptingReflection.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Transform.h"

#include <mono/metadata/class.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/object.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
// An invocation whose arguments are raw pointers, as the runtime takes them.
class RawInvocation : public ScriptingInvocationNoArgs
{
  public:
    using ScriptingInvocationNoArgs::ScriptingInvocationNoArgs;
    ScriptingObjectPtr InvokeWith(void** arguments, ScriptingExceptionPtr& outException)
    {
        return InvokeWithArguments(arguments, outException);
    }
};

// Toward zero; NaN gives 0 and values beyond the range the nearest limit.
int32_t TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The boxed number as a double, when the object is a boxed Single, Double or Int32.
bool BoxedNumber(ScriptingObjectPtr argument, MonoClass* argumentClass, double& value)
{
    if (argumentClass == mono_get_single_class())
        value = *static_cast<float*>(mono_object_unbox(argument));
    else if (argumentClass == mono_get_double_class())
        value = *static_cast<double*>(mono_object_unbox(argument));
    else if (argumentClass == mono_get_int32_class())
        value = *static_cast<int32_t*>(mono_object_unbox(argument));
    else
        return false;
    return true;
}

// Storage for a converted argument while the call runs.
union ConvertedValue
{
    int32_t intValue;
    float floatValue;
    double doubleValue;
};

// The pointer to pass for the argument to the parameter, or null when it does not fit.
void* FitArgument(MonoType* parameter, ScriptingObjectPtr argument, ConvertedValue& converted)
{
    MonoClass* parameterClass = mono_class_from_mono_type(parameter);
    MonoClass* argumentClass = mono_object_get_class(argument);
    const int typeCode = mono_type_get_type(parameter);
    if (mono_type_is_byref(parameter))
        return nullptr;
    double number = 0.0;
    switch (typeCode)
    {
    case MONO_TYPE_R8:
        if (argumentClass != mono_get_double_class() && BoxedNumber(argument, argumentClass, number))
        {
            converted.doubleValue = number;
            return &converted.doubleValue;
        }
        break;
    case MONO_TYPE_R4:
        if (argumentClass != mono_get_single_class() && BoxedNumber(argument, argumentClass, number))
        {
            converted.floatValue = static_cast<float>(number);
            return &converted.floatValue;
        }
        break;
    case MONO_TYPE_I4:
        if (argumentClass != mono_get_int32_class() && BoxedNumber(argument, argumentClass, number))
        {
            converted.intValue = TruncateToInt(number);
            return &converted.intValue;
        }
        break;
    case MONO_TYPE_STRING:
        return argumentClass == mono_get_string_class() ? argument : nullptr;
    case MONO_TYPE_OBJECT:
        return argument;
    default:
        break;
    }
    if (mono_class_is_valuetype(parameterClass))
        return argumentClass == parameterClass ? mono_object_unbox(argument) : nullptr;
    if (mono_class_is_subclass_of(argumentClass, parameterClass, false))
        return argument;
    return nullptr;
}

GameObject* GameObjectByID(int32_t instanceID)
{
    return CastResolvedObject<GameObject>(Object::IDToPointer(instanceID));
}

void CallMethodByNameCallback(Object* object, void* userData)
{
    MonoBehaviour* behaviour = CastResolvedObject<MonoBehaviour>(object);
    if (behaviour == nullptr || behaviour->GetInstance() == nullptr)
        return;
    // The call may cancel itself, which frees the stored name.
    const std::string name(static_cast<const char*>(userData));
    CallMethodByName(*behaviour, name.c_str());
}

void FreeStoredName(void* userData)
{
    FreeWithLabel(userData, MemoryLabel::Mono);
}

int MatchStoredName(void* userData, void* name)
{
    return strcmp(static_cast<const char*>(userData), static_cast<const char*>(name)) == 0 ? 1 : 0;
}

} // namespace

ScriptingMethodRecord* FindScriptMethod(MonoBehaviour& behaviour, const char* name)
{
    MonoScriptCache* cache = behaviour.GetScriptCache();
    if (behaviour.GetInstance() == nullptr || cache == nullptr || name == nullptr)
        return nullptr;
    return cache->FindMethodByName(name);
}

Coroutine* InvokeScriptMethodWithArgument(MonoBehaviour& behaviour, ScriptingMethodRecord& method,
                                          ScriptingObjectPtr argument)
{
    ScriptingObjectPtr instance = behaviour.GetInstance();
    if (instance == nullptr)
        return nullptr;
    const int parameterCount = GetScriptingMethodParameterCount(method);
    const int contextID = behaviour.GetInstanceID();
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr result = nullptr;

    if (parameterCount == 0)
    {
        ScriptingInvocationNoArgs invocation(&method);
        invocation.target = instance;
        invocation.logContext = contextID;
        result = invocation.InvokeWithException(exception);
    }
    else if (parameterCount == 1 && argument != nullptr)
    {
        ConvertedValue converted{};
        MonoType* parameter = GetScriptingMethodFirstParameterType(method);
        if (void* fitted = parameter ? FitArgument(parameter, argument, converted) : nullptr)
        {
            RawInvocation invocation(&method);
            invocation.target = instance;
            invocation.logContext = contextID;
            void* arguments[1] = {fitted};
            result = invocation.InvokeWith(arguments, exception);
        }
        else
        {
            const CommonScriptingClasses* common = GetCommonScriptingClasses();
            ScriptingMethodRecord* invokeMember =
                common ? common->Method(kCommonMethodSetupCoroutine_InvokeMember) : nullptr;
            if (invokeMember == nullptr)
                return nullptr;
            ScriptingInvocation invocation(invokeMember);
            invocation.logContext = contextID;
            invocation.arguments.AddObject(instance);
            invocation.arguments.AddString(GetScriptingMethodName(method));
            invocation.arguments.AddObject(argument);
            result = invocation.InvokeWithException(exception);
        }
    }
    else
    {
        std::string message =
            FormatString("Failed to call function %s of class %s\n", GetScriptingMethodName(method),
                         behaviour.GetScriptClassName().c_str());
        if (argument == nullptr)
            message += FormatString("Calling function %s with no parameters but the function requires %d.",
                                    GetScriptingMethodName(method), parameterCount);
        else
            message += FormatString("Calling function %s with 1 parameter but the function requires %d.",
                                    GetScriptingMethodName(method), parameterCount);
        ErrorStringObject(message, contextID);
        return nullptr;
    }

    if (exception != nullptr || result == nullptr)
        return nullptr;
    return StartCoroutineFromMethodResult(behaviour, behaviour.GetActiveCoroutines(), &method, result);
}

bool SendMessageToScripts(GameObject& gameObject, const char* name, ScriptingObjectPtr argument)
{
    if (!gameObject.IsActiveInHierarchy())
        return false;
    const int32_t gameObjectID = gameObject.GetInstanceID();
    bool called = false;
    // By index, read afresh each time: a receiver may add or remove components.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != MonoBehaviour::kClassID)
            continue;
        MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentAtIndex(i));
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr)
            continue;
        ScriptingMethodRecord* method = FindScriptMethod(*behaviour, name);
        if (method == nullptr)
            continue;
        InvokeScriptMethodWithArgument(*behaviour, *method, argument);
        called = true;
        if (GameObjectByID(gameObjectID) == nullptr)
            return true;
    }
    return called;
}

bool BroadcastMessageToScripts(GameObject& gameObject, const char* name, ScriptingObjectPtr argument)
{
    // Each game object before its children, depth first, on a stack of its own so that a hierarchy
    // of any depth is reached. The children are taken by ID once their parent's message is sent:
    // a receiver may destroy or move any of them meanwhile.
    struct Level
    {
        std::vector<int32_t> children;
        size_t next = 0;
    };
    std::vector<Level> stack;
    bool called = false;
    auto visit = [&](GameObject& target)
    {
        const int32_t targetID = target.GetInstanceID();
        called |= SendMessageToScripts(target, name, argument);
        GameObject* self = GameObjectByID(targetID);
        Transform* transform = self ? self->QueryTransform() : nullptr;
        if (transform == nullptr)
            return;
        Level level;
        level.children.reserve(transform->GetChildrenCount());
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
            if (Transform* child = transform->GetChild(i))
                if (GameObject* childObject = child->GetGameObject())
                    level.children.push_back(childObject->GetInstanceID());
        stack.push_back(std::move(level));
    };
    visit(gameObject);
    while (!stack.empty())
    {
        Level& top = stack.back();
        if (top.next >= top.children.size())
        {
            stack.pop_back();
            continue;
        }
        const int32_t childID = top.children[top.next++];
        if (GameObject* child = GameObjectByID(childID))
            visit(*child);
    }
    return called;
}

bool SendMessageUpwardsToScripts(GameObject& gameObject, const char* name, ScriptingObjectPtr argument)
{
    bool called = false;
    int32_t currentID = gameObject.GetInstanceID();
    while (GameObject* current = GameObjectByID(currentID))
    {
        called |= SendMessageToScripts(*current, name, argument);
        current = GameObjectByID(currentID);
        Transform* transform = current ? current->QueryTransform() : nullptr;
        Transform* parent = transform ? transform->GetParent() : nullptr;
        GameObject* parentObject = parent ? parent->GetGameObject() : nullptr;
        if (parentObject == nullptr)
            break;
        currentID = parentObject->GetInstanceID();
    }
    return called;
}

ScriptingObjectPtr StartCoroutineManaged(MonoBehaviour& behaviour, ScriptingObjectPtr enumerator)
{
    GameObject* gameObject = behaviour.GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
    {
        ErrorStringObject(
            FormatString("Coroutine couldn't be started because the the game object '%s' is inactive!",
                         behaviour.GetName()),
            behaviour.GetInstanceID());
        return nullptr;
    }
    return CreateManagedCoroutine(
        StartCoroutineFromEnumerator(behaviour, behaviour.GetActiveCoroutines(), enumerator, nullptr));
}

ScriptingObjectPtr StartCoroutineByName(MonoBehaviour& behaviour, const char* name,
                                        ScriptingObjectPtr argument)
{
    GameObject* gameObject = behaviour.GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
    {
        ErrorStringObject(
            FormatString("Coroutine '%s' couldn't be started because the the game object '%s' is inactive!",
                         name, behaviour.GetName()),
            behaviour.GetInstanceID());
        return nullptr;
    }
    ScriptingMethodRecord* method = FindScriptMethod(behaviour, name);
    if (method == nullptr)
    {
        ErrorStringObject(FormatString("Coroutine '%s' couldn't be started!", name),
                          behaviour.GetInstanceID());
        return nullptr;
    }
    return CreateManagedCoroutine(InvokeScriptMethodWithArgument(behaviour, *method, argument));
}

bool CallMethodByName(MonoBehaviour& behaviour, const char* name)
{
    ScriptingObjectPtr instance = behaviour.GetInstance();
    ScriptingClassPtr klass = behaviour.GetScriptClass();
    if (instance == nullptr || klass == nullptr || !IsScriptingManagerPresent())
        return false;
    ScriptingMethodRecord* method =
        GetScriptingManager().GetMethodRegistry().FindMethod(klass, name, kScriptingMethodWithoutArguments);
    if (method == nullptr)
        return false;
    ScriptingInvocation invocation(method);
    // A static method is called without the instance.
    invocation.target = method->isInstance ? instance : nullptr;
    invocation.logContext = behaviour.GetInstanceID();
    invocation.Invoke();
    return true;
}

void InvokeDelayed(MonoBehaviour& behaviour, const char* name, float delay, float repeatRate)
{
    if (!(repeatRate > 0.00001f) && repeatRate != 0.0f)
        RaiseVornaException("Invoke repeat rate has to be larger than 0.00001F)");
    DelayedCallManager* calls = GetDelayedCallManagerPtr();
    if (calls == nullptr)
        return;
    const char* text = name ? name : "";
    const size_t length = strlen(text);
    char* stored = static_cast<char*>(LabelledNew(length + 1, MemoryLabel::Mono, 16));
    memcpy(stored, text, length + 1);
    calls->ScheduleCall(&CallMethodByNameCallback, &behaviour, delay, stored, repeatRate, &FreeStoredName,
                        kInvokeMode);
}

void CancelInvoke(MonoBehaviour& behaviour, const char* name)
{
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->CancelCalls(&behaviour, &CallMethodByNameCallback, &MatchStoredName,
                           const_cast<char*>(name ? name : ""));
}

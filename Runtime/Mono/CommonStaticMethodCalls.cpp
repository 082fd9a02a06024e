/*
 * Calls static managed methods from native code. Each entry point finds a method record, by name
 * or by slot, and returns false if there is none. It then adds the arguments and goes through one
 * shared helper, which checks them against the signature before invoking. A true result means that
 * the call was made, not that the managed code succeeded.
 */
#include "Runtime/Mono/CommonStaticMethodCalls.h"

#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingLog.h"
#include "Runtime/Mono/ScriptingMethodRecord.h"

#include <cstring>
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>
#include <string>

namespace
{
ScriptingMethodRecord* FindCommonStaticMethodByName(const char* className, const char* methodName)
{
    const CommonScriptingClasses* table = GetCommonScriptingClasses();
    if (table == nullptr || className == nullptr || methodName == nullptr)
        return nullptr;
    for (int i = 0; i < kCommonScriptingClassDescriptionCount; ++i)
    {
        const CommonScriptingClassDescription& entry = kCommonScriptingClassDescriptions[i];
        // Skipping class entries first keeps their methodName away from strcmp, which cannot take
        // null.
        if (entry.lookup != kCommonLookupRequiredMethod && entry.lookup != kCommonLookupOptionalMethod)
            continue;
        // A match ends the search even if its slot is null, so the caller has to test the result.
        if (std::strcmp(entry.className, className) == 0 && std::strcmp(entry.methodName, methodName) == 0)
            return table->Method(entry.index);
    }
    return nullptr;
}

// The engine's own methods: a signature that does not match is reported, not called.
bool CallCommonStaticMethodChecked(ScriptingInvocation& invocation)
{
    // Arguments must all be added before this point, since the check covers what the invocation
    // holds now.
    if (!invocation.Check())
    {
        LogScriptingError(std::string("Couldn't call method ") +
                          mono_method_get_name(invocation.method->method) +
                          " because it does not take the engine's arguments.");
        return false;
    }
    invocation.InvokeIgnoringResult();
    return true;
}

ScriptingMethodRecord* CommonStaticMethodRecord(CommonScriptingClassIndex index)
{
    const CommonScriptingClasses* table = GetCommonScriptingClasses();
    return table != nullptr ? table->Method(index) : nullptr;
}
} // namespace

bool InvokeCommonStaticMethod(const char* className, const char* methodName)
{
    ScriptingMethodRecord* method = FindCommonStaticMethodByName(className, methodName);
    if (method == nullptr)
        return false;
    ScriptingInvocation invocation(method);
    return CallCommonStaticMethodChecked(invocation);
}

bool InvokeSendMouseEvents(int mouseUsed, int skipRenderTextureCameras)
{
    ScriptingMethodRecord* method = CommonStaticMethodRecord(kCommonMethodSendMouseEvents_DoSendMouseEvents);
    if (method == nullptr)
        return false;
    ScriptingInvocation invocation(method);
    // Arguments are positional: mouseUsed has to go in before skipRenderTextureCameras.
    invocation.arguments.AddInt(mouseUsed);
    invocation.arguments.AddInt(skipRenderTextureCameras);
    return CallCommonStaticMethodChecked(invocation);
}

bool InvokeRecreateDisplayList(const std::vector<intptr_t>& screens)
{
    ScriptingMethodRecord* method = CommonStaticMethodRecord(kCommonMethodDisplay_RecreateDisplayList);
    if (method == nullptr)
        return false;
    // Elements are IntPtr, the managed type as wide as intptr_t, so each handle can be written
    // straight into its element. The array is filled before the invocation is built.
    ScriptingArrayPtr handles = NewScriptingArray(mono_get_intptr_class(), screens.size());
    if (handles == nullptr)
        return false;
    for (size_t i = 0; i < screens.size(); ++i)
        GetScriptingArrayElement<intptr_t>(handles, i) = screens[i];
    ScriptingInvocation invocation(method);
    invocation.arguments.AddArray(handles);
    return CallCommonStaticMethodChecked(invocation);
}

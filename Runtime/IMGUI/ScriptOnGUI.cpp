/*
 * Brackets one script GUI pass: the native clip stack and GUIState open first, then the managed
 * begin, the script's OnGUI and the managed end are invoked, and the native side closes on a
 * normal or an exception path. A single local exception carries the outcome, and a managed step is
 * skipped once it is set. The control-ID history sits on the script as an untyped pointer, so
 * creation, use and deletion here must agree on its type.
 */
#include "Runtime/IMGUI/ScriptOnGUI.h"

#include "Runtime/IMGUI/ControlIDHistory.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingExceptionReport.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptingStaticCalls.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/Objects/Object.h"

namespace
{
ScriptingMethodRecord* CommonMethod(CommonScriptingClassIndex index)
{
    const CommonScriptingClasses* table = GetCommonScriptingClasses();
    return table != nullptr ? table->Method(index) : nullptr;
}

// A managed pass method; a missing method (no managed GUI) is passed over.
void InvokePassMethod(CommonScriptingClassIndex index, std::initializer_list<int> values, int logContext,
                      ScriptingExceptionPtr& exception)
{
    ScriptingMethodRecord* method = CommonMethod(index);
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.logContext = logContext;
    // Logging stays off because the caller decides: CallScriptOnGUI first asks whether the
    // exception just ended the pass.
    invocation.logException = false;
    // Values are added in list order, so callers must list them in the managed method's parameter
    // order.
    for (int value : values)
        invocation.arguments.AddInt(value);
    invocation.InvokeWithException(exception);
}

// True when the managed side took the exception as the end of the pass (ExitGUI).
bool EndGUIFromException(ScriptingExceptionPtr exception)
{
    void* arguments[] = {exception};
    ScriptingExceptionPtr thrown = nullptr;
    ScriptingObjectPtr result =
        CallStaticMethodByClassNameEx("GUIUtility", "EndGUIFromException", arguments, thrown);
    // If the handler itself throws, the pass counts as not absorbed and CallScriptOnGUI logs the
    // original exception.
    return thrown == nullptr && IsBoxedTrue(result);
}
} // namespace

void MakeManagedMasterEventCurrent()
{
    ScriptingExceptionPtr exception = nullptr;
    InvokePassMethod(kCommonMethodEvent_Internal_MakeMasterEventCurrent, {}, 0, exception);
    if (exception != nullptr)
        LogScriptingException(reinterpret_cast<ScriptingObjectPtr>(exception), 0);
}

ControlIDHistory& GetScriptControlIDHistory(MonoBehaviour& script)
{
    if (script.GetGUIData() == nullptr)
        script.SetGUIData(new ControlIDHistory());
    return *static_cast<ControlIDHistory*>(script.GetGUIData());
}

void ReleaseScriptControlIDHistory(void* history)
{
    // The cast restores the real type so that the destructor runs; null is harmless to delete.
    delete static_cast<ControlIDHistory*>(history);
}

bool CallScriptOnGUI(MonoBehaviour& script, bool layout, int skinMode)
{
    ScriptingMethodRecord* onGUI = script.GetMethod(kScriptMessageOnGUI);
    GUIState* state = GetGUIState();
    // Nothing has been opened yet, so the early returns need no unwinding.
    if (onGUI == nullptr || script.GetInstance() == nullptr || state == nullptr)
        return false;
    // Read before Start runs, because Start may destroy the script and the ID must outlive it.
    const int32_t instanceID = script.GetInstanceID();
    if (!script.HasStartBeenCalled())
    {
        script.CallStartIfNeeded();
        // The address comparison comes first and does not read the object, so GetInstance is
        // reached only if the script still exists.
        if (Object::IDToPointer(instanceID) != &script || script.GetInstance() == nullptr)
            return false;
    }
    ControlIDHistory& history = GetScriptControlIDHistory(script);
    ScriptingObjectPtr instance = script.GetInstance();

    state->GetClipStack().BeginOnGUI(state->GetCurrentEvent());
    state->BeginOnGUI(&history);
    ScriptingExceptionPtr exception = nullptr;
    InvokePassMethod(kCommonMethodGUIUtility_BeginGUI, {skinMode, instanceID, layout ? 1 : 0}, instanceID,
                     exception);
    if (exception == nullptr)
    {
        ScriptingInvocation invocation(onGUI);
        invocation.target = instance;
        invocation.logContext = instanceID;
        invocation.logException = false;
        invocation.InvokeWithException(exception);
    }
    // EndGUI can throw too; its exception then takes the same path as one from OnGUI.
    if (exception == nullptr)
        InvokePassMethod(kCommonMethodGUIUtility_EndGUI, {layout ? 1 : 0}, instanceID, exception);
    if (exception == nullptr)
    {
        state->EndOnGUI();
        state->GetClipStack().EndOnGUI(state->GetCurrentEvent());
        return state->GetCurrentEvent().type == kInputEventUsed;
    }
    // The managed side is asked before the native state is unwound; both are unwound whether or
    // not the exception was absorbed.
    const bool absorbed = EndGUIFromException(exception);
    state->GetClipStack().EndThroughException();
    state->EndOnGUI();
    if (!absorbed)
    {
        LogScriptingException(reinterpret_cast<ScriptingObjectPtr>(exception), instanceID);
        return false;
    }
    return state->GetCurrentEvent().type == kInputEventUsed;
}

void RemoveScriptLayoutCache(int instanceID)
{
    if (!IsScriptingRuntimeRunning() || !IsCurrentThreadAttachedToScripting())
        return;
    // An int goes in by address, whereas EndGUIFromException passes the object reference itself.
    void* arguments[] = {&instanceID};
    ScriptingExceptionPtr thrown = nullptr;
    CallStaticMethodByClassNameEx("GUILayoutUtility", "RemoveCache", arguments, thrown);
    if (thrown != nullptr)
        LogScriptingException(reinterpret_cast<ScriptingObjectPtr>(thrown), instanceID);
}

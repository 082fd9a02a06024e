/*
 * Finds a component's order through its MonoScript; the cast is unchecked, so callers must pass a
 * MonoBehaviour.
 */
#include "Runtime/Mono/MonoScriptExecutionOrder.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"

int MonoScriptExecutionOrder::ScriptExecutionOrderOf(Object& scriptComponent)
{
    MonoScript* script = static_cast<MonoBehaviour&>(scriptComponent).GetScript();
    return script != nullptr ? script->GetExecutionOrder() : 0;
}

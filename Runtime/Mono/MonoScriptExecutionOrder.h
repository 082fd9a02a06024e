#pragma once
// A script component's execution order: its script's, 0 without one.
#include "Runtime/Objects/IScriptExecutionOrder.h"

class MonoScriptExecutionOrder : public IScriptExecutionOrder
{
  public:
    int GetExecutionOrder(Object& scriptComponent) override
    {
        return ScriptExecutionOrderOf(scriptComponent);
    }

    // The same, for the behaviour's own update lists, which need no installed seam.
    static int ScriptExecutionOrderOf(Object& scriptComponent);
};

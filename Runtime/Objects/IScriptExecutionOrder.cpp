/*
 * Holds the installed script order in one constant-initialised seam; loading reads it through the
 * getter, and the setter swaps it.
 */
#include "Runtime/Objects/IScriptExecutionOrder.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IScriptExecutionOrder> s_ScriptExecutionOrderSeam;
}

IScriptExecutionOrder& GetScriptExecutionOrder()
{
    return s_ScriptExecutionOrderSeam.Get();
}

IScriptExecutionOrder* SetScriptExecutionOrder(IScriptExecutionOrder* order)
{
    return s_ScriptExecutionOrderSeam.Set(order);
}

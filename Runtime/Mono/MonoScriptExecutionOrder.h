#pragma once
// A script component's execution order: its script's, 0 without one.
#include "Runtime/Objects/IScriptExecutionOrder.h"

class MonoScriptExecutionOrder : public IScriptExecutionOrder
{
  public:
    int GetExecutionOrder(Object& scriptComponent) override;
};
